#include "commands/printable.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string escaped_byte(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  return text;
}

// The length of the UTF-8 sequence of a printable character that begins
// |text|, or 0: a control byte, a C1 control (U+0080 to U+009F, which some
// terminals obey), a stray or overlong byte, a surrogate, or a sequence cut
// short.
size_t printable_sequence(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80)
    return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                  : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                 : 0;
  if (length == 0 || text.size() < length)
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80)
      return 0;
  }
  unsigned char second = byte(1);
  if ((lead == 0xc2 && second < 0xa0) || (lead == 0xe0 && second < 0xa0) ||
      (lead == 0xed && second >= 0xa0) || (lead == 0xf0 && second < 0x90) ||
      (lead == 0xf4 && second >= 0x90))
    return 0;
  return length;
}

bool is_control_byte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7f;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    size_t length = printable_sequence(text);
    if (length == 0) {
      shown += escaped_byte(static_cast<unsigned char>(text[0]));
      length = 1;
    } else {
      shown.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

bool has_control_bytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_control_byte);
}

std::string without_control_bytes(std::string_view text) {
  std::string shown;
  for (char c : text)
    shown += is_control_byte(c) ? escaped_byte(static_cast<unsigned char>(c)) : std::string(1, c);
  return shown;
}
