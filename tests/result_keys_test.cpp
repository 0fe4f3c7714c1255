// Each command's keys, with their units, are listed where a script writer
// looks for them: in `prismel COMMAND --help` and in the manual page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cli/calculation.h"
#include "cli/command_table.h"
#include "tests/run_binary.h"
#include "tests/source_files.h"

namespace {

// The manual page's list of keys, by command, its lines joined.
std::map<std::string, std::string> manual_keys() {
  std::map<std::string, std::string> keys;
  bool inside = false;
  std::string command;
  for (std::string line : file_lines(source_path("doc/prismel.1"))) {
    if (line.rfind(".S", 0) == 0)
      inside = line == ".SS Keys of the results";
    if (!inside || line == ".TP")
      continue;
    if (line.rfind(".I ", 0) == 0) {
      command = line.substr(3);
      continue;
    }
    if (command.empty())
      continue;
    for (size_t at; (at = line.find("\\-")) != std::string::npos;)
      line.replace(at, 2, "-");
    keys[command] += (keys[command].empty() ? "" : " ") + line;
  }
  return keys;
}

TEST(ResultKeys, TheHelpAndTheManualPageListEachCommandsKeys) {
  std::map<std::string, std::string> manual = manual_keys();
  Columns wide("10000");  // each command's keys on one line
  for (const Command& command : command_table()) {
    std::string keys = result_keys(command);
    EXPECT_EQ(manual[std::string(command.name)], keys) << command.name;
    BinaryRun help = run_command({std::string(command.name), "--help"});
    EXPECT_NE(help.output.find(keys), std::string::npos) << command.name;
  }
}

TEST(ResultKeys, ResultsThatAreNoQuantityHaveAUnit) {
  for (const Command& command : command_table()) {
    ASSERT_EQ(command.result_units.size(), command.results.size());
    for (size_t r = 0; r < command.results.size(); ++r) {
      bool quantity = false;
      for (const Quantity& q : command.quantities)
        quantity = quantity || quantity_key(q.option) == command.results[r];
      EXPECT_TRUE(quantity || !command.result_units[r].empty())
          << command.name << " " << command.results[r];
    }
  }
}

}  // namespace
