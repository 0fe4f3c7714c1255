// The decimal conversions against the C library they stand in for: the same
// bytes as printf's "%.Nf", the same double as strtod, the same shortest text
// from both forms, on a few million values of every kind.  Bigger runs:
// bench/decimal.sh, which sets PRISMEL_DECIMAL_SCALE.
#include "optics/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shell/console.h"

namespace {

using DoubleLimits = std::numeric_limits<double>;

std::mt19937_64 generator(23);

// |count| random cases, times PRISMEL_DECIMAL_SCALE when it is set.
int scaled(int count) {
  static const int scale = [] {
    const char* text = std::getenv("PRISMEL_DECIMAL_SCALE");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 1;
  }();
  return count * scale;
}

double from_bits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Any finite double, every exponent as likely as any other.
double any_finite_double() {
  for (;;) {
    double value = from_bits(generator());
    if (std::isfinite(value))
      return value;
  }
}

double uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(generator);
}

const double kSpecialValues[] = {0.0,
                                 -0.0,
                                 DoubleLimits::denorm_min(),
                                 -DoubleLimits::denorm_min(),
                                 DoubleLimits::min(),
                                 std::nextafter(DoubleLimits::min(), 0.0),
                                 DoubleLimits::max(),
                                 -DoubleLimits::max(),
                                 DoubleLimits::epsilon(),
                                 DoubleLimits::infinity(),
                                 -DoubleLimits::infinity(),
                                 DoubleLimits::quiet_NaN(),
                                 -DoubleLimits::quiet_NaN(),
                                 0.5,
                                 -0.5,
                                 0.05,
                                 1.005,
                                 2.675,
                                 -0.00001,
                                 9.9999,
                                 99.995,
                                 1e15,
                                 1e16,
                                 1e22,
                                 1e23,
                                 123456789012345680000.0,
                                 0.0001,
                                 0.001,
                                 57.29577951};

std::string printed_fixed(double value, int precision) {
  std::vector<char> text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", precision, value)) +
                         1);
  std::snprintf(text.data(), text.size(), "%.*f", precision, value);
  return text.data();
}

// Counts the values whose texts differ from printf's, and keeps the first.
struct FixedCheck {
  size_t checked = 0;
  size_t differing = 0;
  std::string first_difference;

  void compare(double value, int precision) {
    ++checked;
    std::string expected = printed_fixed(value, precision);
    char text[400];
    char* end = write_fixed(text, text + sizeof text, value, precision);
    char c_text[400];
    char* c_end = c_conversions::write_fixed(c_text, c_text + sizeof c_text, value, precision);
    bool same = end != nullptr && std::string(text, end) == expected && c_end != nullptr &&
                std::string(c_text, c_end) == expected;
    if (!same && differing++ == 0) {
      char shown[64];
      std::snprintf(shown, sizeof shown, "%a at precision %d", value, precision);
      first_difference = shown;
    }
  }
};

