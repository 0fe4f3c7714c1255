#include "shell/test_inp.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "optics/decimal.h"
#include "shell/report_e.h"

namespace {

// The kinds of byte the rules of a typed number tell apart.
enum Kind : unsigned char { kDigit, kPlus, kMinus, kPoint, kLetterE, kOther, kKinds };

constexpr std::array<Kind, 256> kinds_of_bytes() {
  std::array<Kind, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[c] = kOther;
  for (int c = '0'; c <= '9'; ++c)
    kinds[c] = kDigit;
  kinds['+'] = kPlus;
  kinds['-'] = kMinus;
  kinds['.'] = kPoint;
  kinds['e'] = kinds['E'] = kLetterE;
  return kinds;
}

constexpr std::array<Kind, 256> kKindOf = kinds_of_bytes();

// What the rules look at in a typed token: how many signs, points, exponent
// letters and other bytes it holds, and whether it is one decimal number
// (texts such as '5-0' or 'e' pass the counts but would convert to nonsense),
// with that number's parts.  A number is read in one pass, and its counts
// follow from its parts; only a token that is none is counted byte by byte.
struct Entry {
  short count[kKinds] = {};
  bool one_number = false;
  DecimalParts parts;
};

Entry scan_entry(const char* text, int length) {
  Entry entry;
  entry.one_number = parse_decimal(text, text + length, entry.parts);
  if (entry.one_number) {
    const DecimalParts& parts = entry.parts;
    entry.count[kMinus] = static_cast<short>(parts.negative + parts.negative_exponent);
    entry.count[kPlus] = static_cast<short>(parts.signs - entry.count[kMinus]);
    entry.count[kPoint] = parts.point;
    entry.count[kLetterE] = parts.exponent_letter;
    return entry;
  }
  for (int i = 0; i < length; ++i)
    ++entry.count[kKindOf[static_cast<unsigned char>(text[i])]];
  return entry;
}

// The value of the number |entry| holds where exactly_valued gives it; false
// where only reading its text does.  When |adjusted|, its digits are first
// made those of the adjusted text.
bool value_of_digits(Entry& entry, bool adjusted, double& value) {
  // The adjusted digit is the units digit, and a 0 made a 1 carries nowhere.
  if (adjusted) {
    uint64_t unit = 1;
    for (int i = 0; i < entry.parts.fraction_digits; ++i)
      unit *= 10;
    entry.parts.significand += unit;
  }
  return exactly_valued(entry.parts, value);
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
  double result = 0;
  const char* text = Scan.text;

  Entry entry = scan_entry(text, Scan.length);
  if (entry.count[kOther] != 0 || !entry.one_number)
    ErrorFlag = 1;
  short Psign_cnt = entry.count[kPlus], Nsign_cnt = entry.count[kMinus];
  short Dec_cnt = entry.count[kPoint], Exp_cnt = entry.count[kLetterE];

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
    if (!value_of_digits(entry, AddFlag == 1, result))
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
