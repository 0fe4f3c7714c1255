// Every I/O call may fail.  A preloaded library (fault_shim.cpp) makes the
// Nth read, write, open, fsync or rename of a run (of the program, or of
// Python saving a chart) fail, for every N the run makes, with each failure that call can have: an
// error (EIO, ENOSPC, EAGAIN), an interrupted call (EINTR) or a short count.  An interrupted call
// and a short count are taken up again: the run is as it was without them.  After an error the run
// ends with status 1 (2 for a file that cannot be opened, whose name is then the problem) and one
// line on standard error that names the error, has written part of its output at most, and leaves
// no partial file in place of a good one; or it is as it was, when the call
// was one it can do without.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/memory_bound.h"
#include "tests/run_binary.h"

namespace {

namespace fs = std::filesystem;

// What a run is given: its arguments, in which "{}" stands for the scratch
// folder, its standard input, and the files it finds there.  The input comes
// a line at a time, as typed, so that the dialogue reads it in many calls.
struct Scenario {
  std::string name;
  std::vector<std::string> arguments;
  std::string input;
  std::map<std::string, std::string> files;
  // Python in place of the program, whose own calls (reading its modules)
  // are not counted: only those on the files of the scratch folder.
  bool python = false;
};

// Python saving a chart: an OSError is its one line and status 1.
const char kSaveChart[] =
    "import sys, prismel\n"
    "try:\n"
    "    prismel.chart().save(sys.argv[1])\n"
    "except OSError as error:\n"
    "    print(error, file=sys.stderr)\n"
    "    sys.exit(1)\n";

// The pieces of |input|: a line each.
std::vector<std::string> typed_lines(const std::string& input) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < input.size()) {
    size_t end = std::min(input.find('\n', at), input.size() - 1);
    lines.push_back(input.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

const char kYesterdaysChart[] = "<svg>the chart of yesterday</svg>\n";

std::vector<Scenario> scenarios() {
  std::string grains =
      "sample,optic,sign,birefringence\nq,uniaxial,positive,0.009\n"
      "c,uniaxial,negative,0.172\n";
  std::string plates = "birefringence,thickness\n0.009,30\n0.01,20\n3,30\n";
  std::string table = run_command({"minerals", "--csv"}).output;
  return {
      {"dialogue", {}, "C\n1\n0.009\n30\n\nA\n1\n1.5\n1.6\n1.7\n0\n\nQ\nQ\n", {}},
      {"indices", {"indices", "--beta", "1.6", "--gamma", "1.7", "--2vx", "80"}, "", {}},
      {"compensator",
       {"compensator", "--type", "berek", "--material", "quartz", "--thickness", "1.5", "--lambda",
        "550", "--tilt", "20"},
       "",
       {}},
      {"retardation", {"retardation", "--birefringence", "0.009", "--thickness", "30"}, "", {}},
      {"snell", {"snell", "--ni", "1.2", "--nt", "1.5", "--theta-t", "30", "--json"}, "", {}},
      {"brewster", {"brewster", "--ni", "1.0003", "--nt", "1.54"}, "", {}},
      {"fresnel",
       {"fresnel", "--ni", "1.0003", "--nt", "1.54", "--theta-i", "45", "--alpha", "30"},
       "",
       {}},
      {"cauchy",
       {"cauchy", "--c1", "1.5", "--c2", "0.004", "--c3", "0.0001", "--lambda", "0.589"},
       "",
       {}},
      {"gunter",
       {"gunter", "--b0", "0.7", "--b1", "1.7e-05", "--b2", "7.6", "--b3", "-7100", "--lambda",
        "589"},
       "",
       {}},
      {"sellmeier", {"sellmeier", "--a0", "0.75", "--a1", "-3000", "--lambda", "589"}, "", {}},
      {"uniaxial", {"uniaxial", "--epsilon", "1.55", "--omega", "1.65", "--theta", "30"}, "", {}},
      {"section",
       {"section", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7", "--theta-x", "60",
        "--theta-y", "60", "--theta-z", "45"},
       "",
       {}},
      {"kamb", {"kamb", "--na", "0.85", "--beta", "1.6", "--sr", "30"}, "", {}},
      {"angle", {"angle", "--phi1", "-30", "--rho1", "20", "--phi2", "40", "--rho2", "50"}, "", {}},
      {"liquid",
       {"liquid", "--n-oil", "1.54", "--t-bot", "25", "--dndt-bot", "0.0004", "--t-room", "21"},
       "",
       {}},
      {"colour", {"colour", "650", "--json"}, "", {}},
      {"colour --find", {"colour", "--find", "second-order blue", "--thickness", "30"}, "", {}},
      {"completion", {"completion", "bash"}, "", {}},
      {"help", {"retardation", "--help"}, "", {}},
      {"identify", {"identify", "--optic", "uniaxial", "--birefringence", "0.009"}, "", {}},
      {"mineral", {"mineral", "quartz"}, "", {}},
      {"minerals", {"minerals"}, "", {}},
      {"chart", {"chart", "--output", "{}/chart.svg"}, "", {{"chart.svg", kYesterdaysChart}}},
      {"chart to standard output", {"chart", "--output", "-"}, "", {}},
      {"batch from a file",
       {"retardation", "--csv", "{}/plates.csv"},
       "",
       {{"plates.csv", plates}}},
      {"batch from standard input", {"retardation", "--csv", "-"}, plates, {}},
      {"grains from a file",
       {"identify", "--csv", "{}/grains.csv", "--top", "2"},
       "",
       {{"grains.csv", grains}}},
      {"grains from standard input", {"identify", "--csv", "-", "--top", "2"}, grains, {}},
      {"a laboratory's table",
       {"minerals", "--minerals", "{}/lab.csv", "--optic", "uniaxial"},
       "",
       {{"lab.csv", table}}},
#ifdef PRISMEL_PYTHON_DIR
      {"Python's Chart.save",
       {"-c", kSaveChart, "{}/chart.svg"},
       "",
       {{"chart.svg", kYesterdaysChart}},
       true},
#endif
  };
}

std::string file_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A run's outcome: what the program wrote, and the scratch folder after it.
struct Outcome {
  BinaryRun run;
  std::map<std::string, std::string> files;
};

class FaultInjection : public testing::Test {
 protected:
  void SetUp() override {
    if (kUnderSanitizers)
      GTEST_SKIP() << "AddressSanitizer's runtime must come first among the libraries";
    std::string pattern = (fs::path(testing::TempDir()) / "prismel-faults-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp");
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty())
      fs::remove_all(folder_, ignored);
  }

  // Runs |scenario| with |fault| ("" for none), its counts of calls written
  // to |counts| if given.
  Outcome run(const Scenario& scenario, const std::string& fault, const fs::path& counts = {}) {
    fs::path scratch = folder_ / "scratch";
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    for (const auto& [name, text] : scenario.files)
      std::ofstream(scratch / name, std::ios::binary) << text;
    BinaryOptions options;
    for (std::string argument : scenario.arguments) {
      size_t at = argument.find("{}");
      if (at != std::string::npos)
        argument.replace(at, 2, scratch.string());
      options.arguments.push_back(argument);
    }
    auto pieces = std::make_shared<std::vector<std::string>>(typed_lines(scenario.input));
    auto given = std::make_shared<size_t>(0);
    options.input = [pieces, given]() -> std::string_view {
      return *given < pieces->size() ? std::string_view((*pieces)[(*given)++]) : "";
    };
    options.input_pause = std::chrono::milliseconds(2);
#ifdef PRISMEL_PYTHON_DIR
    if (scenario.python) {
      options.program = "/usr/bin/python3";
      setenv("PYTHONPATH", PRISMEL_PYTHON_DIR, 1);
      setenv("PYTHONDONTWRITEBYTECODE", "1", 1);
      setenv("PRISMEL_FAULT_UNDER", scratch.c_str(), 1);
    }
#endif
    setenv("LD_PRELOAD", PRISMEL_FAULT_SHIM, 1);
    setenv("PRISMEL_FAULT", fault.c_str(), 1);
    if (!counts.empty())
      setenv("PRISMEL_FAULT_COUNTS", counts.c_str(), 1);
    Outcome outcome{run_binary(options), {}};
    for (const char* name : {"LD_PRELOAD", "PRISMEL_FAULT", "PRISMEL_FAULT_COUNTS",
                             "PRISMEL_FAULT_UNDER", "PYTHONPATH", "PYTHONDONTWRITEBYTECODE"})
      unsetenv(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch))
      outcome.files[entry.path().filename().string()] = file_text(entry.path());
    return outcome;
  }

  // The calls of each kind a run of |scenario| makes.
  std::map<std::string, long> calls_of(const Scenario& scenario) {
    fs::path counts = folder_ / "counts";
    run(scenario, "", counts);
    std::map<std::string, long> calls;
    std::istringstream lines(file_text(counts));
    std::string kind;
    long count;
    while (lines >> kind >> count)
      calls[kind] = count;
    EXPECT_EQ(calls.size(), 5u) << scenario.name << ": the library wrote no counts";
    return calls;
  }

  fs::path folder_;
};