TEST(WriteFixed, GivesPrintfsBytesForAnyDouble) {
  FixedCheck check;
  for (int i = 0; i < scaled(100000); ++i)
    check.compare(any_finite_double(), i % 7);
  for (double value : kSpecialValues) {
    for (int precision = 0; precision <= 20; ++precision)
      check.compare(value, precision);
  }
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

TEST(WriteFixed, GivesPrintfsBytesForTheValuesPrismelPrints) {
  FixedCheck check;
  for (int i = 0; i < scaled(400000); ++i) {
    int precision = i % 10;
    check.compare(uniform(-2000, 2000), precision);
    check.compare(uniform(-1, 1), precision);
    check.compare(std::pow(10.0, uniform(-9, 9)), precision);
  }
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

// A tie at precision N is an odd multiple of 2^-(N+1): its next decimal digit
// is exactly a 5, so printf rounds it to even.  Beside it are its neighbours
// and the doubles nearest to the decimal ties (1.005, 2.675) that are not
// ties at all.
TEST(WriteFixed, RoundsTiesAndNearTiesAsPrintfDoes) {
  FixedCheck check;
  for (int precision = 0; precision <= 8; ++precision) {
    double unit = std::ldexp(1.0, -(precision + 1));
    for (int i = 0; i < scaled(20000); ++i) {
      double odd = static_cast<double>(2 * (generator() % (uint64_t{1} << 40)) + 1);
      double tie = (i % 2 ? -odd : odd) * unit;
      check.compare(tie, precision);
      check.compare(std::nextafter(tie, DoubleLimits::infinity()), precision);
      check.compare(std::nextafter(tie, -DoubleLimits::infinity()), precision);
      // "12345.00675": whole digits, |precision| places and a final 5.
      std::string places = std::to_string((generator() % 100000000) %
                                          static_cast<uint64_t>(std::pow(10, precision)));
      places.insert(0, static_cast<size_t>(precision) - std::min<size_t>(places.size(), precision),
                    '0');
      std::string decimal = std::to_string(generator() % 100000) + "." + places + "5";
      double near = std::strtod(decimal.c_str(), nullptr);
      check.compare(near, precision);
      check.compare(std::nextafter(near, DoubleLimits::infinity()), precision);
      check.compare(std::nextafter(near, -DoubleLimits::infinity()), precision);
    }
  }
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

// strtod's verdict on a whole text: its value, or nothing.
struct Read {
  bool accepted;
  uint64_t bits;
};

Read read_by_strtod(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  bool whole = !text.empty() && end == text.c_str() + text.size();
  return {whole, whole ? bits_of(value) : 0};
}

Read read_by(bool (*read)(const char*, const char*, double&), const std::string& text) {
  double value = 0;
  bool accepted = read(text.data(), text.data() + text.size(), value);
  return {accepted, accepted ? bits_of(value) : 0};
}

struct ReadCheck {
  size_t differing = 0;
  std::string first_difference;

  void compare(const std::string& text) {
    Read expected = read_by_strtod(text);
    for (auto read : {read_decimal, c_conversions::read_decimal}) {
      Read got = read_by(read, text);
      if ((got.accepted != expected.accepted || got.bits != expected.bits) && differing++ == 0)
        first_difference = text;
    }
  }
};

std::string digits(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += static_cast<char>('0' + generator() % 10);
  return text;
}

// A number as it may be typed: a sign or none, digits with a point among
// them, and an exponent that reaches past both ends of the doubles.
std::string typed_number() {
  const char* signs[] = {"", "", "+", "-"};
  std::string text = signs[generator() % 4];
  int whole = static_cast<int>(generator() % 10);
  int fraction = static_cast<int>(generator() % 10);
  text += digits(whole);
  if (fraction > 0 || generator() % 4 == 0)
    text += "." + digits(fraction);
  if (generator() % 3 == 0) {
    text += generator() % 2 ? "e" : "E";
    text += signs[generator() % 4];
    text += std::to_string(generator() % 420);
  }
  return text.substr(0, 20);
}

TEST(ReadDecimal, GivesStrtodsDoubleForEveryTypedNumber) {
  ReadCheck check;
  for (int i = 0; i < scaled(500000); ++i)
    check.compare(typed_number());
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

// Texts of the number entry's characters in any order: what strtod does not
// take as a whole is not taken.
TEST(ReadDecimal, TakesTheTextsStrtodTakesAsAWhole) {
  const char kCharacters[] = "0123456789.eE+-";
  ReadCheck check;
  for (int i = 0; i < scaled(300000); ++i) {
    std::string text;
    for (size_t length = 1 + generator() % 7; text.size() < length;)
      text += kCharacters[generator() % (sizeof kCharacters - 1)];
    check.compare(text);
  }
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

TEST(ReadDecimal, GivesStrtodsDoubleAtTheEndsOfTheDoubles) {
  ReadCheck check;
  for (const char* text : {"0",
                           "-0",
                           "+0",
                           "-0.0e5",
                           "0e-999",
                           "1e-400",
                           "-1e-400",
                           "1e-310",
                           "4.9e-324",
                           "2.4703282292062327e-324",
                           "2.4703282292062328e-324",
                           "2.2250738585072011e-308",
                           "2.2250738585072012e-308",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "1e308",
                           "1e309",
                           "-1e309",
                           "+1e999",
                           "+-1",
                           "-+1",
                           "++1",
                           "+",
                           "-",
                           ".",
                           "",
                           "5.",
                           ".5",
                           "+.5",
                           "-.5",
                           "1e",
                           "1e+",
                           "1.5e+3",
                           "0000000000000001"})
    check.compare(text);
  char text[40];
  for (int i = 0; i < scaled(200000); ++i) {
    double value = any_finite_double();
    // Denormals one time in four.
    if (i % 4 == 0)
      value = from_bits(bits_of(value) & 0x800FFFFFFFFFFFFFu);
    std::snprintf(text, sizeof text, "%.*g", 1 + i % 17, value);
    check.compare(text);
  }
  EXPECT_EQ(check.differing, 0u) << "first: " << check.first_difference;
}

TEST(WriteShortest, BothFormsGiveOneTextThatReadsBack) {
  size_t differing = 0;
  std::string first_difference;
  auto compare = [&](double value) {
    char text[40];
    char c_text[40];
    std::string fast(text, write_shortest(text, text + sizeof text, value));
    std::string c(c_text, c_conversions::write_shortest(c_text, c_text + sizeof c_text, value));
    bool reads_back = !std::isfinite(value) || std::strtod(fast.c_str(), nullptr) == value;
    if ((fast != c || !reads_back) && differing++ == 0)
      first_difference = fast + " / " + c;
  };
  for (double value : kSpecialValues)
    compare(value);
  for (int i = 0; i < scaled(30000); ++i) {
    compare(any_finite_double());
    compare(uniform(-2000, 2000));
    compare(std::ldexp(1.0, static_cast<int>(generator() % 2100) - 1075));
  }
  EXPECT_EQ(differing, 0u) << "first: " << first_difference;
}

// The colour command's plain decimals: the shortest digits, never an
// exponent, whatever the size.
TEST(WriteShortestFixed, BothFormsGiveOneTextWithoutAnExponentThatReadsBack) {
  size_t differing = 0;
  std::string first_difference;
  auto written = [](double value, auto write) {
    char text[400];
    return std::string(text, write(text, text + sizeof text, value));
  };
  auto compare = [&](double value) {
    std::string fast = written(value, write_shortest_fixed);
    std::string c = written(value, c_conversions::write_shortest_fixed);
    bool reads_back = !std::isfinite(value) || std::strtod(fast.c_str(), nullptr) == value;
    bool fixed = fast.find_first_of("eE") == std::string::npos;
    if ((fast != c || !reads_back || !fixed) && differing++ == 0)
      first_difference = fast + " / " + c;
  };
  for (double value : kSpecialValues)
    compare(value);
  for (int i = 0; i < scaled(30000); ++i) {
    compare(any_finite_double());
    compare(uniform(0, 2000));
    compare(std::ldexp(1.0, static_cast<int>(generator() % 2100) - 1075));
  }
  EXPECT_EQ(differing, 0u) << "first: " << first_difference;
  EXPECT_EQ(written(100000, write_shortest_fixed), "100000");
  EXPECT_EQ(written(0.0001, c_conversions::write_shortest_fixed), "0.0001");
  EXPECT_EQ(written(551.25, c_conversions::write_shortest_fixed), "551.25");
  char small[64];
  EXPECT_EQ(write_shortest_fixed(small, small + sizeof small, 1), nullptr);
}

// print_format writes the program's own forms itself; it must give what
// vsnprintf gives, whatever the values.
TEST(PrintFormat, GivesVsnprintfsBytes) {
  size_t differing = 0;
  std::string first_difference;
  std::string output;
  for (int i = 0; i < scaled(100000); ++i) {
    double a = i % 3 ? uniform(-500, 500) : any_finite_double();
    double b = uniform(-1, 1);
    int n = static_cast<int>(generator());
    const char* word = i % 2 ? "Positive" : "";
    char expected[1024];
    int length = 0;
    output.clear();
    attach_memory_streams("", &output);
    switch (i % 5) {
      case 0:
        print_format("\tRetardation = %.1f nm at %.1f lambda\n", a, b);
        length = std::snprintf(expected, sizeof expected,
                               "\tRetardation = %.1f nm at %.1f lambda\n", a, b);
        break;
      case 1:
        print_format("\tl       = %.2f%%\n%.4f%.5f%.3f", a, b, a, b);
        length = std::snprintf(expected, sizeof expected, "\tl       = %.2f%%\n%.4f%.5f%.3f", a, b,
                               a, b);
        break;
      case 2:
        print_format("\tThe interference figure is  %s.\n", word);
        length =
            std::snprintf(expected, sizeof expected, "\tThe interference figure is  %s.\n", word);
        break;
      case 3:
        print_format("%d: %c %f|%.0f", n, static_cast<char>(n), b, a);
        length = std::snprintf(expected, sizeof expected, "%d: %c %f|%.0f", n, static_cast<char>(n),
                               b, a);
        break;
      default:
        // Not one of the program's forms: vsnprintf writes it.
        print_format("%8.3f %-5d %x %e", a, n, static_cast<unsigned>(n), b);
        length = std::snprintf(expected, sizeof expected, "%8.3f %-5d %x %e", a, n,
                               static_cast<unsigned>(n), b);
        break;
    }
    flush_output();
    if (output != std::string(expected, static_cast<size_t>(length)) && differing++ == 0)
      first_difference = output + " / " + expected;
  }
  EXPECT_EQ(differing, 0u) << "first: " << first_difference;
}

}  // namespace
