// The number entry check alone.  Its property: an accepted token gives the
// value of the standard conversion corrected by the zero-digit adjustment, a
// rejected one gives HUGE, and nothing else; what it prints says why.  The
// expected verdict is worked out here a second time, from the rules of a
// typed number, and compared bit for bit.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/findings.h"
#include "shell/console.h"
#include "shell/test_inp.h"

namespace {

const std::string kBadNumber = "\nError - Bad floating point value.\n\n";
const std::string kOverflow = "\nError - Floating point underflow or overflow.\n\n";

struct Verdict {
  double value;
  std::string printed;
};

bool is_accepted_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

Verdict expected_verdict(std::string_view typed) {
  int points = 0, exponents = 0, signs = 0, minus_signs = 0;
  bool strange = false;
  for (char c : typed) {
    strange = strange || !is_accepted_character(c);
    points += c == '.';
    exponents += c == 'e' || c == 'E';
    signs += c == '+' || c == '-';
    minus_signs += c == '-';
  }
  if (points > 1 || exponents > 1 || signs > 2)
    return {HUGE, kBadNumber + kBadNumber};
  bool leading_point = typed[0] == '.' || ((typed[0] == '+' || typed[0] == '-') &&
                                           typed.size() > 1 && typed[1] == '.');
  std::string text(typed);
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  bool one_number = end == text.c_str() + text.size();
  if (strange || leading_point || !one_number)
    return {HUGE, kBadNumber};

  // The key digit: the one before the point, or the last of a whole number.
  bool adjusted = false;
  if (exponents == 0) {
    size_t key = points != 0 ? text.find('.') - 1 : text.size() - 1;
    if (text[key] == '0') {
      text[key] = '1';
      adjusted = true;
    }
  }
  double converted = std::strtod(text.c_str(), nullptr);
  if (std::isinf(converted) || std::fabs(converted) == HUGE)
    return {HUGE, kOverflow};
  if (adjusted)
    converted = minus_signs == 1 ? converted + 1 : converted - 1;
  return {converted, ""};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The console hands over a token of one to twenty bytes.
  if (size == 0 || size > 20)
    return 0;
  EntryBuffer scan;
  std::memcpy(scan.text, data, size);
  scan.text[size] = '\0';
  scan.length = static_cast<int>(size);
  std::string_view typed(reinterpret_cast<const char*>(data), size);

  std::string printed;
  attach_memory_streams("", &printed);
  double value = Test_Inputs(scan);
  flush_output();

  Verdict expected = expected_verdict(typed);
  if (!std::isfinite(value))
    findings::report("the check returned a value that is not finite");
  if (std::memcmp(&value, &expected.value, sizeof value) != 0)
    findings::report(value == HUGE ? "an entry was rejected that should be accepted"
                                   : "an entry got a value other than its adjusted conversion");
  if (printed != expected.printed)
    findings::report("the check printed the wrong messages", printed);
  return 0;
}
