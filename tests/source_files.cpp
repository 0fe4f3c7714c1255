#include "tests/source_files.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

std::filesystem::path source_path(std::string_view relative) {
  return std::filesystem::path(PRISMEL_SOURCE_DIR) / relative;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> file_lines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    lines.push_back(line);
  return lines;
}

std::filesystem::path scratch_file(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::string(test->test_suite_name()) + "." + test->name() + "." +
                       std::to_string(getpid()) + "." + name;
  return std::filesystem::path(testing::TempDir()) / unique;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

ShellRun run_shell(const std::string& script) {
  ShellRun run{"", -1};
  FILE* pipe = popen(script.c_str(), "r");
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<ConsoleCommand> console_commands(const std::vector<std::string>& lines) {
  std::vector<ConsoleCommand> found;
  bool in_block = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("```", 0) == 0) {
      in_block = !in_block && line == "```console";
      continue;
    }
    if (!in_block)
      continue;
    if (line.rfind("$ ", 0) == 0)
      found.push_back({static_cast<int>(i + 1), line.substr(2), ""});
    else if (!found.empty())
      found.back().shown += line + "\n";
  }
  return found;
}

std::vector<ConsoleCommand> console_commands(const std::filesystem::path& page) {
  std::vector<ConsoleCommand> found = console_commands(file_lines(page));
  for (ConsoleCommand& command : found)
    command.page = page;
  return found;
}
