// The commands of the table of minerals: `identify`, candidates for a grain
// from what is seen of it; `mineral NAME`, one row; `minerals`, the table.
// Each takes --minerals FILE, a laboratory's own table with the same columns.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/mineral_marks.h"
#include "cli/dialect_options.h"
#include "minerals/identify.h"
#include "minerals/mineral.h"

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
  std::string top = "10";
  bool json = false;
  std::string csv;
  DialectOptions dialect;
  std::string minerals;
  bool strict = false;
};

struct MineralArguments {
  CLI::App* app = nullptr;
  std::string name;
  bool json = false;
  std::string minerals;
  bool strict = false;
};

struct MineralsArguments {
  CLI::App* app = nullptr;
  std::string optic, sign;
  bool csv = false;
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

// The minerals the chart's --mineral NAME and --minerals common name, each with its range of
// birefringence; returns the problem with a name not in the table.
std::optional<std::string> chart_minerals(const std::vector<std::string>& names,
                                          const std::string& set,
                                          std::vector<ChartMineral>& minerals);

// One observation identify takes: its option, its key in JSON and CSV
// columns, and what it is.
struct ObservationOption {
  std::string_view key;     // "two_v"
  std::string_view option;  // "--2v"
  std::string_view type;    // "DEG", or the words it takes: "slow|fast"
  std::string help;
};
// Every observation, in the order of identify's options.
const std::vector<ObservationOption>& observation_options();

// The keys of the results of identify and of mineral (minerals --csv has
// mineral's as its columns), with their units, as their help lists them.
std::string identify_result_keys();
std::string mineral_result_keys();

// The keys of identify's observations, in the order of its options: "optic",
// "sign", "two_v", "two_v_tolerance", ...
std::vector<std::string> observation_keys();

// The observations that |texts| gives by key; returns the problem with the
// first that cannot be read.
std::optional<std::string> read_observations(const std::map<std::string, std::string>& texts,
                                             Observations& seen);

// The candidates as `identify` prints them: the observations, then a line for
// each of the first |top|, its score and how each observation fits.
std::string candidates_text(const std::map<std::string, std::string>& texts,
                            const std::vector<Candidate>& candidates, size_t top);

// identify's --top: a whole number from 1 to 1000; returns the problem.
std::optional<std::string> read_top(const std::string& text, size_t& top);

// {"command": "identify", "inputs": {...}, "results": {"candidates": [...]}}
// for the first |top| candidates.
nlohmann::ordered_json identify_json(const std::map<std::string, std::string>& texts,
                                     const std::vector<Candidate>& candidates, size_t top);

// The table a command works on: the built-in one, or that of |path| when it is
// not empty (|owned| keeps it), read as it arrives.  A row that fails the
// table's self-checks is a warning ("lab.csv:3: warning: ..."), or with
// |strict| the problem.  Returns the problem with the file.
std::optional<std::string> choose_mineral_table(const std::string& path, bool strict,
                                                std::vector<Mineral>& owned,
                                                const std::vector<Mineral>*& minerals,
                                                std::vector<std::string>& warnings);

// identify's JSON for the observations |texts| and the first |top|
// candidates of the table of |table_path|; returns the problem with them.
std::optional<std::string> identify_result(const std::map<std::string, std::string>& texts,
                                           const std::string& table_path, size_t top,
                                           nlohmann::ordered_json& result);

// A mineral's row by column name, as `mineral --json` gives it.
nlohmann::ordered_json mineral_json(const Mineral& mineral);
