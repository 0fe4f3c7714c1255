// The rows of a table as plain libcsv gives them, fed the same blocks, set as
// a CSV batch sets it: the yardstick the batch's reader, which splits plain
// lines itself, is held to by its test and its fuzzer.
#pragma once

#include <csv.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_records.h"

namespace libcsv_rows {

struct Row {
  std::vector<std::string> kept;  // the first fields, at most the bound
  size_t count;
  size_t line;
  bool operator==(const Row& other) const {
    return kept == other.kept && count == other.count && line == other.line;
  }
};

// The rows, and the length of the field left open after each block.
struct Reading {
  std::vector<Row> rows;
  std::vector<size_t> open_lengths;
  bool operator==(const Reading& other) const {
    return rows == other.rows && open_lengths == other.open_lengths;
  }
};

// The blocks of |table|, each |block| bytes but the last.
inline std::vector<std::string_view> blocks_of(std::string_view table, size_t block) {
  std::vector<std::string_view> blocks;
  for (size_t at = 0; at < table.size(); at += block)
    blocks.push_back(table.substr(at, block));
  return blocks;
}

// libcsv's callbacks, with the line each row begins on: fed a byte at a
// time, a row begins at the byte libcsv reads in its state between rows, and
// its line counts every CR, LF and CR LF before that byte.
struct Collector {
  size_t most;
  Reading reading;
  Row row{{}, 0, 0};
  size_t row_line = 1;

  static void field(void* text, size_t length, void* data) {
    auto* collector = static_cast<Collector*>(data);
    std::string_view field(static_cast<const char*>(text), length);
    if (collector->row.count++ < collector->most)
      collector->row.kept.emplace_back(field);
  }
  static void row_end(int, void* data) {
    auto* collector = static_cast<Collector*>(data);
    collector->row.line = collector->row_line;
    if (collector->row.count > 0)
      collector->reading.rows.push_back(collector->row);
    collector->row = {{}, 0, 0};
  }
};

inline Reading read_with_libcsv(const std::vector<std::string_view>& blocks, char delimiter,
                                size_t most) {
  Collector collector{most, {}};
  csv_parser parser;
  csv_init(&parser, CSV_REPALL_NL);
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  const int between_rows = parser.pstate;
  size_t line = 1;
  bool after_cr = false;
  for (std::string_view block : blocks) {
    for (char c : block) {
      if (parser.pstate == between_rows)
        collector.row_line = line;
      csv_parse(&parser, &c, 1, Collector::field, Collector::row_end, &collector);
      line += c == '\r' || (c == '\n' && !after_cr) ? 1 : 0;
      after_cr = c == '\r';
    }
    collector.reading.open_lengths.push_back(parser.entry_pos);
  }
  csv_fini(&parser, Collector::field, Collector::row_end, &collector);
  csv_free(&parser);
  return collector.reading;
}

// |longest| is the reader's bound on a field, past which it drops one.
inline Reading read_with_reader(const std::vector<std::string_view>& blocks, char delimiter,
                                size_t most, size_t longest = 1 << 20) {
  Reading reading;
  CsvRecordReader reader(delimiter, most, longest);
  CsvRecord record{};
  auto take = [&] {
    while (reader.next(record)) {
      Row row{{}, record.count, record.line};
      for (size_t f = 0; f < std::min(record.count, most); ++f)
        row.kept.emplace_back(record.fields[f]);
      reading.rows.push_back(row);
    }
  };
  for (std::string_view block : blocks) {
    reader.feed(block.data(), block.size());
    take();
    reading.open_lengths.push_back(reader.open_field_length());
  }
  reader.end();
  take();
  return reading;
}

}  // namespace libcsv_rows