const std::map<std::string, std::vector<std::string>> kFailures = {
    {"read", {"EIO", "EAGAIN", "EINTR", "short"}},
    {"write", {"EIO", "ENOSPC", "EAGAIN", "EINTR", "short"}},
    {"open", {"EIO", "ENOSPC"}},
    {"fsync", {"EIO", "ENOSPC", "EINTR"}},
    {"rename", {"EIO", "ENOSPC"}},
};

const char* failure_text(const std::string& failure) {
  return std::strerror(failure == "EIO" ? EIO : failure == "ENOSPC" ? ENOSPC : EAGAIN);
}

bool is_prefix(const std::string& part, const std::string& whole) {
  return whole.compare(0, part.size(), part) == 0;
}

// Checks a run with an error against the run without one.
void expect_failed_well(const Outcome& failed, const Outcome& whole, const std::string& kind,
                        const std::string& failure, const std::string& where) {
  const BinaryRun& run = failed.run;
  if (run.exit_status == whole.run.exit_status && run.output == whole.run.output &&
      run.error_output == whole.run.error_output && failed.files == whole.files)
    return;  // a call the run could do without
  EXPECT_FALSE(run.hung) << where;
  EXPECT_EQ(run.signal, 0) << where;
  if (kind == "open")
    EXPECT_TRUE(run.exit_status == 1 || run.exit_status == 2) << where << ": " << run.exit_status;
  else
    EXPECT_EQ(run.exit_status, 1) << where;
  EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1)
      << where << ": " << run.error_output;
  EXPECT_NE(run.error_output.find(failure_text(failure)), std::string::npos)
      << where << ": " << run.error_output;
  // Part of the output at most, and no row from a cut one.  The dialogue
  // ends its last line as it does at the end of the input.
  std::string shown = run.output;
  if (!is_prefix(shown, whole.run.output) && !shown.empty() && shown.back() == '\n')
    shown.pop_back();
  EXPECT_TRUE(is_prefix(shown, whole.run.output)) << where << ": " << run.output;
  // Every file is as it was before or as the whole run left it, and no
  // temporary one is left beside them.
  for (const auto& [name, text] : failed.files) {
    auto after = whole.files.find(name);
    ASSERT_NE(after, whole.files.end()) << where << ": " << name << " left behind";
    if (name == "chart.svg")
      EXPECT_TRUE(text == kYesterdaysChart || text == after->second)
          << where << ": a partial chart";
    else
      EXPECT_EQ(text, after->second) << where << ": " << name;
  }
}

