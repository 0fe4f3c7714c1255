// The manual page, prismel(1): it renders without a warning, it quotes every
// error message exactly as the program prints it, its table made by a script
// is the table the program makes, and each example script prints the result
// lines the page shows below it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/report_e.h"
#include "tests/in_process.h"
#include "tests/run_binary.h"
#include "tests/source_files.h"
#include "tests/test_tools.h"
#include "tests/texts.h"

namespace {

const std::string kManualPage = source_path("doc/prismel.1").string();

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

std::string trim_right(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

size_t indent_of(const std::string& line) {
  size_t at = line.find_first_not_of(' ');
  return at == std::string::npos ? line.size() : at;
}

bool is_blank(const std::string& line) {
  return indent_of(line) == line.size();
}

// The page as a terminal shows it, in plain ASCII without bold or underline.
std::vector<std::string> rendered_page() {
  ShellRun run = run_shell(kGroff.command() + " -man -Tascii -P-c -P-b -P-u -P-o '" + kManualPage +
                           "' 2>/dev/null");
  EXPECT_EQ(run.status, 0) << "groff could not render " << kManualPage;
  return split_lines(run.output);
}

// The lines of the section |name|, up to the next section heading.
std::vector<std::string> section(const std::vector<std::string>& page, const std::string& name) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : page) {
    bool heading = !line.empty() && line[0] != ' ';
    if (heading && inside)
      break;
    if (inside)
      lines.push_back(line);
    if (line == name)
      inside = true;
  }
  return lines;
}

// Runs |script| with sh, where the program answers to the name prismel, as it
// does for a user once it is installed.
ShellRun run_as_installed(const std::string& script) {
  std::string directory = std::filesystem::path(prismel_binary()).parent_path().string();
  EXPECT_EQ(setenv("PRISMEL_EXAMPLE", script.c_str(), 1), 0);
  ShellRun run = run_shell("PATH='" + directory + "':\"$PATH\" sh -c \"$PRISMEL_EXAMPLE\"");
  unsetenv("PRISMEL_EXAMPLE");
  return run;
}

// The runs of lines that are not blank, each without the blanks that all its
// lines begin with.
struct Block {
  size_t indent;
  std::vector<std::string> lines;
};

std::vector<Block> blocks_of(const std::vector<std::string>& lines) {
  std::vector<Block> blocks;
  bool open = false;
  for (const std::string& line : lines) {
    if (is_blank(line)) {
      open = false;
      continue;
    }
    if (!open)
      blocks.push_back({indent_of(line), {}});
    open = true;
    blocks.back().indent = std::min(blocks.back().indent, indent_of(line));
    blocks.back().lines.push_back(line);
  }
  for (Block& block : blocks) {
    for (std::string& line : block.lines)
      line = trim_right(line.substr(block.indent));
  }
  return blocks;
}

