// Every exit status other than 0 comes with a line on standard error that
// says why: a usage error, a rule broken, a batch's unusable or failed rows,
// an output that cannot be written and an input that breaks off.  What the
// line quotes of the user's bytes is shown escaped.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

std::string first_line(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

int lines_in(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

BinaryOptions command(std::vector<std::string> arguments, std::string input = "") {
  BinaryOptions options;
  options.arguments = std::move(arguments);
  auto given = std::make_shared<bool>(false);
  options.input = [given, input]() -> std::string_view {
    if (*given)
      return {};
    *given = true;
    return input;
  };
  return options;
}

// A socket as standard input whose sender goes away with data unread on its
// side: after |sent| the program's read fails with ECONNRESET.
class ResetConnection {
 public:
  explicit ResetConnection(const std::string& sent) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends_) != 0)
      throw std::runtime_error("socketpair");
    // A byte the sender never reads makes its close a reset, not an end.
    if (write(ends_[0], "x", 1) != 1 ||
        write(ends_[1], sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
      throw std::runtime_error("write");
    close(ends_[1]);
  }
  ~ResetConnection() { close(ends_[0]); }
  int receiving_end() const { return ends_[0]; }

 private:
  int ends_[2];
};

const char kBatchHeader[] = "retardation,birefringence,thickness,error\n";

TEST(ReadError, IsStatusOneWithTheErrorAndTheCutRowIsNotComputed) {
  ResetConnection connection("birefringence,thickness\n0.01,30\n0.02,3");
  BinaryOptions options = command({"retardation", "--csv", "-"});
  options.input_fd = connection.receiving_end();
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel retardation: reading standard input: Connection reset by peer\n");
  EXPECT_EQ(run.output, std::string(kBatchHeader) + "300,0.01,30,\n");
}

TEST(ReadError, CutsABatchOfGrainsAsItCutsOneOfCalculations) {
  ResetConnection connection("optic,birefringence\nuniaxial,0.009\nuniaxial,0.17");
  BinaryOptions options = command({"identify", "--csv", "-", "--top", "1"});
  options.input_fd = connection.receiving_end();
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel identify: reading standard input: Connection reset by peer\n");
  EXPECT_EQ(
      run.output,
      "optic,birefringence,candidate_1,score_1,fits_1,error\nuniaxial,0.009,Quartz,0.00,optic "
      "fits; birefringence fits,\n");
}

// An answer that would be infinite is an error that names the bound: a
// tolerance or a thickness too small to give a finite answer.
TEST(FailureReports, AValueTooSmallForAFiniteAnswerIsAUsageError) {
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } cases[] = {
      {{"identify", "--birefringence", "0.5", "--birefringence-tolerance", "5e-324", "--top", "1"},
       "prismel identify: --birefringence-tolerance: '5e-324' is not an uncertainty of at least "
       "0.00001"},
      {{"identify", "--n", "1.6", "--n-tolerance", "1e-300"},
       "prismel identify: --n-tolerance: '1e-300' is not an uncertainty of at least 0.00001"},
      {{"colour", "--find", "first-order black", "--thickness", "5e-324"},
       "prismel colour: --thickness: '5e-324' is not a thickness of at least 0.01 and at most "
       "100000 microns"},
  };
  for (const auto& c : cases) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.says;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error_output.substr(0, c.says.size()), c.says);
  }
  // The help gives each bound beside its option.
  Columns wide("200");
  std::string identify = run_command({"identify", "--help"}).output;
  for (const char* bound : {"the uncertainty of --n, at least 0.00001",
                            "the uncertainty of --2v, at least 0.01 degrees",
                            "the uncertainty of --retardation, at least 0.1 nanometres"})
    EXPECT_NE(identify.find(bound), std::string::npos) << bound;
  EXPECT_NE(
      run_command({"colour", "--help"}).output.find("at least 0.01 and at most 100000 microns"),
      std::string::npos);
}

struct FailedRun {
  BinaryOptions options;
  int status;
  std::string says;  // the first line on standard error
};