TEST_F(FaultInjection, EveryCallOfEveryRunMayFail) {
  size_t runs = 0;
  std::map<std::string, std::string> calls_seen;
  for (const Scenario& scenario : scenarios()) {
    Outcome whole = run(scenario, "");
    ASSERT_FALSE(whole.run.hung) << scenario.name;
    std::map<std::string, long> calls = calls_of(scenario);
    long all_calls = 0;
    for (const auto& [kind, count] : calls) {
      calls_seen[scenario.name] += " " + kind + " " + std::to_string(count);
      all_calls += count;
    }
    // A run that makes no call tests nothing: its program did not start.
    EXPECT_GT(all_calls, 0) << scenario.name << ": " << whole.run.error_output;
    for (const auto& [kind, failures] : kFailures) {
      for (long n = 1; n <= calls[kind]; ++n) {
        for (const std::string& failure : failures) {
          std::string fault = kind + ":" + std::to_string(n) + ":" + failure;
          std::string where = scenario.name + " with " + fault;
          Outcome outcome = run(scenario, fault);
          ++runs;
          if (failure == "EINTR" || failure == "short") {
            EXPECT_EQ(outcome.run.exit_status, whole.run.exit_status) << where;
            EXPECT_EQ(outcome.run.output, whole.run.output) << where;
            EXPECT_EQ(outcome.run.error_output, whole.run.error_output) << where;
            EXPECT_EQ(outcome.files, whole.files) << where;
          } else {
            expect_failed_well(outcome, whole, kind, failure, where);
          }
        }
      }
    }
  }
  // The count of runs, for the record of what the test covers.
  RecordProperty("runs", static_cast<int>(runs));
  std::printf("%zu runs with a fault\n", runs);
  for (const auto& [name, calls] : calls_seen)
    std::printf("%s:%s\n", name.c_str(), calls.c_str());
}

}  // namespace
