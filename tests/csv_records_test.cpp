// The CSV batch's reader: the rows libcsv gives, with the lines they begin
// on, whether a line is split in place or by libcsv.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/libcsv_rows.h"

namespace {

using libcsv_rows::blocks_of;
using libcsv_rows::read_with_libcsv;
using libcsv_rows::read_with_reader;
using libcsv_rows::Reading;
using libcsv_rows::Row;

TEST(CsvRecords, SplitsRowsAsLibcsvDoes) {
  struct Case {
    std::string table;
    char delimiter;
    std::vector<Row> rows;
  };
  const std::vector<Case> kCases = {
      {"a,b\n c , d\t\n", ',', {{{"a", "b"}, 2, 1}, {{"c", "d"}, 2, 2}}},
      {"a,b\r\n\r\n  \n1,2", ',', {{{"a", "b"}, 2, 1}, {{"1", "2"}, 2, 4}}},
      {"a\rb\r", ',', {{{"a"}, 1, 1}, {{"b"}, 1, 2}}},
      {"a\r\rb\r\n\"c\rd\"\n\ne",
       ',',
       {{{"a"}, 1, 1}, {{"b"}, 1, 3}, {{"c\rd"}, 1, 4}, {{"e"}, 1, 7}}},
      {"x;0,5;;\n;;\n", ';', {{{"x", "0,5", "", ""}, 4, 1}, {{"", "", ""}, 3, 2}}},
      {" a\t b \tc\n", '\t', {{{"a", "b", "c"}, 3, 1}}},
      {"a b  c\n", ' ', {{{"a", "b", "", "c"}, 4, 1}}},
      {"\"a,\nb\" , \"c\"\"\"\nd\n", ',', {{{"a,\nb", "c\""}, 2, 1}, {{"d"}, 1, 3}}},
      {"a\"b,c\n", ',', {{{"a\"b", "c"}, 2, 1}}},
      {"1,2,3,4\n", ',', {{{"1", "2", "3", "4"}, 4, 1}}},
  };
  for (const Case& test : kCases) {
    Reading reading = read_with_reader(blocks_of(test.table, 1000), test.delimiter, 64);
    EXPECT_EQ(reading.rows, test.rows) << test.table;
  }
}

TEST(CsvRecords, KeepsTheFirstFieldsOfALongRowAndCountsTheRest) {
  Reading reading = read_with_reader(blocks_of("1,2,3,4\n\"1\",2,3\n", 1000), ',', 2);
  EXPECT_EQ(reading.rows, (std::vector<Row>{{{"1", "2"}, 4, 1}, {{"1", "2"}, 3, 2}}));
}

// Random tables of the bytes that matter to a CSV parser, in random blocks:
// every row, every line and every field left open at the end of a block is
// libcsv's own.
TEST(CsvRecords, GivesLibcsvsRowsForRandomTables) {
  std::mt19937 random(23);
  const std::string kBytes = "a1 \t\",;\r\n.\xE9";
  const char kDelimiters[] = {',', ';', '\t', ' ', 'a', '\xE9'};
  for (int t = 0; t < 30000; ++t) {
    std::string table;
    size_t length = random() % 120;
    for (size_t i = 0; i < length; ++i)
      table += kBytes[random() % kBytes.size()];
    char delimiter = kDelimiters[random() % sizeof kDelimiters];
    size_t most = random() % 2 == 0 ? 3 : 64;
    std::vector<std::string_view> blocks = blocks_of(table, 1 + random() % 40);
    ASSERT_EQ(read_with_reader(blocks, delimiter, most), read_with_libcsv(blocks, delimiter, most))
        << "table \"" << table << "\", delimiter '" << delimiter << "'";
  }
}

}  // namespace