std::vector<FailedRun> failures() {
  std::vector<FailedRun> all;
  all.push_back({command({"retardation", "--birefringence", "x", "--thickness", "30"}), 2,
                 "prismel retardation: --birefringence: 'x' is not a decimal number (see "
                 "'prismel retardation --help')"});
  all.push_back({command({"retardation", "--birefringence", "3", "--thickness", "30"}), 3,
                 "prismel retardation: error 6: Variable out of range for these calculations."});
  all.push_back(
      {command({"retardation", "--csv", "-"}, "birefringence,thickness\nabc,30\n0.01,30\n"), 2,
       "prismel retardation: 1 of 2 rows could not be read (line 2)"});
  all.push_back({command({"retardation", "--csv", "-"},
                         "birefringence,thickness\n0.01,30\n3,30\n\"4\",\"5\"\nabc,30\n"),
                 2,
                 "prismel retardation: 1 of 4 rows could not be read (line 5); 2 of 4 rows broke "
                 "a rule or had no result (the first on line 3)"});
  all.push_back({command({"retardation", "--csv", "-"}, "birefringence,thickness\n3,30\n"), 3,
                 "prismel retardation: 1 of 1 row broke a rule or had no result (line 2)"});
  FailedRun full{command({"retardation", "--birefringence", "0.01", "--thickness", "30"}), 1,
                 "prismel retardation: writing standard output: No space left on device"};
  full.options.output_file = "/dev/full";
  all.push_back(full);
  FailedRun closed{command({"chart", "--output", "-"}), 1,
                   "prismel chart: writing standard output: Bad file descriptor"};
  closed.options.output_closed = true;
  all.push_back(closed);
  FailedRun help{command({"--help"}), 1,
                 "prismel: writing standard output: No space left on device"};
  help.options.output_file = "/dev/full";
  all.push_back(help);
  return all;
}

TEST(FailureReports, EveryStatusButZeroSaysWhyOnStandardError) {
  for (const FailedRun& failure : failures()) {
    BinaryRun run = run_binary(failure.options);
    EXPECT_EQ(run.exit_status, failure.status) << failure.says;
    EXPECT_EQ(first_line(run.error_output), failure.says);
    // The dialogue's error report for a single calculation goes on with its
    // rules; every other report is the one line.
    if (failure.says.find(": error ") == std::string::npos) {
      EXPECT_EQ(lines_in(run.error_output), 1) << run.error_output;
    }
  }
}

// A batch's problem row is named by the line it begins on, which counts every
// line break before it: blank lines, a line of blanks, a spreadsheet's
// "\r\n", and those in the quoted fields of the rows before it, however far
// into the table they are.
TEST(FailureReports, AProblemRowIsNamedByTheLineItBeginsOn) {
  std::string long_table = "sample,birefringence,thickness\n";
  for (int i = 0; i < 10000; ++i)
    long_table += "\"two\nlines\",0.01,30\n";
  long_table += "last,3,30\n";
  const struct {
    std::string table;
    std::string says;
  } cases[] = {
      {"sample,birefringence,thickness\r\n\r\n\"a\nb\",0.01,30\r\n\"c\",abc,30\r\n",
       "prismel retardation: 1 of 2 rows could not be read (line 5)"},
      {"sample,birefringence,thickness\n\n  \n\"x\ny\",abc,30\n",
       "prismel retardation: 1 of 1 row could not be read (line 4)"},
      {"birefringence,thickness\n0.01,30\n\n\"3\n\",30",
       "prismel retardation: 1 of 2 rows could not be read (line 4)"},
      {long_table,
       "prismel retardation: 1 of 10001 rows broke a rule or had no result (line 20002)"},
  };
  for (const auto& c : cases) {
    BinaryRun run = run_binary(command({"retardation", "--csv", "-"}, c.table));
    EXPECT_EQ(first_line(run.error_output), c.says);
  }
}

// Read from a file, the batch fills its output buffer while the reader is in
// the middle of a block, so the write fails with the rest of it still to read.
TEST(FailureReports, AFailedOutputInTheMiddleOfABatchSaysSoAndFreesTheParser) {
  std::string table = "birefringence,thickness\n";
  for (int i = 0; i < 20000; ++i)
    table += "0.01,30\n";
  std::string path = testing::TempDir() + "prismel-batch-" + std::to_string(getpid()) + ".csv";
  std::ofstream(path, std::ios::binary) << table;
  BinaryOptions options = command({"retardation", "--csv", path});
  options.output_file = "/dev/full";
  BinaryRun run = run_binary(options);
  std::remove(path.c_str());
  // Under the sanitizers a leak would end the program with a status of its
  // own and a report on standard error.
  EXPECT_EQ(run.exit_status, 1) << run.error_output;
  EXPECT_EQ(run.error_output,
            "prismel retardation: writing standard output: No space left on device\n");
}

TEST(FailureReports, ControlBytesAndBrokenUtf8AreShownEscaped) {
  BinaryRun run = run_command({"retardation", "--birefringence",
                               "1\x1b[2J\r\n\xff\xc3(\xc2\x9b\u00e9", "--thickness", "30"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.error_output,
            "prismel retardation: --birefringence: '1\\x1b[2J\\r\\n\\xff\\xc3(\\xc2\\x9b\u00e9' is "
            "not a decimal number (see 'prismel retardation --help')\n");
}

TEST(FailureReports, AFileNameOfControlBytesIsShownEscaped) {
  BinaryRun run = run_command({"retardation", "--csv", "thick\x1b]0;x\x07"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel retardation: cannot read 'thick\\x1b]0;x\\x07': No such file or "
            "directory\n");
}

}  // namespace
