// Prismel against input that no user means to type: lines of a gigabyte,
// bytes that are not text, CR LF line ends, a reader that goes away, a full
// disk, sessions cut anywhere, and the scripted sessions that seed the fuzzers.
// Every run goes through the built binary on a pipe, under a watchdog that
// turns a hang into a failure.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/findings.h"
#include "tests/memory_bound.h"
#include "tests/run_binary.h"
#include "tests/source_files.h"
#include "tests/texts.h"
#include "tests/topic_c_texts.h"
#include "tests/transcript.h"

namespace {

constexpr uint64_t kBlock = 64 * 1024;
constexpr uint64_t kGigabyte = uint64_t{1} << 30;

// Input made of pieces, each a text written out a number of times, so that a
// gigabyte or an endless session is never held in memory on either side.
using Pieces = std::vector<std::pair<std::string, uint64_t>>;

std::function<std::string_view()> feed(Pieces pieces) {
  struct State {
    Pieces pieces;
    size_t at = 0;
  };
  auto state = std::make_shared<State>(State{std::move(pieces)});
  return [state]() -> std::string_view {
    while (state->at < state->pieces.size() && state->pieces[state->at].second == 0)
      ++state->at;
    if (state->at == state->pieces.size())
      return {};
    --state->pieces[state->at].second;
    return state->pieces[state->at].first;
  };
}

// |count| bytes of |byte|, in blocks.
std::pair<std::string, uint64_t> run_of(char byte, uint64_t count) {
  return {std::string(kBlock, byte), count / kBlock};
}

constexpr uint64_t kForever = UINT64_MAX;

const std::string& kPlateBirefringencePrompt = kRetardationPrompts[0];
const std::string& kPlateThicknessPrompt = kRetardationPrompts[1];
const std::string kPlate = plate("300.0", "0.0100", "30.0");

const std::string kPlateTranscript =
    in_topic(kMenuC, kPlateBirefringencePrompt + kPlateThicknessPrompt + kPlate + kMenuC);

// The scripted sessions that seed the dialogue fuzzer, one per topic.
std::string seed(const std::string& name) {
  std::filesystem::path path = source_path("fuzz/corpus/dialogue/" + name);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return read_file(path);
}

const char* const kTopicSeeds[] = {"topic_a", "topic_b", "topic_c", "topic_d", "topic_e",
                                   "topic_f", "topic_g", "topic_h", "topic_i", "topic_j"};

// Every topic session in turn: each seed ends with the Q that quits at the
// main menu, which is left out here but for the last.
std::string long_session() {
  std::string session;
  for (const char* name : kTopicSeeds) {
    std::string text = seed(name);
    session += text.substr(0, text.size() - 2);
  }
  return session + "Q\n";
}

std::string with_crlf(const std::string& text) {
  std::string converted;
  for (char c : text) {
    if (c == '\n')
      converted += '\r';
    converted += c;
  }
  return converted;
}

void expect_small_and_done(const BinaryRun& run) {
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_GT(run.peak_memory_kb, 0);
  EXPECT_LT(run.peak_memory_kb, kPeakMemoryBoundKb);
}

// One line of a gigabyte, streamed through the pipe.  The watchdog is wider
// than elsewhere: the sanitizers take some seconds to read a gigabyte.
BinaryRun run_with_huge_line(const std::string& before, char byte, const std::string& after) {
  BinaryOptions options;
  options.input = feed({{before, 1}, run_of(byte, kGigabyte), {after, 1}});
  options.watchdog_seconds = 300;
  return run_binary(options);
}

TEST(HugeLine, RestOfANumberLineIsDroppedAndTheNextLineIsRead) {
  // The entry is the first 20 bytes, 0.010000000000000000; the thickness
  // prompt drops the gigabyte after them and reads 30 from the next line.
  BinaryRun run = run_with_huge_line("C\n1\n0.01", '0', "\n30\n\nQ\nQ\n");
  EXPECT_EQ(run.output, kPlateTranscript);
  expect_small_and_done(run);
}

TEST(HugeLine, HugeBadNumberIsOneErrorThenTheSamePromptReadsTheNextLine) {
  BinaryRun run = run_with_huge_line("C\n1\n", 'x', "\n0.01\n30\n\nQ\nQ\n");
  EXPECT_EQ(run.output,
            in_topic(kMenuC, kPlateBirefringencePrompt + kBadNumber + kPlateBirefringencePrompt +
                                 kPlateThicknessPrompt + kPlate + kMenuC));
  expect_small_and_done(run);
}

TEST(HugeLine, RestOfASelectionLineIsDropped) {
  BinaryRun run = run_with_huge_line("C\n1", 'y', "\n0.01\n30\n\nQ\nQ\n");
  EXPECT_EQ(run.output, kPlateTranscript);
  expect_small_and_done(run);
}

TEST(HugeLine, RestOfAMainMenuLineIsDropped) {
  BinaryRun run = run_with_huge_line("C", 'z', "\n1\n0.01\n30\n\nQ\nQ\n");
  EXPECT_EQ(run.output, kPlateTranscript);
  expect_small_and_done(run);
}

// Bytes that are no option: NUL, DEL, bytes above 127, the two bytes of a
// UTF-8 letter.
const std::string kStrangeSelections[] = {
    std::string(1, '\0'), "\x7f", "\x80", "\xe9", "\xff", "\xc3\xa9"};

TEST(StrangeBytes, AreInvalidSelections) {
  for (const std::string& typed : kStrangeSelections) {
    BinaryRun at_main_menu = run_binary(typed + "\nQ\n");
    EXPECT_EQ(at_main_menu.output, kMainMenu + kInvalidSelection + kMainMenu + kQuit);
    EXPECT_EQ(at_main_menu.exit_status, 0);
    BinaryRun in_screen = run_binary("C\n" + typed + "\nQ\nQ\n");
    EXPECT_EQ(in_screen.output, in_topic(kMenuC, kInvalidSelection + kMenuC));
    EXPECT_EQ(in_screen.exit_status, 0);
  }
}

TEST(StrangeBytes, AreBadNumbers) {
  const std::string tokens[] = {std::string(1, '\0'),
                                std::string("1\0"
                                            "5",
                                            3),
                                std::string("0.01\0", 5),
                                "0.01\xb5",
                                "\xe9",
                                "30\xc2\xb5m",
                                "\xff\xfe"};
  for (const std::string& token : tokens) {
    BinaryRun run = run_binary("C\n1\n" + token + "\n0.01\n30\n\nQ\nQ\n");
    EXPECT_EQ(run.output,
              in_topic(kMenuC, kPlateBirefringencePrompt + kBadNumber + kPlateBirefringencePrompt +
                                   kPlateThicknessPrompt + kPlate + kMenuC));
    EXPECT_EQ(run.exit_status, 0);
  }
}

TEST(CrLf, EmptyLineAtASelectionIsInvalid) {
  EXPECT_EQ(run_binary("\r\nQ\r\n").output, kMainMenu + kInvalidSelection + kMainMenu + kQuit);
  EXPECT_EQ(run_binary("C\r\n\r\nQ\r\nQ\r\n").output, in_topic(kMenuC, kInvalidSelection + kMenuC));
}

TEST(CrLf, GivesTheSameDialogueAsLineFeeds) {
  std::vector<std::string> sessions = {
      kPlateSession,
      "C\n1\n\n\n0.01\n30\nabc\nQ\nQ\n",
      "C\n1\n0.010000000000000099999\n30\n\nQ\nQ\n",
      "C\n2\n300 30\n1e-310\n\nq\nQ\n",
      "C\n3\n2000001\n0.01\n\n\nQ\nQ\n",
      "C\n1\n5\n30\n",
      "cx\n7\n\nQ\n",
      seed("main_menu"),
      long_session(),
  };
  for (const char* name : kTopicSeeds)
    sessions.push_back(seed(name));
  for (const std::string& session : sessions) {
    BinaryRun lf = run_binary(session);
    BinaryRun crlf = run_binary(with_crlf(session));
    EXPECT_EQ(crlf.output, lf.output) << session;
    EXPECT_EQ(crlf.exit_status, 0);
  }
}

// An endless scripted session: the plate computed again and again.
BinaryOptions endless_session() {
  BinaryOptions options;
  options.input = feed({{"C\n1\n0.01\n30\n\nQ\n", kForever}});
  return options;
}

TEST(BrokenPipe, ReaderThatStopsEndsTheProgram) {
  // As `prismel | head -c 100`: the program dies of SIGPIPE at its next write.
  BinaryOptions options = endless_session();
  options.output_limit = 100;
  BinaryRun run = run_binary(options);
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.output, kMainMenu.substr(0, 100));
  EXPECT_EQ(run.signal, SIGPIPE);
}

