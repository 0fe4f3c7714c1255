#include "shell/test_inp.h"

#include <cstring>

#include "shell/decimal.h"
#include "shell/report_e.h"

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_accepted(char c) {
  return is_digit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// True if the whole text is one decimal number: an optional sign, digits with
// at most one point and at least one digit, then optionally an exponent letter
// with an optional sign and at least one digit.  Texts such as '5-0' or 'e'
// pass the character counts but would convert to nonsense.
bool is_decimal_number(const char* text, int length) {
  int i = 0;
  if (i < length && (text[i] == '+' || text[i] == '-'))
    ++i;
  int digits = 0;
  while (i < length && is_digit(text[i]))
    ++i, ++digits;
  if (i < length && text[i] == '.') {
    ++i;
    while (i < length && is_digit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return false;
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < length && (text[i] == '+' || text[i] == '-'))
      ++i;
    int exponent_digits = 0;
    while (i < length && is_digit(text[i]))
      ++i, ++exponent_digits;
    if (exponent_digits == 0)
      return false;
  }
  return i == length;
}

// The zero-digit adjustment: the digit that decides it is the one before the
// first point, or the last one of a whole number; a '0' there becomes '1' and
// the conversion takes the 1 back off.  Returns whether a digit was changed.
bool adjust_zero_digit(EntryBuffer& Scan, int Dec_cnt, int Exp_cnt) {
  if (Exp_cnt != 0)
    return false;
  char* key = nullptr;
  if (Dec_cnt != 0) {
    char* point = static_cast<char*>(std::memchr(Scan.text, '.', Scan.length));
    if (point != Scan.text)
      key = point - 1;
  } else {
    key = Scan.text + Scan.length - 1;
  }
  if (key == nullptr || *key != '0')
    return false;
  *key = '1';
  return true;
}

}  // namespace

double Test_Inputs(EntryBuffer& Scan) {
  short ErrorFlag = 0;
  short AddFlag = 0;
  short Psign_cnt = 0, Nsign_cnt = 0, Dec_cnt = 0, Exp_cnt = 0;
  double result = 0;
  const char* text = Scan.text;

  for (int i = 0; i < Scan.length; ++i) {
    char c = text[i];
    if (!is_accepted(c))
      ErrorFlag = 1;
    if (c == '+')
      ++Psign_cnt;
    if (c == '-')
      ++Nsign_cnt;
    if (c == '.')
      ++Dec_cnt;
    if (c == 'e' || c == 'E')
      ++Exp_cnt;
  }
  if (!is_decimal_number(text, Scan.length))
    ErrorFlag = 1;

  if (Dec_cnt > 1 || Exp_cnt > 1 || Nsign_cnt + Psign_cnt > 2) {
    ErrorFlag = 1;
    Report_Error(2);
    discard_pending_input();
  }

  bool leading_point = text[0] == '.' || ((text[0] == '+' || text[0] == '-') && text[1] == '.');
  if (leading_point)
    ErrorFlag = 1;
  else if (adjust_zero_digit(Scan, Dec_cnt, Exp_cnt))
    AddFlag = 1;

  if (ErrorFlag == 0) {
    // The text is one decimal number by now, read as strtod reads it in the C
    // locale, which Prismel never changes.  An underflow is accepted as it
    // comes; an overflow comes back as an infinity.
    read_decimal(text, text + Scan.length, result);
    if (std::isinf(result) || result == HUGE || result == -HUGE) {
      result = HUGE;
      Report_Error(3);
      discard_pending_input();
    } else if (AddFlag == 1) {
      result = Nsign_cnt == 1 ? result + 1 : result - 1;
    }
  }

  if (ErrorFlag != 0) {
    result = HUGE;
    Report_Error(2);
    discard_pending_input();
  }
  return result;
}
