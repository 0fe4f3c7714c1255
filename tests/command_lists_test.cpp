// The lists of commands kept by hand (the README's two tables, the manual
// page's COMMANDS, the fuzzer's dictionary and the Python tests' list) name
// every command of the table, in its order, with its topic and its options:
// a command added to the table and forgotten in one of them fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "tests/source_files.h"

namespace {

std::vector<std::string> table_names() {
  std::vector<std::string> names;
  for (const Command& command : command_table())
    names.emplace_back(command.name);
  return names;
}

// The quantities' options, then those of a birefringence that changes with
// the wavelength for a command that takes one.
std::vector<std::string> options_of(const Command& command) {
  std::vector<std::string> options;
  for (const Quantity& quantity : command.quantities)
    options.push_back("--" + std::string(quantity.option));
  if (command.dispersible)
    options.insert(options.end(), {"--birefringence-at", "--material"});
  return options;
}

std::string without(std::string text, const std::string& characters) {
  std::string kept;
  for (char c : text) {
    if (characters.find(c) == std::string::npos)
      kept += c;
  }
  return kept;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

// The options among |text|'s words: "--alpha" of "`--alpha --beta` (nm)".
std::vector<std::string> options_in(const std::string& text) {
  std::vector<std::string> options;
  for (const std::string& word : words_of(without(text, "`,")))
    if (word.rfind("--", 0) == 0)
      options.push_back(word);
  return options;
}

// The cells of each row of the table under |heading| of |page| (the README,
// or the developers' notes) whose first cell names a command ("| `snell` |
// ..."); a "\|" stays inside its cell.
std::vector<std::vector<std::string>> readme_rows(const std::string& heading,
                                                  const char* page = "README.md") {
  std::vector<std::vector<std::string>> rows;
  bool inside = false;
  for (const std::string& line : file_lines(source_path(page))) {
    if (line.rfind('#', 0) == 0)
      inside = line == heading;
    if (!inside || line.rfind("| `", 0) != 0)
      continue;
    std::vector<std::string> cells(1);
    for (size_t i = 1; i + 1 < line.size(); ++i) {
      if (line[i] == '|' && line[i - 1] != '\\')
        cells.emplace_back();
      else
        cells.back() += line[i];
    }
    for (std::string& cell : cells)
      cell = cell.substr(cell.find_first_not_of(' '),
                         cell.find_last_not_of(' ') + 1 - cell.find_first_not_of(' '));
    cells[0] = without(cells[0], "`");
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> first_cells(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> names;
  for (const std::vector<std::string>& row : rows)
    names.push_back(row[0]);
  return names;
}

TEST(CommandLists, TheReadmesCommandTableGivesEachTopicAndItsOptions) {
  std::vector<std::vector<std::string>> rows = readme_rows("## Calculations from the command line");
  ASSERT_EQ(first_cells(rows), table_names());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Command& command = command_table()[i];
    ASSERT_GE(rows[i].size(), 3u) << command.name;
    EXPECT_EQ(rows[i][1], std::string(1, command.topic)) << command.name;
    EXPECT_EQ(options_in(rows[i][2]), options_of(command)) << command.name;
  }
}

TEST(CommandLists, TheReadmesMapNamesFilesThatHoldEachCommand) {
  std::vector<std::vector<std::string>> rows = readme_rows("## Layout", "doc/DEVELOPING.md");
  ASSERT_EQ(first_cells(rows), table_names());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Command& command = command_table()[i];
    ASSERT_EQ(rows[i].size(), 5u) << command.name;
    EXPECT_EQ(rows[i][1], std::string(1, command.topic)) << command.name;
    for (const std::string& module : {rows[i][2], rows[i][3]})
      EXPECT_TRUE(std::filesystem::exists(source_path(without(module, "`") + ".cpp")))
          << command.name << ": " << module;
    EXPECT_TRUE(std::filesystem::exists(source_path(without(rows[i][4], "`"))))
        << command.name << ": " << rows[i][4];
  }
}

// Each entry of the COMMANDS section, "name --a --b", from the .B line that
// heads it after .TP (a .TQ line carries on the options).
std::vector<std::pair<std::string, std::vector<std::string>>> manual_commands() {
  std::vector<std::pair<std::string, std::vector<std::string>>> commands;
  bool inside = false, carries_on = false, entry = false;
  for (std::string line : file_lines(source_path("doc/prismel.1"))) {
    if (line.rfind(".SH ", 0) == 0)
      inside = line == ".SH COMMANDS";
    if (!inside)
      continue;
    bool heads_entry = entry;
    entry = line == ".TP";
    if (line == ".TQ") {
      carries_on = true;
      continue;
    }
    if (line.rfind(".B ", 0) != 0 || !(heads_entry || carries_on)) {
      carries_on = false;
      continue;
    }
    for (size_t at; (at = line.find("\\-")) != std::string::npos;)
      line.replace(at, 2, "-");
    std::vector<std::string> words = words_of(line.substr(3));
    if (carries_on && !commands.empty()) {
      commands.back().second.insert(commands.back().second.end(), words.begin(), words.end());
    } else if (!words.empty()) {
      commands.push_back({words[0], options_in(line.substr(3))});
    }
    carries_on = false;
  }
  return commands;
}

TEST(CommandLists, TheManualPageListsEachCommandWithItsOptions) {
  std::vector<std::string> names;
  std::map<std::string, std::vector<std::string>> options;
  for (const auto& [name, given] : manual_commands()) {
    if (find_command(name) == nullptr)
      continue;  // the colour commands, which have no row
    names.push_back(name);
    options[name] = given;
  }
  ASSERT_EQ(names, table_names());
  for (const Command& command : command_table())
    EXPECT_EQ(options[std::string(command.name)], options_of(command)) << command.name;
}

TEST(CommandLists, TheFuzzersDictionaryHoldsEveryCommandOptionAndWord) {
  std::string dictionary = read_file(source_path("fuzz/command_line.dict"));
  ASSERT_FALSE(dictionary.empty());
  auto holds = [&](const std::string& word) {
    return dictionary.find("\n\"" + word + "\"\n") != std::string::npos;
  };
  for (const Command& command : command_table()) {
    EXPECT_TRUE(holds(std::string(command.name))) << command.name;
    for (const std::string& option : options_of(command))
      EXPECT_TRUE(holds(option)) << command.name << " " << option;
    for (const Quantity& quantity : command.quantities)
      for (std::string_view word : quantity.words)
        EXPECT_TRUE(holds(std::string(word))) << command.name << " " << word;
  }
}

TEST(CommandLists, ThePythonTestsListEveryCommand) {
  std::string tests = read_file(source_path("python/tests/test_docstrings.py"));
  size_t from = tests.find("COMMANDS = [");
  ASSERT_NE(from, std::string::npos);
  std::string list = tests.substr(from, tests.find(']', from) - from);
  std::vector<std::string> names;
  for (size_t at = list.find('"'); at != std::string::npos; at = list.find('"', at)) {
    size_t end = list.find('"', at + 1);
    names.push_back(list.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  EXPECT_EQ(names, table_names());
}

}  // namespace
