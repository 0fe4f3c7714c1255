// The check every transcript test makes: these bytes in through the real
// binary on a pipe give exactly those bytes out, and a clean exit.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/run_binary.h"
#include "tests/texts.h"

inline void expect_session(const std::string& input, const std::string& expected) {
  BinaryRun run = run_binary(input);
  EXPECT_EQ(run.output, expected) << "input: " << input;
  EXPECT_EQ(run.exit_status, 0);
}

// A whole session that opens the topic whose screen is |screen|, shows
// |inside| there, leaves it with Q and quits.
inline std::string in_topic(const std::string& screen, const std::string& inside) {
  return kMainMenu + screen + inside + kBackToMainMenu + kMainMenu + kQuit;
}
