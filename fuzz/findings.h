// The checks that the fuzzers and the hostile-input tests share.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace findings {

inline bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool same_word(std::string_view word, std::string_view lower_case) {
  if (word.size() != lower_case.size())
    return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_case[i])
      return false;
  }
  return true;
}

// True if |output| shows a number as printf shows a double that is not
// finite: "nan", "inf" or "infinity", in either case, as a word of its own.
// The "nanometers" of the error texts is a longer word and does not count.
inline bool shows_non_finite_number(std::string_view output) {
  size_t i = 0;
  while (i < output.size()) {
    if (!is_letter(output[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < output.size() && is_letter(output[i]))
      ++i;
    std::string_view word = output.substr(start, i - start);
    if (same_word(word, "nan") || same_word(word, "inf") || same_word(word, "infinity"))
      return true;
  }
  return false;
}

// Reports a broken property and stops, so that the fuzzer keeps the input.
[[noreturn]] inline void report(const char* what, std::string_view output = {}) {
  std::fprintf(stderr, "FINDING: %s\n", what);
  if (!output.empty())
    std::fprintf(stderr, "output:\n%.*s\n", static_cast<int>(output.size()), output.data());
  std::abort();
}

}  // namespace findings
