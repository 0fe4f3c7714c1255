#include "commands/number.h"

#include <cmath>

#include "optics/decimal.h"

namespace {

// Whether the digits before the exponent of a decimal number hold one that
// is not 0: "1e-400" does, though it reads as 0, below the least double.
bool names_more_than_zero(const char* first, const char* last) {
  for (const char* c = first; c != last && *c != 'e' && *c != 'E'; ++c) {
    if (*c >= '1' && *c <= '9')
      return true;
  }
  return false;
}

// A number too large or too small for a double, which parse_number refuses.
bool out_of_doubles(std::string_view text) {
  DecimalParts parts;
  const char* first = text.data();
  const char* last = first + text.size();
  double value = 0;
  return parse_decimal(first, last, parts) && read_decimal(first, last, value) &&
         (!std::isfinite(value) || (value == 0 && names_more_than_zero(first, last)));
}

}  // namespace

std::string number_problem(std::string_view text) {
  std::string quoted = "'" + std::string(text) + "'";
  if (!out_of_doubles(text))
    return quoted + " is not a decimal number";
  double value = 0;
  read_decimal(text.data(), text.data() + text.size(), value);
  if (std::isfinite(value))
    return quoted + " is nearer 0 than the least number Prismel holds (about 5e-324)";
  return quoted + " is beyond the largest number Prismel holds (about 1.8e308)";
}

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
  if (!std::isfinite(value) || (value == 0 && names_more_than_zero(first, last)))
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
