// The README and the user's pages of doc/ teach by example: every
// `printf '...' | ./build/prismel` they show prints the result lines shown
// with it, and every command of their console blocks prints exactly the
// lines below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_binary.h"
#include "tests/source_files.h"

namespace {

const std::filesystem::path kReadme = source_path("README.md");

// The README and the pages of doc/ it links for users; the developers' notes
// are no user's page.
std::vector<std::filesystem::path> user_pages() {
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::directory_iterator(source_path("doc"))) {
    if (entry.path().extension() == ".md" && entry.path().filename() != "DEVELOPING.md")
      pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  pages.insert(pages.begin(), kReadme);
  return pages;
}

// "README.md:12" or "doc/colours.md:12", for messages.
std::string place(const std::filesystem::path& page, int line) {
  std::string name = page == kReadme ? "README.md" : "doc/" + page.filename().string();
  return name + ":" + std::to_string(line);
}

struct Example {
  std::filesystem::path page;
  int line;                        // where the script stands, for messages
  std::string input;               // what printf writes
  std::vector<std::string> shown;  // the result lines shown with it
};

// The bytes of a printf format that holds no conversions: only \n is escaped.
std::string printf_output(const std::string& format) {
  std::string bytes;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size() && format[i + 1] == 'n') {
      bytes += '\n';
      ++i;
    } else {
      bytes += format[i];
    }
  }
  return bytes;
}

// An example's result lines are the plain fenced blocks between the heading
// or script before it and the script itself; a script with none before it
// shows its lines in the first block that follows it.
std::vector<Example> examples(const std::filesystem::path& page) {
  const std::string kStart = "    printf '", kEnd = "' | ./build/prismel";
  std::vector<std::string> lines = file_lines(page);
  std::vector<Example> found;
  auto blocks_between = [&](size_t from, size_t to, bool first_only) {
    std::vector<std::string> shown;
    bool in_block = false, plain = false;
    for (size_t i = from; i < to; ++i) {
      if (lines[i].rfind("```", 0) == 0) {
        if (in_block && first_only && !shown.empty())
          break;
        plain = !in_block && lines[i] == "```";
        in_block = !in_block;
        continue;
      }
      if (in_block && plain && !lines[i].empty())
        shown.push_back(lines[i]);
    }
    return shown;
  };
  size_t region_start = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("#", 0) == 0) {
      region_start = i;
      continue;
    }
    if (line.rfind(kStart, 0) != 0 || line.size() < kStart.size() + kEnd.size() ||
        line.compare(line.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
      continue;
    Example example{
        page, static_cast<int>(i + 1),
        printf_output(line.substr(kStart.size(), line.size() - kStart.size() - kEnd.size())),
        blocks_between(region_start, i, false)};
    if (example.shown.empty()) {
      size_t next = i + 1;
      while (next < lines.size() && lines[next].rfind("#", 0) != 0)
        ++next;
      example.shown = blocks_between(i + 1, next, true);
    }
    found.push_back(example);
    region_start = i + 1;
  }
  return found;
}

bool has_line(const std::string& output, const std::string& line) {
  return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

TEST(Readme, EveryExampleScriptPrintsTheLinesShown) {
  std::vector<Example> scripts;
  for (const std::filesystem::path& page : user_pages()) {
    std::vector<Example> found = examples(page);
    scripts.insert(scripts.end(), found.begin(), found.end());
  }
  ASSERT_GE(scripts.size(), 10u);
  for (const Example& example : scripts) {
    std::string where = place(example.page, example.line);
    EXPECT_FALSE(example.shown.empty()) << where << " shows no result";
    BinaryRun run = run_binary(example.input);
    EXPECT_EQ(run.exit_status, 0) << where;
    for (const std::string& line : example.shown)
      EXPECT_TRUE(has_line(run.output, line)) << where << ": " << line;
  }
}

// Runs |command| with sh, the README's ./build/prismel being the binary under
// test, and returns its standard output.
std::string shell_output(std::string command) {
  const std::string kProgram = "./build/prismel";
  for (size_t at; (at = command.find(kProgram)) != std::string::npos;)
    command.replace(at, kProgram.size(), prismel_binary());
  return run_shell(command).output;
}

TEST(Readme, EveryCommandLineExamplePrintsWhatIsShown) {
  std::vector<ConsoleCommand> commands;
  for (const std::filesystem::path& page : user_pages()) {
    std::vector<ConsoleCommand> found = console_commands(page);
    commands.insert(commands.end(), found.begin(), found.end());
  }
  ASSERT_GE(commands.size(), 3u);
  for (const ConsoleCommand& command : commands)
    EXPECT_EQ(shell_output(command.command), command.shown) << place(command.page, command.line);
}

// The words a script may meet as keys: those of the manual page, whose list
// of the results' keys is the program's own, and every option, spelt with
// underscores as the inputs' keys and Python's keywords are (`lambda_` being
// Python's own spelling of --lambda).
std::set<std::string> known_keys() {
  std::set<std::string> known = {"lambda_"};
  const std::regex word("[a-z][a-z0-9_]*"), option("--([a-z0-9][a-z0-9-]*)");
  // The Python package's own names (find_colour) are known as well.
  for (const char* file : {"doc/prismel.1", "python/prismel/__init__.py"}) {
    std::string text = read_file(source_path(file));
    for (std::sregex_iterator at(text.begin(), text.end(), word), end; at != end; ++at)
      known.insert(at->str());
  }
  std::string completion = shell_output("./build/prismel completion bash");
  for (std::sregex_iterator at(completion.begin(), completion.end(), option), end; at != end;
       ++at) {
    std::string key = (*at)[1];
    std::replace(key.begin(), key.end(), '-', '_');
    known.insert(key);
  }
  return known;
}

// A key the user's part of the README names in backticks (a word with an
// underscore, such as `retardation_from`) is one the program prints or takes.
TEST(Readme, EveryKeyItNamesIsOneTheProgramUses) {
  std::set<std::string> known = known_keys();
  const std::regex key("`([a-z][a-z0-9]*_[a-z0-9_]*)`");
  int checked = 0;
  for (const std::filesystem::path& page : user_pages()) {
    std::vector<std::string> lines = file_lines(page);
    for (size_t i = 0; i < lines.size() && lines[i] != "## For developers"; ++i)
      for (std::sregex_iterator at(lines[i].begin(), lines[i].end(), key), end; at != end; ++at) {
        EXPECT_TRUE(known.count((*at)[1]))
            << place(page, static_cast<int>(i + 1)) << ": " << (*at)[1];
        ++checked;
      }
  }
  EXPECT_GE(checked, 5);
}

}  // namespace
