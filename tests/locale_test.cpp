// Every number Prismel writes reads the same whatever locale the process has
// set, and so the chart's SVG, which its PNG and PDF are drawn from: a Python program may set a
// German one (decimal comma) or a Turkish one (whose tolower leaves 'I' as it is).  The commands
// run in-process, as the Python module runs them, first in the C locale and then in each locale.
#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "shell/console.h"

namespace locale_test {
namespace {

struct Run {
  std::string output, errors;
  int status;
};

Run run_in_process(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::vector<const char*> argv = {"prismel"};
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  Run run;
  attach_memory_streams(input, &run.output, &run.errors);
  run.status = run_command_line(static_cast<int>(argv.size()) - 1, argv.data());
  attach_standard_streams();
  return run;
}

// The locale for the life of the scope; the C locale again after it.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : set_(setlocale(LC_ALL, name) != nullptr) {}
  ~LocaleScope() { setlocale(LC_ALL, "C"); }
  bool set() const { return set_; }

 private:
  bool set_;
};

const std::vector<std::vector<std::string>> kCommands = {
    {"chart", "--output", "-", "--birefringence", "0.009", "--thickness", "30", "--mineral",
     "quartz"},
    {"retardation", "--birefringence", "0.009", "--thickness", "30"},
    {"retardation", "--birefringence", "0.009", "--thickness", "30", "--json"},
    {"snell", "--ni", "1.5", "--nt", "1.0003", "--theta-i", "30", "--json"},
    {"indices", "--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7"},
    {"colour", "--retardation", "550", "--json"},
    {"colour", "--find", "FIRST-ORDER WHITE"},
    {"identify", "--optic", "UNIAXIAL", "--birefringence", "0.009"},
    {"mineral", "quartz"},
    {"mineral", "quartz", "--json"},
};

const char kBatch[] =
    "sample,birefringence,thickness\n"
    "qtz1,0.009,30\n"
    "cal1,0.172,30.25\n";

void expect_same_as_in_c(const char* locale) {
  std::vector<Run> in_c;
  for (const std::vector<std::string>& command : kCommands)
    in_c.push_back(run_in_process(command));
  Run batch_in_c = run_in_process({"retardation", "--csv", "-"}, kBatch);
  ASSERT_EQ(in_c.front().status, 0) << in_c.front().errors;
  ASSERT_NE(in_c.front().output.find("<rect x=\"80"), std::string::npos);

  LocaleScope scope(locale);
  if (!scope.set())
    GTEST_SKIP() << "the locale " << locale << " is not generated: localedef -i "
                 << std::string(locale).substr(0, 5) << " -f UTF-8 " << locale;
  for (size_t i = 0; i < kCommands.size(); ++i) {
    Run run = run_in_process(kCommands[i]);
    EXPECT_EQ(run.status, in_c[i].status) << kCommands[i][0] << " " << kCommands[i][1];
    EXPECT_EQ(run.output, in_c[i].output) << kCommands[i][0] << " " << kCommands[i][1];
    EXPECT_EQ(run.errors, in_c[i].errors) << kCommands[i][0] << " " << kCommands[i][1];
  }
  Run batch = run_in_process({"retardation", "--csv", "-"}, kBatch);
  EXPECT_EQ(batch.output, batch_in_c.output);
  EXPECT_EQ(batch.status, 0) << batch.errors;
}

TEST(Locale, GermanDecimalCommaChangesNoNumber) {
  expect_same_as_in_c("de_DE.UTF-8");
}

TEST(Locale, TurkishLettersChangeNoChoiceOrNumber) {
  expect_same_as_in_c("tr_TR.UTF-8");
}

}  // namespace
}  // namespace locale_test
