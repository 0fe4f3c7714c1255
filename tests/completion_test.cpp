// The bash completion the program writes, run by bash as it completes a
// line: the commands, a command's options, the words of a choice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/run_binary.h"
#include "tests/source_files.h"

namespace {

// What bash offers for the words of |line| (the last one being completed),
// one a line, sorted.
std::string completions(const std::string& line) {
  std::string script = std::string("source <('") + prismel_binary() +
                       "' completion bash)\n"
                       "COMP_WORDS=(prismel " +
                       line +
                       ")\n"
                       "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                       "_prismel\n"
                       "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
  setenv("PRISMEL_COMPLETION_TEST", script.c_str(), 1);
  ShellRun run = run_shell("bash -c \"$PRISMEL_COMPLETION_TEST\"");
  unsetenv("PRISMEL_COMPLETION_TEST");
  return run.output;
}

TEST(Completion, OffersTheCommandsOptionsAndChoices) {
  std::string first = completions("''");
  for (const char* word : {"\nhelp\n", "\nretardation\n", "\ncolour\n", "\n--version\n"})
    EXPECT_NE(("\n" + first).find(word), std::string::npos) << word;
  EXPECT_EQ(completions("ret"), "retardation\n");
  EXPECT_EQ(completions("help sn"), "snell\n");
  EXPECT_EQ(completions("col"), "color\ncolour\n");
  EXPECT_EQ(completions("retardation --bi"), "--birefringence\n--birefringence-at\n");
  EXPECT_EQ(completions("compensator --type B --material ''"), "calcite\nmag\nquartz\n");
  EXPECT_EQ(completions("compensator --type ''"), "berek\nehringhaus\n");
  EXPECT_EQ(completions("chart --illuminant ''"), "a\nd65\n");
  EXPECT_EQ(completions("retardation --thickness ''"), "\n");
}

}  // namespace
