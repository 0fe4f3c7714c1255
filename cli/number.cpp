#include "cli/number.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Only the characters of a decimal number: strtod would also take leading
// blanks, "0x1p3", "nan" and "infinity", which a typed value never means.
bool looks_decimal(std::string_view text) {
  if (text.empty())
    return false;
  char first = text.front();
  if (!(first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9')))
    return false;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    if (!digit && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
      return false;
  }
  return true;
}

#if defined(__EMSCRIPTEN__)
// The WebAssembly build's C++ library has no floating-point from_chars or
// to_chars; its strtod rounds correctly too, and printf's digits that read
// back give the same shortest text.
std::optional<double> read_double(std::string_view text) {
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size())
    return std::nullopt;
  return value;
}

// The fewest significant digits that read back, as "%.*e" writes them.
int shortest_digits(double value, char (&scientific)[40]) {
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    if (std::strtod(scientific, nullptr) == value)
      return digits;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
  return digits;
}

// As to_chars in fixed notation: those digits, and zeros up to the point.
std::string fixed_text(double value) {
  char scientific[40];
  int digits = shortest_digits(value, scientific);
  int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  if (exponent >= digits - 1) {
    std::string whole;
    for (const char* c = scientific; *c != 'e'; ++c) {
      if (*c != '.')
        whole += *c;
    }
    return whole.append(static_cast<size_t>(exponent - (digits - 1)), '0');
  }
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", digits - 1 - exponent, value);
  return fixed;
}

// As to_chars: fixed or scientific notation, whichever is shorter (fixed on
// a tie).
std::string shortest_text(double value) {
  char scientific[40];
  shortest_digits(value, scientific);
  std::string fixed = fixed_text(value);
  return fixed.size() <= std::strlen(scientific) ? fixed : scientific;
}
#else
std::optional<double> read_double(std::string_view text) {
  double value = 0;
  std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string fixed_text(double value) {
  char buffer[400];
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, written.ptr);
}

std::string shortest_text(double value) {
  char buffer[32];
  std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}
#endif

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  if (!looks_decimal(text))
    return std::nullopt;
  // from_chars reads as strtod does in the C locale, correctly rounded, but
  // takes no plus sign.
  if (text.front() == '+')
    text.remove_prefix(1);
  std::optional<double> value = read_double(text);
  if (!value || !std::isfinite(*value))
    return std::nullopt;
  return value;
}

std::string format_number(double value) {
  return shortest_text(value);
}

std::string format_fixed(double value) {
  return fixed_text(value);
}
