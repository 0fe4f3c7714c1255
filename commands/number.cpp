#include "commands/number.h"

#include <cmath>

#include "optics/decimal.h"

std::optional<double> parse_number(std::string_view text) {
  // Only a decimal number: strtod would also take leading blanks, "0x1p3",
  // "nan" and "infinity", which a typed value never means.
  const char* first = text.data();
  const char* last = first + text.size();
  DecimalParts parts;
  if (!parse_decimal(first, last, parts))
    return std::nullopt;
  double value = 0;
  if (!exactly_valued(parts, value) && !read_decimal(first, last, value))
    return std::nullopt;
  if (!std::isfinite(value))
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
