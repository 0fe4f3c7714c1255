// The number entry check: which typed tokens are accepted, what they are worth,
// and what a rejection prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "shell/test_inp.h"
#include "tests/in_process.h"
#include "tests/texts.h"

namespace {

struct Checked {
  double value;
  std::string printed;
};

// A token is at most 20 bytes: the console never reads a longer one.
Checked check(std::string_view token) {
  EXPECT_LE(token.size(), 20u) << token;
  token = token.substr(0, 20);
  EntryBuffer scan;
  std::memcpy(scan.text, token.data(), token.size());
  scan.text[token.size()] = '\0';
  scan.length = static_cast<int>(token.size());
  Checked checked{0, ""};
  checked.printed = run_piece("", [&] { checked.value = Test_Inputs(scan); });
  return checked;
}

struct TypedToken {
  const char* typed;
  double value;
  const char* printed;
};

const std::string kBad2 = kBadNumber + kBadNumber;

TEST(TestInputs, AcceptedTokensAndTheirValues) {
  const TypedToken cases[] = {
      {"1.5", 1.5, ""},
      {"2e3", 2000, ""},
      {"1.5E-1", 0.15, ""},
      {"+2", 2, ""},
      {"0", 0, ""},
      {"-0", 0, ""},
      {"0.", 0, ""},
      {"5.", 5, ""},
      {"10", 10, ""},
      {"-10", -10, ""},
      {"100", 100, ""},
      {"-100", -100, ""},
      {"10.5", 10.5, ""},
      {"1.05", 1.05, ""},
      {"2e0", 2, ""},
      {"0.5", 0.5, ""},
      {"-0.5", -0.5, ""},
      // The zero-digit adjustment converts '1.1' and takes the 1 back off.
      {"0.1", 1.1 - 1, ""},
      {"0.2", 1.2 - 1, ""},
      {"0.9", 1.9 - 1, ""},
      {"0.00001", 1.00001 - 1, ""},
      {"1e-1", 0.1, ""},
      {"1e-400", 0, ""},
      {"1e-310", 1e-310, ""},
      {"-1.5e+3", -1500, ""},
  };
  for (const TypedToken& c : cases) {
    Checked checked = check(c.typed);
    EXPECT_EQ(checked.value, c.value) << c.typed;
    EXPECT_EQ(checked.printed, c.printed) << c.typed;
  }
}

TEST(TestInputs, AdjustmentShowsAtRuleBounds) {
  EXPECT_GT(check("0.1").value, 0.1);
  EXPECT_LT(check("0.2").value, 0.2);
  EXPECT_LT(check("0.9").value, 0.9);
  EXPECT_GT(check("0.00001").value, 0.00001);
}

TEST(TestInputs, RejectedTokensAndWhatTheyPrint) {
  const TypedToken cases[] = {
      // A leading point, also after a sign: one message.
      {".5", HUGE, kBadNumber.c_str()},
      {"-.5", HUGE, kBadNumber.c_str()},
      {"+.5", HUGE, kBadNumber.c_str()},
      // Too many points, exponent letters or signs: two messages.
      {"1.2.3", HUGE, kBad2.c_str()},
      {"1e2e3", HUGE, kBad2.c_str()},
      {"+-+1", HUGE, kBad2.c_str()},
      // A character that is not accepted.
      {"1,5", HUGE, kBadNumber.c_str()},
      {"12a", HUGE, kBadNumber.c_str()},
      {"abc", HUGE, kBadNumber.c_str()},
      {"1d5", HUGE, kBadNumber.c_str()},
      // Accepted characters that do not form one number.
      {"e", HUGE, kBadNumber.c_str()},
      {"+-5", HUGE, kBadNumber.c_str()},
      {"5-0", HUGE, kBadNumber.c_str()},
      {"--0", HUGE, kBadNumber.c_str()},
      {"1e", HUGE, kBadNumber.c_str()},
      {"1e+", HUGE, kBadNumber.c_str()},
      {"-", HUGE, kBadNumber.c_str()},
      {"+", HUGE, kBadNumber.c_str()},
      {".", HUGE, kBadNumber.c_str()},
      // Beyond the largest double.
      {"1e400", HUGE, kOverflow.c_str()},
      {"-1e400", HUGE, kOverflow.c_str()},
      {"1.8e308", HUGE, kOverflow.c_str()},
  };
  for (const TypedToken& c : cases) {
    Checked checked = check(c.typed);
    EXPECT_EQ(checked.value, c.value) << c.typed;
    EXPECT_EQ(checked.printed, c.printed) << c.typed;
  }
}

// A token shaped like a number, of 1 to 20 bytes: a sign or none, digits
// (zeros often), a point and more digits or none, an exponent or none; now and
// then a byte out of place.
std::string numberlike_token(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int most) {
    std::string d;
    for (int i = pick(most + 1); i > 0; --i)
      d += pick(3) == 0 ? '0' : static_cast<char>('0' + pick(10));
    return d;
  };
  std::string token = std::string(pick(3) == 0 ? "-" : pick(4) == 0 ? "+" : "") + digits(19);
  if (pick(2) == 0)
    token += "." + digits(19);
  if (pick(4) == 0)
    token += std::string(pick(2) ? "e" : "E") + (pick(2) ? "-" : pick(2) ? "+" : "") + digits(5);
  if (pick(20) == 0)
    token.insert(static_cast<size_t>(pick(static_cast<int>(token.size()) + 1)), 1, "+-.e"[pick(4)]);
  // The console never reads an empty token.
  return token.empty() ? "0" : token.substr(0, 20);
}

// Whatever route the check takes to a value, the value is strtod's reading of
// the token it leaves (the zero digit adjusted or not), and the adjustment's
// 1 taken back off.
TEST(TestInputs, ValuesAreStrtodsOfTheCheckedText) {
  std::mt19937 random(20261225);
  int accepted = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string token = numberlike_token(random);
    EntryBuffer scan;
    std::memcpy(scan.text, token.data(), token.size());
    scan.text[token.size()] = '\0';
    scan.length = static_cast<int>(token.size());
    double value = 0;
    run_piece("", [&] { value = Test_Inputs(scan); });
    if (value == HUGE)
      continue;
    ++accepted;
    double expected = std::strtod(scan.text, nullptr);
    if (token != scan.text)
      expected = token[0] == '-' ? expected + 1 : expected - 1;
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
        << token << " read " << value << ", strtod " << expected;
  }
  EXPECT_GT(accepted, 100000);
}

TEST(TestInputs, SeesEveryByteOfTheToken) {
  EXPECT_EQ(check(std::string_view("1\0"
                                   "5",
                                   3))
                .value,
            HUGE);
  EXPECT_EQ(check("1\xe9").value, HUGE);
  EXPECT_EQ(check("1\xe9").printed, kBadNumber);
}

TEST(TestInputs, RejectionDiscardsTheRestOfTheLine) {
  // 'abc 2.5' rejects 'abc' and does not use '2.5': the prompt comes again.
  std::string output = converse("C\n1\nabc 2.5\n0.01\n30\n\nQ\nQ\n").output;
  EXPECT_NE(output.find("(n.nnnn) -> " + kBadNumber + "\n\tEnter Birefringence"),
            std::string::npos);
  EXPECT_NE(output.find("Retardation    = 300.0 nm."), std::string::npos);
}

}  // namespace
