#include "commands/printable.h"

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

// The length of the control that begins |text|: a control byte, or a C1
// control in UTF-8 (U+0080 to U+009F, "\xc2\x9b" is a terminal's CSI); 0
// for anything else.
size_t control_length(std::string_view text) {
  if (is_control_byte(text[0]))
    return 1;
  bool c1 = text.size() > 1 && static_cast<unsigned char>(text[0]) == 0xc2 &&
            static_cast<unsigned char>(text[1]) >= 0x80 &&
            static_cast<unsigned char>(text[1]) <= 0x9f;
  return c1 ? 2 : 0;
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
  for (size_t i = 0; i < text.size(); ++i) {
    if (control_length(text.substr(i)) > 0)
      return true;
  }
  return false;
}

std::string without_control_bytes(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    size_t length = control_length(text);
    for (size_t i = 0; i < length; ++i)
      shown += escaped_byte(static_cast<unsigned char>(text[i]));
    if (length == 0) {
      shown += text[0];
      length = 1;
    }
    text.remove_prefix(length);
  }
  return shown;
}
