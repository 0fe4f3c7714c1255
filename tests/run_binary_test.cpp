// The harness that runs the binary must be able to fail: a program that never
// ends fails the test that runs it instead of stalling the whole run.
#include "tests/run_binary.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

namespace {

TEST(Watchdog, ProgramThatSleepsFailsTheTest) {
  BinaryOptions options;
  options.input = [] { return std::string_view(); };
  options.program = "/bin/sleep";
  options.arguments = {"600"};
  options.watchdog_seconds = 1;
  BinaryRun run{};
  auto started = std::chrono::steady_clock::now();
  EXPECT_NONFATAL_FAILURE(run = run_binary(options), "did not end within the watchdog");
  EXPECT_TRUE(run.hung);
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}  // namespace
