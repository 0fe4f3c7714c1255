// The programs some tests run on what Prismel writes: groff and mandoc on the
// manual page, xmllint and rsvg-convert on the chart.  CMake finds them and
// passes their paths in; a test whose program is missing is skipped and says
// which Debian package installs it, rather than failing with "not found".
#pragma once

#include <gtest/gtest.h>

#include <string>

struct TestTool {
  const char* name;
  const char* path;  // empty when CMake did not find it
  const char* package;

  bool found() const { return path[0] != '\0'; }
  // The path quoted for sh, to begin a command with.
  std::string command() const { return std::string("'") + path + "'"; }
};

inline const TestTool kGroff{"groff", PRISMEL_GROFF, PRISMEL_GROFF_PACKAGE};
inline const TestTool kMandoc{"mandoc", PRISMEL_MANDOC, PRISMEL_MANDOC_PACKAGE};
inline const TestTool kXmllint{"xmllint", PRISMEL_XMLLINT, PRISMEL_XMLLINT_PACKAGE};
inline const TestTool kRsvgConvert{"rsvg-convert", PRISMEL_RSVG_CONVERT,
                                   PRISMEL_RSVG_CONVERT_PACKAGE};

inline const TestTool kZsh{"zsh", PRISMEL_ZSH, PRISMEL_ZSH_PACKAGE};
inline const TestTool kFish{"fish", PRISMEL_FISH, PRISMEL_FISH_PACKAGE};
// Not a program: the script of bash-completion, which defines _filedir.
inline const TestTool kBashCompletion{"bash-completion", PRISMEL_BASH_COMPLETION,
                                      PRISMEL_BASH_COMPLETION_PACKAGE};

// Skips the running test when |tool| is not installed.
#define PRISMEL_SKIP_WITHOUT(tool) \
  if (!(tool).found())             \
  GTEST_SKIP() << (tool).name << " is not installed: sudo apt-get install " << (tool).package
