// The commands of the table of minerals at the command line: `identify`,
// candidates for a grain from what is seen of it, one at a time or a CSV
// batch; `mineral NAME`, one row; `minerals`, the table.  Each takes
// --minerals FILE, a laboratory's own table with the same columns.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/dialect_options.h"
#include "commands/mineral_commands.h"

// Only the files that parse arguments include CLI11.
namespace CLI {
class App;
class Option;
}  // namespace CLI

struct IdentifyArguments {
  CLI::App* app = nullptr;
  // The observations as typed, by key ("two_v", "mount_n").
  std::map<std::string, std::string> texts;
  std::vector<std::pair<std::string, CLI::Option*>> options;
  std::string top = kDefaultTop;
  bool json = false;
  std::string csv;
  DialectOptions dialect;
  std::string minerals;
  bool strict = false;
};

struct MineralArguments {
  CLI::App* app = nullptr;
  std::string name;
  std::string composition;  // as typed, empty when not given
  bool json = false;
  std::string minerals;
  bool strict = false;
};

struct MineralsArguments {
  CLI::App* app = nullptr;
  std::string optic, sign;
  bool csv = false;
  bool json = false;
  std::string minerals;
  bool strict = false;
};

// identify with the observations given (by key, as typed) and whether
// --csv was given: what run_identify() reads of the parsed options.
int run_identify_given(const IdentifyArguments& arguments,
                       const std::map<std::string, std::string>& texts, bool csv);
int run_mineral(const MineralArguments& arguments);
// minerals, with whether --optic and --sign were given: what run_minerals()
// reads of the parsed options.
int run_minerals_given(const MineralsArguments& arguments, bool optic_given, bool sign_given);
