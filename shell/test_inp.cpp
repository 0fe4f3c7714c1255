#include "shell/test_inp.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "shell/decimal.h"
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

// Where a text stands in the form of one decimal number: an optional sign,
// digits with at most one point and at least one digit, then optionally an
// exponent letter with an optional sign and at least one digit.  Texts such
// as '5-0' or 'e' pass the character counts but would convert to nonsense.
enum Part : unsigned char {
  kStart,
  kSigned,
  kWhole,
  kBarePoint,
  kFraction,
  kLetter,
  kExponentSign,
  kExponent,
  kBroken,
  kParts
};

// The part after each kind of byte: digit, '+', '-', '.', 'e', other.
constexpr Part kNextPart[kParts][kKinds] = {
    /* kStart        */ {kWhole, kSigned, kSigned, kBarePoint, kBroken, kBroken},
    /* kSigned       */ {kWhole, kBroken, kBroken, kBarePoint, kBroken, kBroken},
    /* kWhole        */ {kWhole, kBroken, kBroken, kFraction, kLetter, kBroken},
    /* kBarePoint    */ {kFraction, kBroken, kBroken, kBroken, kBroken, kBroken},
    /* kFraction     */ {kFraction, kBroken, kBroken, kBroken, kLetter, kBroken},
    /* kLetter       */ {kExponent, kExponentSign, kExponentSign, kBroken, kBroken, kBroken},
    /* kExponentSign */ {kExponent, kBroken, kBroken, kBroken, kBroken, kBroken},
    /* kExponent     */ {kExponent, kBroken, kBroken, kBroken, kBroken, kBroken},
    /* kBroken       */ {kBroken, kBroken, kBroken, kBroken, kBroken, kBroken},
};

// What the rules look at in a typed token, found in one pass over its
// bytes: how many of each kind but digits it holds and whether it is one
// number; and, gathered in the same pass for decimal_exactly, its digits as
// one whole number, how many of them follow the point, its sign and its
// exponent.
struct Entry {
  short count[kKinds] = {};
  bool one_number = false;
  bool negative = false;
  uint64_t significand = 0;
  int digits = 0;
  int fraction_digits = 0;
  bool negative_exponent = false;
  int exponent = 0;
  int exponent_digits = 0;
};

Entry scan_entry(const char* text, int length) {
  Entry entry;
  Part part = kStart;
  for (int i = 0; i < length; ++i) {
    Kind kind = kKindOf[static_cast<unsigned char>(text[i])];
    Part before = part;
    part = kNextPart[part][kind];
    if (kind != kDigit) {
      ++entry.count[kind];
      if (kind == kMinus)
        (before == kStart ? entry.negative : entry.negative_exponent) = true;
    } else if (part == kExponent) {
      // Only an exponent of up to four digits is asked about.
      if (++entry.exponent_digits <= 4)
        entry.exponent = entry.exponent * 10 + (text[i] - '0');
    } else {
      // Past 19 digits the sum may wrap; decimal_exactly is not asked then.
      entry.significand = entry.significand * 10 + static_cast<uint64_t>(text[i] - '0');
      ++entry.digits;
      entry.fraction_digits += part == kFraction;
    }
  }
  entry.one_number = part == kWhole || part == kFraction || part == kExponent;
  return entry;
}

// The value of a number |entry| holds (its zero digit made a one when
// |adjusted|) where decimal_exactly gives it; false where only reading its
// text does.
bool value_of_digits(const Entry& entry, bool adjusted, double& value) {
  if (entry.digits > 19 || entry.exponent_digits > 4)
    return false;
  uint64_t significand = entry.significand;
  // The adjusted digit is the units digit, and a 0 made a 1 carries nowhere.
  if (adjusted) {
    uint64_t unit = 1;
    for (int i = 0; i < entry.fraction_digits; ++i)
      unit *= 10;
    significand += unit;
  }
  int exponent = entry.negative_exponent ? -entry.exponent : entry.exponent;
  return decimal_exactly(significand, exponent - entry.fraction_digits, entry.negative, value);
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
