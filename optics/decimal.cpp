#include "optics/decimal.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if !PRISMEL_C_CONVERSIONS
#include <charconv>
#include <system_error>
#endif

#include "optics/c_locale.h"
#include "optics/formatted.h"

// The room write_shortest_fixed asks for: a sign, "0." and 324 places.
constexpr long kShortestFixedRoom = 330;

std::string fixed_text(double value, int precision) {
  char short_text[64];
  if (char* end = write_fixed(short_text, short_text + sizeof short_text, value, precision))
    return std::string(short_text, end);
  std::string text(400 + static_cast<size_t>(precision), '\0');
  text.resize(static_cast<size_t>(
      write_fixed(text.data(), text.data() + text.size(), value, precision) - text.data()));
  return text;
}

namespace c_conversions {

namespace {

char* append(char* out, const char* text, size_t length) {
  std::memcpy(out, text, length);
  return out + length;
}

char* append_zeros(char* out, int count) {
  std::memset(out, '0', static_cast<size_t>(count));
  return out + count;
}

// The significant digits of |value| (not zero, finite) and the power of ten
// of the first, in the fewest digits that read back as |value|.
struct Digits {
  char digits[20];
  int count;
  int exponent;
};

Digits digits_of(const char* scientific) {
  Digits d{};
  const char* c = scientific + (scientific[0] == '-');
  for (; *c != 'e'; ++c) {
    if (*c != '.')
      d.digits[d.count++] = *c;
  }
  d.exponent = std::atoi(c + 1);
  return d;
}

// |d| one unit higher in its last digit, 9s carried.
Digits next_up(Digits d) {
  int i = d.count - 1;
  for (; i >= 0 && d.digits[i] == '9'; --i)
    d.digits[i] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

double value_of(const Digits& d, bool negative) {
  char text[48];
  std::snprintf(text, sizeof text, "%s0.%.*se%d", negative ? "-" : "", d.count, d.digits,
                d.exponent + 1);
  return std::strtod(text, nullptr);
}

Digits shortest_digits(double value) {
  // Below a power of two the doubles lie twice as close as above it, so
  // there the nearest digits may miss and the next ones up still read back.
  int binary_exponent;
  bool power_of_two = std::fabs(std::frexp(value, &binary_exponent)) == 0.5;
  char text[40];
  for (int precision = 0;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    Digits d = digits_of(text);
    if (std::strtod(text, nullptr) == value || precision == 16)
      return d;
    if (power_of_two && value_of(next_up(d), value < 0) == value)
      return next_up(d);
  }
}

// The shortest digits in the style of "%f", a point only before digits
// below the units.  A whole number is written with all its digits, as "%.0f"
// writes it: no longer than the shortest digits and the zeros after them.
char* write_digits_fixed(char* out, const Digits& d, double magnitude) {
  if (d.exponent < 0) {
    out = append(out, "0.", 2);
    out = append_zeros(out, -d.exponent - 1);
    return append(out, d.digits, static_cast<size_t>(d.count));
  }
  if (d.exponent >= d.count - 1)
    return out + std::snprintf(out, 320, "%.0f", magnitude);
  size_t units = static_cast<size_t>(d.exponent) + 1;
  out = append(out, d.digits, units);
  *out++ = '.';
  return append(out, d.digits + units, static_cast<size_t>(d.count) - units);
}

// The shortest digits in the style of "%e": two exponent digits at least.
char* write_digits_scientific(char* out, const Digits& d) {
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = '.';
    out = append(out, d.digits + 1, static_cast<size_t>(d.count) - 1);
  }
  int length = std::snprintf(out, 8, "e%+03d", d.exponent);
  return out + length;
}

}  // namespace

char* write_fixed(char* first, char* last, double value, int precision) {
  char room[512];
  std::string spill;
  std::optional<std::string_view> text = format_in(room, spill, "%.*f", precision, value);
  if (!text || text->size() > static_cast<size_t>(last - first))
    return nullptr;
  std::memcpy(first, text->data(), text->size());
  return first + text->size();
}

bool read_decimal(const char* first, const char* last, double& value) {
  // strtod reads up to a terminating zero.
  size_t length = static_cast<size_t>(last - first);
  char short_text[64];
  std::string long_text;
  const char* text = short_text;
  if (length < sizeof short_text) {
    std::memcpy(short_text, first, length);
    short_text[length] = '\0';
  } else {
    long_text.assign(first, last);
    text = long_text.c_str();
  }
  char* end = nullptr;
  CLocaleScope c_locale;
  double read = std::strtod(text, &end);
  if (length == 0 || end != text + length)
    return false;
  value = read;
  return true;
}

namespace {

// Writes the sign of |value| at |out|, then the whole text of a value that has
// no digits to find ("nan", "-inf", "0"), setting |done|.
char* write_sign(char* out, double value, bool& done) {
  if (std::signbit(value))
    *out++ = '-';
  done = !std::isfinite(value) || value == 0;
  if (!std::isfinite(value))
    return append(out, std::isnan(value) ? "nan" : "inf", 3);
  return value == 0 ? append(out, "0", 1) : out;
}

}  // namespace

char* write_shortest(char* first, char* last, double value) {
  if (last - first < 32)
    return nullptr;
  CLocaleScope c_locale;
  bool done;
  char* out = write_sign(first, value, done);
  if (done)
    return out;
  Digits d = shortest_digits(value);
  char fixed[400];
  char scientific[32];
  size_t fixed_length = static_cast<size_t>(write_digits_fixed(fixed, d, std::fabs(value)) - fixed);
  size_t scientific_length =
      static_cast<size_t>(write_digits_scientific(scientific, d) - scientific);
  if (fixed_length <= scientific_length)
    return append(out, fixed, fixed_length);
  return append(out, scientific, scientific_length);
}

char* write_shortest_fixed(char* first, char* last, double value) {
  if (last - first < kShortestFixedRoom)
    return nullptr;
  CLocaleScope c_locale;
  bool done;
  char* out = write_sign(first, value, done);
  return done ? out : write_digits_fixed(out, shortest_digits(value), std::fabs(value));
}

}  // namespace c_conversions

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Takes a '+' or '-' at |p|, if there is one.
const char* sign(const char* p, const char* last, DecimalParts& parts, bool& negative) {
  if (p == last || (*p != '+' && *p != '-'))
    return p;
  ++parts.signs;
  negative = *p == '-';
  return p + 1;
}

}  // namespace

