#include "cli/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  if (!looks_decimal(text))
    return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string format_number(double value) {
  char buffer[32];
  std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}
