// Decimal numbers in and out, byte for byte as the C library's "%.Nf",
// strtod and the shortest round trip give them in the C locale, but through
// std::to_chars and std::from_chars, which skip the C library's slow general
// paths.  A standard library without their floating-point forms (emscripten's
// libc++) gets the C library's own conversions instead: they are selected by
// PRISMEL_C_CONVERSIONS, which __EMSCRIPTEN__ sets, and are always built, so
// the tests hold both to the same bytes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__EMSCRIPTEN__) && !defined(PRISMEL_C_CONVERSIONS)
#define PRISMEL_C_CONVERSIONS 1
#endif

// Writes |value| as printf's "%.*f" with |precision| does, without a
// terminating zero.  Returns the end of the text, or nullptr when it needs
// more room than [first, last) (a value near the largest double takes some
// 310 bytes).
char* write_fixed(char* first, char* last, double value, int precision);

// Reads a whole number made of digits, '.', 'e', 'E', '+' and '-' as strtod
// does: correctly rounded, a value past the largest double an infinity, one
// below the smallest denormal a zero of its sign, a denormal kept.  Returns
// false, leaving |value| alone, unless all of [first, last) is one number.
bool read_decimal(const char* first, const char* last, double& value);

// The parts of a text that is one decimal number: an optional sign, digits
// with at most one point and at least one digit, then optionally an exponent
// letter ('e' or 'E') with an optional sign and at least one digit.
struct DecimalParts {
  // How many '+' and '-' it holds: one before the number, one in the exponent.
  int signs = 0;
  bool negative = false;
  // The digits, the point left out, as one whole number; it wraps past 19
  // digits, where exactly_valued does not use it.
  uint64_t significand = 0;
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  bool exponent_letter = false;
  bool negative_exponent = false;
  int exponent_digits = 0;
  // The exponent's value, from its first four digits.
  int exponent = 0;
};

// Reads all of [first, last) as one decimal number into |parts|, in one
// pass; false for any other text.
bool parse_decimal(const char* first, const char* last, DecimalParts& parts);

// The value of the number |parts| holds, where one multiplication or division
// gives it exactly as strtod does (up to 19 digits worth at most 2^53, a power
// of ten up to 22); false for any other number, which read_decimal then
// reads from its text.  Always false with the C library's own conversions,
// which read every number.
bool exactly_valued(const DecimalParts& parts, double& value);

// Writes the shortest text that reads back as exactly |value|, fixed or with
// an exponent, whichever is shorter (fixed on a tie).  Returns the end, or
// nullptr when [first, last) holds fewer than 32 bytes.
char* write_shortest(char* first, char* last, double value);

// Writes the same shortest digits always in fixed notation, as to_chars with
// chars_format::fixed does: "100000", "0.0001", a whole number with all its
// digits.  Returns the end, or nullptr when [first, last) holds fewer than
// 330 bytes (the smallest denormal takes 327).
char* write_shortest_fixed(char* first, char* last, double value);

// printf's "%.*f" as a string: write_fixed's bytes.
std::string fixed_text(double value, int precision);

// The same four on the C library alone.
namespace c_conversions {
char* write_fixed(char* first, char* last, double value, int precision);
bool read_decimal(const char* first, const char* last, double& value);
char* write_shortest(char* first, char* last, double value);
char* write_shortest_fixed(char* first, char* last, double value);
}  // namespace c_conversions
