// Letters in lower case by ASCII alone.  The C library's tolower follows the
// locale the program has set, and a Turkish one leaves 'I' as it is, so
// "UNIAXIAL" would not be "uniaxial" there.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

constexpr char lower_letter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = lower_letter(c);
  return lower;
}

// |a| and |b| the same but for the case of their letters.
inline bool same_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lower_letter(x) == lower_letter(y);
         });
}
