// The README's table of colour names is the table the program names colours
// by.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "optics/interference_colour.h"
#include "tests/source_files.h"

namespace {

struct Row {
  double from_nm;
  std::string name;
};

// The rows "| order | from | name |" of the table under "### Orders and
// names"; a name's remark in brackets is left out.
std::vector<Row> readme_name_rows() {
  std::ifstream readme(source_path("README.md"));
  std::vector<Row> rows;
  bool in_section = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("### ", 0) == 0)
      in_section = line == "### Orders and names";
    if (!in_section || line.rfind("| ", 0) != 0)
      continue;
    size_t second = line.find(" | "), third = line.find(" | ", second + 3);
    if (second == std::string::npos || third == std::string::npos)
      continue;
    std::string from = line.substr(second + 3, third - second - 3);
    if (from.empty() || !std::isdigit(static_cast<unsigned char>(from[0])))
      continue;
    std::string name = line.substr(third + 3, line.rfind(" |") - third - 3);
    name = name.substr(0, name.find(" ("));
    rows.push_back({std::stod(from), name});
  }
  return rows;
}

TEST(ReadmeColourNames, MatchTheProgramsTable) {
  std::vector<Row> rows = readme_name_rows();
  auto table = colour_name_table(false);
  ASSERT_EQ(rows.size(), table.size() + 1);  // and the high-order white
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(rows[i].from_nm, table[i].from_nm) << i;
    EXPECT_EQ(rows[i].name, table[i].word) << i;
  }
  EXPECT_EQ(rows.back().from_nm, high_order_white_from_nm(false));
  EXPECT_EQ(rows.back().name, kHighOrderWhite);
}

}  // namespace