TEST(BrokenPipe, WithSigpipeIgnoredTheFailedWriteEndsTheProgramWithStatusOne) {
  BinaryOptions options = endless_session();
  options.output_limit = 100;
  options.sigpipe_ignored = true;
  BinaryRun run = run_binary(options);
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output, "prismel: writing standard output: Broken pipe\n");
}

TEST(FullDisk, OutputThatCannotBeWrittenEndsTheProgramWithStatusOne) {
  BinaryOptions endless = endless_session();
  BinaryOptions quits_at_once;
  quits_at_once.input = feed({{"Q\n", 1}});
  for (BinaryOptions* options : {&endless, &quits_at_once}) {
    options->output_file = "/dev/full";
    BinaryRun run = run_binary(*options);
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.error_output, "prismel: writing standard output: No space left on device\n");
  }
}

// A read that fails ends the dialogue where the end of the input would, and
// says so: a closed standard input is no empty one.
TEST(ClosedInput, EndsTheDialogueWithTheErrorAndStatusOne) {
  BinaryOptions options;
  options.input_closed = true;
  BinaryRun run = run_binary(options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output, "prismel: reading standard input: Bad file descriptor\n");
  EXPECT_EQ(run.output, run_binary("").output);
}

TEST(TruncatedSession, EveryCutEndsWithStatusZero) {
  const std::string session = long_session();
  const BinaryRun whole = run_binary(session);
  ASSERT_EQ(whole.exit_status, 0);
  for (size_t cut = 0; cut < session.size(); ++cut) {
    BinaryRun run = run_binary(session.substr(0, cut));
    ASSERT_FALSE(run.hung) << "cut at " << cut;
    EXPECT_EQ(run.exit_status, 0) << "cut at " << cut;
    // The end of the input ends the last line.
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n') << "cut at " << cut;
    EXPECT_FALSE(findings::shows_non_finite_number(run.output)) << "cut at " << cut;
    // Cut after a whole line, the session shows what the whole session
    // showed up to the read that found the input gone.
    if (cut == 0 || session[cut - 1] == '\n') {
      std::string shown = run.output.substr(0, run.output.size() - 1);
      EXPECT_EQ(whole.output.compare(0, shown.size(), shown), 0) << "cut at " << cut;
    }
  }
}