bool parse_decimal(const char* p, const char* last, DecimalParts& parts) {
  parts = DecimalParts();
  p = sign(p, last, parts, parts.negative);
  for (; p != last && is_digit(*p); ++p, ++parts.digits)
    parts.significand = parts.significand * 10 + static_cast<uint64_t>(*p - '0');
  if (p != last && *p == '.') {
    parts.point = true;
    for (++p; p != last && is_digit(*p); ++p, ++parts.digits, ++parts.fraction_digits)
      parts.significand = parts.significand * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (parts.digits == 0)
    return false;
  if (p != last && (*p == 'e' || *p == 'E')) {
    parts.exponent_letter = true;
    p = sign(p + 1, last, parts, parts.negative_exponent);
    for (; p != last && is_digit(*p); ++p, ++parts.exponent_digits) {
      if (parts.exponent_digits < 4)
        parts.exponent = parts.exponent * 10 + (*p - '0');
    }
    if (parts.exponent_digits == 0)
      return false;
  }
  return p == last;
}

#if PRISMEL_C_CONVERSIONS

char* write_fixed(char* first, char* last, double value, int precision) {
  return c_conversions::write_fixed(first, last, value, precision);
}

bool read_decimal(const char* first, const char* last, double& value) {
  return c_conversions::read_decimal(first, last, value);
}

bool exactly_valued(const DecimalParts&, double&) {
  return false;
}

char* write_shortest(char* first, char* last, double value) {
  return c_conversions::write_shortest(first, last, value);
}

char* write_shortest_fixed(char* first, char* last, double value) {
  return c_conversions::write_shortest_fixed(first, last, value);
}

#else

namespace {

__extension__ typedef unsigned __int128 Wide;

// |value| to |precision| places as one whole number of units of the last
// place, when that is below 2^64: exactly the double's binary value scaled by
// a power of ten, rounded half to even as printf rounds it.
bool scaled_units(double value, int precision, uint64_t& units) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  int biased = static_cast<int>(bits >> 52 & 0x7FF);
  uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
  // Beyond 2^53 a double is whole and beyond 10^9 the scale overflows: both
  // rare in a result, and left to to_chars.
  if (biased >= 1075 || precision > 9)
    return false;
  int shift = 1075 - (biased == 0 ? 1 : biased);  // value = significand * 2^-shift
  if (biased != 0)
    significand |= uint64_t{1} << 52;
  static constexpr uint64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
  Wide scaled = Wide{significand} * kPowers[precision];
  Wide whole = shift < 128 ? scaled >> shift : 0;
  Wide rest = shift < 128 ? scaled - (whole << shift) : scaled;
  Wide half = shift < 128 ? Wide{1} << (shift - 1) : ~Wide{0};
  if (rest > half || (rest == half && (whole & 1) != 0))
    ++whole;
  if (whole >> 64 != 0)
    return false;
  units = static_cast<uint64_t>(whole);
  return true;
}

}  // namespace

