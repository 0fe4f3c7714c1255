// The table of minerals: the one built into the program (data/minerals.csv,
// compiled in) or a laboratory's own with the same columns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "minerals/mineral.h"

// The columns, in the order the built-in table writes them.  A table may put
// them in any order, but must have them all.
std::span<const std::string_view> table_columns();

// Where and why a table cannot be used: "lab.csv:12:7: n_beta: ...".
struct TableProblem {
  size_t line;
  size_t column;  // 1 for the first field; 0 when the whole line is at fault
  std::string message;
};
std::string problem_text(std::string_view file, const TableProblem& problem);

struct LoadedTable {
  std::vector<Mineral> minerals;
  std::vector<size_t> lines;            // the line each mineral's row ends on
  std::optional<TableProblem> problem;  // set instead of any minerals
};

// A table read as its bytes arrive, a row at a time, so that only its
// minerals are held, not its text.  Reads every row or none: the first bad
// row is the problem, and nothing is skipped.  A large table takes a while:
// every few hundred lines |keep_going|, when given, may stop the reading (a
// user's Ctrl-C), and the problem then says that it was stopped.
class TableReader {
 public:
  explicit TableReader(std::function<bool()> keep_going = {});
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;
  // Returns false once the table cannot be used: read no further.
  bool feed(std::string_view bytes);
  LoadedTable finish();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The same for a whole text.
LoadedTable parse_mineral_table(std::string_view text,
                                const std::function<bool()>& keep_going = {});

// A mineral's fields in the order of table_columns(), as a table writes them.
std::vector<std::string> mineral_fields(const Mineral& mineral);

// The built-in series' points (data/series.csv).
std::string_view builtin_series_text();

// The built-in table's text and its minerals.
std::string_view builtin_table_text();
const std::vector<Mineral>& builtin_minerals();

// The mineral of that name, whatever its letter case.
const Mineral* find_mineral(const std::vector<Mineral>& minerals, std::string_view name);

// The names nearest to |name| in spelling, for a "did you mean": at most
// |count|, none further than a third of the name's length.  A group's name
// ("olivine", "garnet") gives every mineral of the group, as any may be meant.
// |others| are names searched besides the rows' (the built-in names).
std::vector<std::string> nearest_names(const std::vector<Mineral>& minerals, std::string_view name,
                                       size_t count, const std::vector<std::string>& others = {});

// About twenty minerals met in nearly every collection of thin sections, the
// chart's "common" set.
std::span<const std::string_view> common_minerals();