TEST(Findings, NanAndInfCountOnlyAsWordsOfTheirOwn) {
  for (const char* shown :
       {"nan", "-nan", "\tn = NaN\n", "=nan2", "inf", "= -inf nm.", "INF", "Infinity"})
    EXPECT_TRUE(findings::shows_non_finite_number(shown)) << shown;
  for (const char* shown : {"", "0.0 < Retardation   <= 2000000 nanometers.\n", "information",
                            "finite", "Infinite", "nano"})
    EXPECT_FALSE(findings::shows_non_finite_number(shown)) << shown;
}

// What each seed session passes through, counted as its script intends.
struct SeedCase {
  const char* name;
  char topic;
  int invalid_selections;
  int bad_number_messages;
  int overflows;
  int pauses;
};

const SeedCase kSeedCases[] = {
    {"main_menu", 'C', 6, 0, 0, 0}, {"topic_a", 'A', 1, 1, 1, 4}, {"topic_b", 'B', 3, 1, 0, 2},
    {"topic_c", 'C', 1, 2, 1, 4},   {"topic_d", 'D', 1, 1, 0, 8}, {"topic_e", 'E', 1, 3, 0, 5},
    {"topic_f", 'F', 1, 1, 0, 4},   {"topic_g", 'G', 1, 1, 0, 3}, {"topic_h", 'H', 1, 0, 1, 3},
    {"topic_i", 'I', 1, 2, 0, 4},   {"topic_j", 'J', 1, 1, 0, 2},
};

// Names the case in test listings.
void PrintTo(const SeedCase& c, std::ostream* out) {
  *out << c.name;
}

class SeedSession : public testing::TestWithParam<SeedCase> {};

TEST_P(SeedSession, RunsAsScriptedAndQuits) {
  const SeedCase& c = GetParam();
  std::string letter(1, c.topic);
  if (run_binary(letter + "\nQ\nQ\n").output.find(kBackToMainMenu) == std::string::npos)
    GTEST_SKIP() << "topic " << letter << " has no screen yet";
  BinaryRun run = run_binary(seed(c.name));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_FALSE(findings::shows_non_finite_number(run.output));
  // It leaves the topic once and then quits at the main menu.
  const std::string ending = kBackToMainMenu + kMainMenu + kQuit;
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
  EXPECT_EQ(count_of(run.output, kBackToMainMenu), 1);
  EXPECT_EQ(count_of(run.output, kQuit), 1);
  EXPECT_EQ(count_of(run.output, kInvalidSelection), c.invalid_selections);
  EXPECT_EQ(count_of(run.output, kBadNumber), c.bad_number_messages);
  EXPECT_EQ(count_of(run.output, kOverflow), c.overflows);
  EXPECT_EQ(count_of(run.output, kPause), c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SeedSession, testing::ValuesIn(kSeedCases),
                         [](const testing::TestParamInfo<SeedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
