// The user's page on the colours (doc/colours.md) lists the names the program
// gives: its tables are the program's, under both lamps and both polars.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "optics/colour_names.h"
#include "tests/source_files.h"

namespace {

struct Row {
  double from_nm;
  std::string name;
};

// The rows "| ... | from | name |" of the table under |heading|.
std::vector<Row> page_rows(const std::string& heading) {
  std::vector<Row> rows;
  bool in_section = false;
  for (const std::string& line : file_lines(source_path("doc/colours.md"))) {
    if (line.rfind("#", 0) == 0)
      in_section = line == heading;
    if (!in_section || line.rfind("| ", 0) != 0)
      continue;
    size_t last = line.rfind(" |");
    size_t name_at = line.rfind(" | ", last - 1);
    size_t from_at = line.rfind("| ", name_at);
    if (last == std::string::npos || name_at == std::string::npos || from_at == std::string::npos)
      continue;
    std::string from = line.substr(from_at + 2, name_at - from_at - 2);
    if (from.empty() || !std::isdigit(static_cast<unsigned char>(from[0])))
      continue;
    rows.push_back({std::stod(from), line.substr(name_at + 3, last - name_at - 3)});
  }
  return rows;
}

TEST(ColoursPage, ListsTheNamesTheProgramGives) {
  struct Table {
    const char* heading;
    Illuminant light;
    bool parallel;
  };
  const Table tables[] = {
      {"### Daylight (D65), crossed polars", Illuminant::D65, false},
      {"### Daylight (D65), parallel polars", Illuminant::D65, true},
      {"### The lamp (A), crossed polars", Illuminant::A, false},
      {"### The lamp (A), parallel polars", Illuminant::A, true},
  };
  for (const Table& t : tables) {
    std::vector<Row> rows = page_rows(t.heading);
    auto table = colour_name_table(t.light, t.parallel);
    ASSERT_EQ(rows.size(), table.size() + 1) << t.heading;  // and the high-order white
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(rows[i].from_nm, table[i].from_nm) << t.heading << " row " << i;
      EXPECT_EQ(rows[i].name, table[i].word) << t.heading << " row " << i;
    }
    EXPECT_EQ(rows.back().from_nm, high_order_white_from_nm(t.light, t.parallel)) << t.heading;
    EXPECT_EQ(rows.back().name, kHighOrderWhite);
  }
}

}  // namespace
