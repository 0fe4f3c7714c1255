#include "optics/formatted.h"

#include <cstdio>

#include "optics/c_locale.h"

std::optional<std::string_view> vformat_in(std::span<char> room, std::string& spill,
                                           const char* format, va_list arguments) {
  // The C locale's bytes: "80.000", never "80,000".
  CLocaleScope c_locale;
  va_list again;
  va_copy(again, arguments);
  int length = std::vsnprintf(room.data(), room.size(), format, arguments);
  std::optional<std::string_view> text;
  if (length >= 0 && static_cast<size_t>(length) < room.size()) {
    text = std::string_view(room.data(), static_cast<size_t>(length));
  } else if (length >= 0) {
    // vsnprintf wants room for a terminating zero as well.
    spill.assign(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(spill.data(), spill.size(), format, again);
    spill.pop_back();
    text = spill;
  }
  va_end(again);
  return text;
}

std::optional<std::string_view> format_in(std::span<char> room, std::string& spill,
                                          const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::optional<std::string_view> text = vformat_in(room, spill, format, arguments);
  va_end(arguments);
  return text;
}

std::string formatted(const char* format, ...) {
  std::string spill;
  va_list arguments;
  va_start(arguments, format);
  // No room of its own: the text always lands in |spill|.
  std::optional<std::string_view> text = vformat_in({}, spill, format, arguments);
  va_end(arguments);
  if (!text)
    return {};
  return spill;
}