char* write_fixed(char* first, char* last, double value, int precision) {
  uint64_t units;
  if (scaled_units(value, precision, units)) {
    // The digits from the last place up, two at a time, the point after
    // |precision| of them, at least one digit before it.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // At most 22 bytes (20 digits, a point and a sign) end at |text_end|;
    // the 16 bytes after it are zeros, so that a short text can be copied
    // as 16 bytes whole, with no call for its length.
    char text[64];
    char* const text_end = text + 48;
    std::memset(text_end, 0, 16);
    char* digits = text_end;
    int place = 0;
    for (; place + 2 <= precision; place += 2, units /= 100)
      digits = static_cast<char*>(std::memcpy(digits - 2, kPairs + 2 * (units % 100), 2));
    if (place < precision) {
      *--digits = static_cast<char>('0' + units % 10);
      units /= 10;
    }
    if (precision > 0)
      *--digits = '.';
    for (; units >= 100; units /= 100)
      digits = static_cast<char*>(std::memcpy(digits - 2, kPairs + 2 * (units % 100), 2));
    if (units >= 10)
      digits = static_cast<char*>(std::memcpy(digits - 2, kPairs + 2 * units, 2));
    else
      *--digits = static_cast<char>('0' + units);
    if (std::signbit(value))
      *--digits = '-';
    size_t length = static_cast<size_t>(text_end - digits);
    size_t room = static_cast<size_t>(last - first);
    if (length > room)
      return nullptr;
    if (length <= 16 && room >= 16)
      std::memcpy(first, digits, 16);
    else
      std::memcpy(first, digits, length);
    return first + length;
  }
  // The standard defines this form as printf's "%.*f" in the C locale.
  std::to_chars_result written =
      std::to_chars(first, last, value, std::chars_format::fixed, precision);
  return written.ec == std::errc() ? written.ptr : nullptr;
}

// Clinger's fast path: a significand up to 2^53 and a power of ten up to
// 10^22 are both exact doubles, so one multiplication or division, rounded
// as every operation is, gives the correctly rounded value strtod gives.  It
// needs each operation rounded to a double, not to a wider register first.
bool exactly_valued(const DecimalParts& parts, double& value) {
  if (FLT_EVAL_METHOD != 0 || parts.digits > 19 || parts.exponent_digits > 4)
    return false;
  int exponent =
      (parts.negative_exponent ? -parts.exponent : parts.exponent) - parts.fraction_digits;
  if (parts.significand > uint64_t{1} << 53 || exponent < -22 || exponent > 22)
    return false;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double magnitude = static_cast<double>(parts.significand);
  magnitude =
      exponent < 0 ? magnitude / kPowersOfTen[-exponent] : magnitude * kPowersOfTen[exponent];
  value = parts.negative ? -magnitude : magnitude;
  return true;
}

bool read_decimal(const char* first, const char* last, double& value) {
  DecimalParts parts;
  if (parse_decimal(first, last, parts) && exactly_valued(parts, value))
    return true;
  // from_chars takes no plus sign, where strtod takes one before a number
  // that has no sign of its own.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '+' || *first == '-'))
      return false;
  }
  double read = 0;
  std::from_chars_result result = std::from_chars(first, last, read);
  if (result.ptr != last || result.ec == std::errc::invalid_argument)
    return false;
  if (result.ec == std::errc()) {
    value = read;
    return true;
  }
  // Past either end of the doubles from_chars gives no value; strtod gives
  // the infinity, the zero or the denormal.
  return c_conversions::read_decimal(first, last, value);
}

char* write_shortest(char* first, char* last, double value) {
  if (last - first < 32)
    return nullptr;
  return std::to_chars(first, last, value).ptr;
}

char* write_shortest_fixed(char* first, char* last, double value) {
  if (last - first < kShortestFixedRoom)
    return nullptr;
  return std::to_chars(first, last, value, std::chars_format::fixed).ptr;
}

#endif
