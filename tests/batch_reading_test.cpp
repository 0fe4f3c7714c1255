// Both kinds of batch, the calculations' and identify's grains, read their
// tables alike: one bound on a field however the bytes arrive, the line each
// row begins on whatever its line ends, and the same words and statuses for
// a read that fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

struct BatchKind {
  std::vector<std::string> command;
  std::string header, good_row, good_line;
};

// A row of each kind of batch, and the line its output gives for it.
const BatchKind kBatches[] = {
    {{"retardation"}, "birefringence,thickness", "0.01,20", "200,0.01,20,"},
    {{"identify", "--top", "1"},
     "optic,sign,birefringence",
     "uniaxial,positive,0.009",
     "uniaxial,positive,0.009,Quartz,0.00,optic fits; sign fits; birefringence fits,"},
};

std::string table_file(const std::string& text) {
  std::string path = testing::TempDir() + "prismel-reading-" + std::to_string(getpid()) + ".csv";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Hands out |text| in pieces of |piece| bytes, as a pipe that a writer fills
// 4 KiB at a time delivers it.
BinaryOptions piecewise(std::vector<std::string> arguments, std::string text, size_t piece) {
  BinaryOptions options;
  options.arguments = std::move(arguments);
  auto at = std::make_shared<size_t>(0);
  auto table = std::make_shared<std::string>(std::move(text));
  options.input = [at, table, piece]() -> std::string_view {
    std::string_view rest = std::string_view(*table).substr(std::min(*at, table->size()));
    rest = rest.substr(0, piece);
    *at += rest.size();
    return rest;
  };
  return options;
}

std::vector<std::string> output_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// A field past the bound is its row's problem, named by its line, and the
// batch goes on: from a file, a pipe filled 4 KiB at a time or in one piece.
TEST(BatchReading, AFieldPastTheBoundIsItsRowsProblemHoweverTheBytesArrive) {
  for (const BatchKind& batch : kBatches) {
    std::string table = batch.header + "\n" + batch.good_row + "\n" + std::string(70000, '7') +
                        "," + batch.good_row.substr(batch.good_row.find(',') + 1) + "\n" +
                        batch.good_row + "\n";
    std::string path = table_file(table);
    std::vector<std::string> from_file = batch.command, from_pipe = batch.command;
    from_file.insert(from_file.end(), {"--csv", path});
    from_pipe.insert(from_pipe.end(), {"--csv", "-"});
    for (BinaryOptions options : {piecewise(from_file, "", 1), piecewise(from_pipe, table, 4096),
                                  piecewise(from_pipe, table, table.size())}) {
      BinaryRun run = run_binary(options);
      EXPECT_EQ(run.exit_status, 2) << batch.command[0];
      EXPECT_EQ(run.error_output,
                "prismel " + batch.command[0] + ": 1 of 3 rows could not be read (line 3)\n");
      std::vector<std::string> lines = output_lines(run.output);
      ASSERT_EQ(lines.size(), 4u) << run.output.substr(0, 200);
      EXPECT_EQ(lines[1], batch.good_line);
      EXPECT_EQ(lines[2].substr(lines[2].size() - 38), "a CSV field is longer than 65536 bytes");
      EXPECT_EQ(lines[3], batch.good_line);
    }
    unlink(path.c_str());
  }
}

// An endless header (/dev/zero) is refused as soon as it passes the bound.
TEST(BatchReading, AHeaderPastTheBoundIsRefusedAtOnce) {
  for (const BatchKind& batch : kBatches) {
    std::vector<std::string> arguments = batch.command;
    arguments.insert(arguments.end(), {"--csv", "/dev/zero"});
    BinaryRun run = run_command(arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(
        run.error_output.substr(0, run.error_output.find(" (see")),
        "prismel " + batch.command[0] + ": the CSV header has a field longer than 65536 bytes");
  }
}

// CR alone (old Macintosh files), LF and CR LF each end a line.
TEST(BatchReading, EveryKindOfLineEndCountsALine) {
  for (const BatchKind& batch : kBatches) {
    for (std::string end : {"\r", "\n", "\r\n"}) {
      std::string table = batch.header + end + batch.good_row + end + end + "x,y,z" + end;
      std::vector<std::string> arguments = batch.command;
      arguments.insert(arguments.end(), {"--csv", "-"});
      BinaryRun run = run_command(arguments, table);
      EXPECT_EQ(run.error_output,
                "prismel " + batch.command[0] + ": 1 of 2 rows could not be read (line 4)\n");
    }
  }
}

// A row cut by a read that fails is not computed, and the failure, not the
// end of the table, is what the batch reports.
TEST(BatchReading, AReadThatFailsIsStatusOneWithTheError) {
  for (const BatchKind& batch : kBatches) {
    BinaryOptions options;
    options.arguments = batch.command;
    options.arguments.insert(options.arguments.end(), {"--csv", "-"});
    options.input_closed = true;
    BinaryRun run = run_binary(options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.error_output,
              "prismel " + batch.command[0] + ": reading standard input: Bad file descriptor\n");
    EXPECT_EQ(run.output, "");
  }
}

// A problem that quotes the row's own bytes shows them escaped, in the error
// cell as on standard error.
TEST(BatchReading, TheErrorCellShowsControlBytesEscaped) {
  BinaryRun run = run_command({"retardation", "--csv", "-"},
                              "sample,birefringence,thickness\n"
                              "\xc2\x9b"
                              "2J caf\xc3\xa9,0.009,30\x1b[2J\x07\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("\xc2\x9b"), std::string::npos) << run.output;
  // The error cell and the echoed cells escape the controls (a C1 control
  // too, the terminal's CSI in UTF-8); a label keeps its other bytes as the
  // spreadsheet wrote them.
  EXPECT_NE(run.output.find("\\xc2\\x9b2J caf\xc3\xa9,"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("30\\x1b[2J\\x07"), std::string::npos) << run.output;
}

}  // namespace
