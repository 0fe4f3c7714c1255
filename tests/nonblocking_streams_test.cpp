// Prismel on pipes left in non-blocking mode, each with a peer slower than
// Prismel: "nothing yet" is no end of input and no failed write, so the
// dialogue must come out exactly as on a plain pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "tests/run_binary.h"

namespace {

using std::chrono_literals::operator""ms;

// The plate of topic C computed |count| times, then Q twice.
std::string plates(int count) {
  std::string session = "C\n";
  for (int i = 0; i < count; ++i)
    session += "1\n0.01\n30\n\n";
  return session + "Q\nQ\n";
}

// Hands out |session| a line at a time, each after a pause, so that the
// program finds the pipe empty before every line.
std::function<std::string_view()> line_by_line(const std::string& session) {
  struct State {
    std::string text;
    size_t at = 0;
  };
  auto state = std::make_shared<State>(State{session});
  return [state]() -> std::string_view {
    if (state->at == state->text.size())
      return {};
    std::this_thread::sleep_for(2ms);
    size_t end = state->text.find('\n', state->at);
    end = end == std::string::npos ? state->text.size() : end + 1;
    std::string_view line(state->text.data() + state->at, end - state->at);
    state->at = end;
    return line;
  };
}

std::function<std::string_view()> all_at_once(const std::string& session) {
  auto given = std::make_shared<bool>(false);
  return [session, given]() -> std::string_view {
    if (*given)
      return {};
    *given = true;
    return session;
  };
}

TEST(NonBlockingInput, SlowWriterGivesTheDialogueOfAPlainPipe) {
  const std::string session = plates(20);
  BinaryOptions options;
  options.input = line_by_line(session);
  options.input_nonblocking = true;
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.output, run_binary(session).output);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(NonBlockingOutput, SlowReaderGetsTheDialogueOfAPlainPipe) {
  const std::string session = plates(1000);
  const BinaryRun plain = run_binary(session);
  // Several times what a pipe holds, so that the writes find it full.
  ASSERT_GT(plain.output.size(), 4u * 64 * 1024);
  BinaryOptions options;
  options.input = all_at_once(session);
  options.output_nonblocking = true;
  options.output_read_pause = 1ms;
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.output, plain.output);
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