// |line| without the tabs and blanks at either end: the page shows a leading
// tab as blanks, and a trailing blank does not show at all.
std::string trimmed(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// |line| trimmed, with each run of tabs and blanks inside it as one blank: the
// page shows a tab between fields as blanks up to the next tab stop.
std::string squeezed(const std::string& line) {
  std::string text;
  for (char c : trimmed(line)) {
    bool blank = c == ' ' || c == '\t';
    if (blank && !text.empty() && text.back() == ' ')
      continue;
    text += blank ? ' ' : c;
  }
  return text;
}

// What the program prints for an error, without the wait that follows it, as
// lines with their trailing blanks dropped.
std::vector<std::string> program_message(short code) {
  std::string output = run_piece("\n", [code] { Report_Error(code); });
  if (output.size() >= kPause.size() &&
      output.compare(output.size() - kPause.size(), kPause.size(), kPause) == 0)
    output.erase(output.size() - kPause.size());
  std::vector<std::string> lines = split_lines(output.substr(1));  // the line break before "Error"
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  for (std::string& line : lines)
    line = trim_right(line);
  return lines;
}

TEST(ManualPage, RendersWithoutWarnings) {
  PRISMEL_SKIP_WITHOUT(kGroff);
  ShellRun run = run_shell(kGroff.command() + " -man -ww -z '" + kManualPage + "' 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(ManualPage, LintsCleanInMandoc) {
  PRISMEL_SKIP_WITHOUT(kMandoc);
  ShellRun run = run_shell(kMandoc.command() + " -Tlint '" + kManualPage + "' 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

// mandoc checks only the lines of text; requests and macros count as well.
TEST(ManualPage, SourceLinesFitIn80Bytes) {
  std::ifstream page(kManualPage);
  int number = 0;
  for (std::string line; std::getline(page, line);) {
    ++number;
    EXPECT_LE(line.size(), 80u) << "line " << number << ": " << line;
  }
  EXPECT_GT(number, 0);
}

// The sections a reader knows stand in the order of man-pages(7); the page's
// own sections may come between them.
TEST(ManualPage, SectionsStandInTheUsualOrder) {
  PRISMEL_SKIP_WITHOUT(kGroff);
  const std::vector<std::string> kUsualOrder = {
      "NAME",  "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "DIAGNOSTICS", "ENVIRONMENT",
      "FILES", "NOTES",    "CAVEATS",     "BUGS",    "EXAMPLES",    "AUTHORS",     "SEE ALSO"};
  std::vector<std::string> found;
  for (const std::string& line : rendered_page()) {
    if (std::find(kUsualOrder.begin(), kUsualOrder.end(), line) != kUsualOrder.end())
      found.push_back(line);
  }
  for (const char* name : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "DIAGNOSTICS", "BUGS",
                           "EXAMPLES", "SEE ALSO"})
    EXPECT_NE(std::find(found.begin(), found.end(), name), found.end()) << "no " << name;
  auto rank = [&](const std::string& name) {
    return std::find(kUsualOrder.begin(), kUsualOrder.end(), name) - kUsualOrder.begin();
  };
  for (size_t k = 1; k < found.size(); ++k)
    EXPECT_LT(rank(found[k - 1]), rank(found[k])) << found[k - 1] << " before " << found[k];
}

TEST(ManualPage, QuotesEachErrorMessageAsPrinted) {
  PRISMEL_SKIP_WITHOUT(kGroff);
  std::vector<std::string> diagnostics = section(rendered_page(), "DIAGNOSTICS");
  ASSERT_FALSE(diagnostics.empty());
  size_t at = 0;
  for (short code = 1; code <= 32; ++code) {
    SCOPED_TRACE("error " + std::to_string(code));
    // Each entry is the number on a line of its own, then the message as a
    // block; blanks inside the message count, relative to its first column.
    while (at < diagnostics.size() &&
           trim_right(diagnostics[at]).substr(indent_of(diagnostics[at])) != std::to_string(code))
      ++at;
    ASSERT_LT(at + 1, diagnostics.size()) << "no entry for this error";
    std::vector<std::string> expected = program_message(code);
    size_t column = indent_of(diagnostics[at + 1]);
    for (size_t k = 0; k < expected.size(); ++k) {
      const std::string& line = diagnostics[at + 1 + k];
      ASSERT_GE(indent_of(line), std::min(column, line.size())) << "line " << k << ": " << line;
      EXPECT_EQ(trim_right(line.substr(std::min(column, line.size()))), expected[k]);
    }
    ASSERT_LT(at + 1 + expected.size(), diagnostics.size());
    EXPECT_TRUE(is_blank(diagnostics[at + 1 + expected.size()]))
        << "the message goes on: " << diagnostics[at + 1 + expected.size()];
    at += 1 + expected.size();
  }
}

TEST(ManualPage, ScriptedTableIsWhatTheProgramPrints) {
  PRISMEL_SKIP_WITHOUT(kGroff);
  std::vector<std::string> scripted = section(rendered_page(), "SCRIPTED USE");
  // The script stands, indented, between "A loop in the shell ..." and
  // "prints"; the table follows.
  size_t loop = 0;
  while (loop < scripted.size() && scripted[loop].find("A loop in the shell") == std::string::npos)
    ++loop;
  size_t prints = loop;
  while (prints < scripted.size() &&
         scripted[prints].substr(indent_of(scripted[prints])) != "prints")
    ++prints;
  ASSERT_LT(prints, scripted.size()) << "no table in SCRIPTED USE";
  std::string script;
  for (size_t k = loop; k < prints; ++k) {
    if (!is_blank(scripted[k]) && indent_of(scripted[k]) > indent_of(scripted[loop]))
      script += scripted[k] + "\n";
  }
  size_t at = prints + 1;
  while (at < scripted.size() && is_blank(scripted[at]))
    ++at;
  std::string table;
  for (; at < scripted.size() && !is_blank(scripted[at]); ++at)
    table += scripted[at].substr(indent_of(scripted[at])) + "\n";
  ASSERT_FALSE(script.empty());
  ASSERT_FALSE(table.empty());

  ShellRun run = run_as_installed(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, table) << "script:\n" << script;
}

// Each example in EXAMPLES is a script piped into prismel, or a command line
// of prismel, set off from the text, and below it the lines it prints: every one of them must be a
// line of what the program prints for that script.
TEST(ManualPage, ExampleScriptsPrintTheLinesShown) {
  PRISMEL_SKIP_WITHOUT(kGroff);
  std::vector<Block> blocks = blocks_of(section(rendered_page(), "EXAMPLES"));
  ASSERT_FALSE(blocks.empty());
  size_t text_indent = blocks.front().indent;
  int scripts = 0;
  for (size_t k = 0; k < blocks.size(); ++k) {
    std::string script;
    for (const std::string& line : blocks[k].lines)
      script += line + "\n";
    bool piped = script.find("| prismel") != std::string::npos ||
                 script.find("|\n    prismel") != std::string::npos;
    if (!piped && script.rfind("prismel ", 0) != 0)
      continue;
    ++scripts;
    SCOPED_TRACE("script:\n" + script);
    ASSERT_LT(k + 1, blocks.size()) << "nothing is shown below the script";
    const Block& shown = blocks[k + 1];
    ASSERT_GT(shown.indent, text_indent) << "the script is followed by text: " << shown.lines[0];

    ShellRun run = run_as_installed(script);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> printed = split_lines(run.output);
    for (std::string& line : printed)
      line = squeezed(line);
    for (const std::string& line : shown.lines) {
      EXPECT_NE(std::find(printed.begin(), printed.end(), squeezed(line)), printed.end())
          << "not printed: " << line;
    }
  }
  EXPECT_GT(scripts, 0) << "no example script found in EXAMPLES";
}

}  // namespace
