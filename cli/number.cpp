#include "cli/number.h"

#include <array>
#include <cmath>

#include "shell/decimal.h"

namespace {

// The bytes of a decimal number, looked up at once rather than compared one
// by one: a batch checks every byte of its numbers.
constexpr std::array<bool, 256> kDecimalBytes = [] {
  std::array<bool, 256> bytes{};
  for (char c : std::string_view("0123456789.eE+-"))
    bytes[static_cast<unsigned char>(c)] = true;
  return bytes;
}();

// Only the characters of a decimal number: strtod would also take leading
// blanks, "0x1p3", "nan" and "infinity", which a typed value never means.
bool looks_decimal(std::string_view text) {
  if (text.empty())
    return false;
  char first = text.front();
  if (!(first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9')))
    return false;
  for (char c : text) {
    if (!kDecimalBytes[static_cast<unsigned char>(c)])
      return false;
  }
  return true;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  if (!looks_decimal(text))
    return std::nullopt;
  double value = 0;
  if (!read_decimal(text.data(), text.data() + text.size(), value) || !std::isfinite(value))
    return std::nullopt;
  // "-0" is zero: adding 0 turns a negative zero into 0 and leaves every
  // other value as it is, so no result line shows "-0.00".
  return value + 0.0;
}

std::string format_number(double value) {
  char buffer[32];
  return std::string(buffer, write_number(buffer, buffer + sizeof buffer, value));
}

char* write_number(char* first, char* last, double value) {
  if (value == 0)
    value = 0;  // a negative zero is shown as 0
  return write_shortest(first, last, value);
}
