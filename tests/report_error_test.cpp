// The numbered error reports: their texts and which of them pause.
#include <gtest/gtest.h>

#include "shell/report_e.h"
#include "tests/in_process.h"
#include "tests/texts.h"

namespace {

std::string report(short code, std::string_view input = "") {
  return run_piece(input, [code] { Report_Error(code); });
}

TEST(ReportError, FirstThreeDoNotPause) {
  EXPECT_EQ(report(1), kInvalidSelection);
  EXPECT_EQ(report(2), kBadNumber);
  EXPECT_EQ(report(3), kOverflow);
}

TEST(ReportError, FromFourOnTheyPause) {
  EXPECT_EQ(report(4, "\n"), error_report(4));
  EXPECT_EQ(report(24, "\n"), error_report(24));
  EXPECT_EQ(report(29, "\n"), error_report(29));
  EXPECT_EQ(report(32, "\n"), error_report(32));
}

TEST(ReportError, EveryNumberHasItsMessage) {
  for (short code = 1; code <= 32; ++code) {
    std::string printed = report(code, "\n");
    EXPECT_EQ(printed, error_report(code)) << code;
    EXPECT_EQ(printed.rfind("\nError - ", 0), 0u) << code;
    EXPECT_GT(printed.size(), std::string("\nError - ").size() + 10) << code;
    EXPECT_EQ(count_of(printed, kPause), code >= 4 ? 1 : 0) << code;
  }
}

TEST(ReportError, NumbersOutsideTheTableOnlyPrintThePrefix) {
  EXPECT_EQ(report(0), "\nError - ");
  EXPECT_EQ(report(33, "\n"), "\nError - " + kPause);
}

TEST(ReportError, PauseLeavesTheRestOfItsLinePending) {
  // 'x' and Return end the pause; the line break stays for the next read.
  std::string rest;
  run_piece("x\nmore", [&] {
    Report_Error(4);
    rest += read_character();
  });
  EXPECT_EQ(rest, "\n");
}

TEST(ReportError, CharactersTypedBeforeThePauseCannotEndIt) {
  // On a pipe the rest of the current line is what was typed before the pause.
  std::string after;
  run_piece("12\n\nnext\n", [&] {
    read_character();  // the '1' of a line whose rest is still pending
    Report_Error(4);
    after += read_character();
  });
  EXPECT_EQ(after, "n");
}

}  // namespace
