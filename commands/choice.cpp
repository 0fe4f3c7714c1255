#include "commands/choice.h"

#include "commands/commands.h"
#include "optics/letter_case.h"

namespace {

// What a sign's word may also be written as.
std::string_view sign_of_mark(std::string_view text) {
  if (text == "+")
    return "positive";
  if (text == "-")
    return "negative";
  return text;
}

}  // namespace

std::optional<std::string_view> chosen_word(std::string_view text,
                                            const std::vector<std::string_view>& words) {
  std::string_view wanted = sign_of_mark(text);
  for (std::string_view word : words) {
    if (same_but_case(wanted, word))
      return word;
  }
  return std::nullopt;
}

std::optional<std::string_view> chosen_word_of_type(std::string_view text, std::string_view type) {
  std::string_view wanted = sign_of_mark(text);
  for (size_t start = 0;;) {
    size_t bar = type.find('|', start);
    std::string_view word = type.substr(start, bar - start);
    if (same_but_case(wanted, word))
      return word;
    if (bar == std::string_view::npos)
      return std::nullopt;
    start = bar + 1;
  }
}

std::vector<std::string_view> choice_words(std::string_view type) {
  std::vector<std::string_view> words;
  for (size_t start = 0;;) {
    size_t bar = type.find('|', start);
    words.push_back(type.substr(start, bar - start));
    if (bar == std::string_view::npos)
      return words;
    start = bar + 1;
  }
}

std::string not_a_choice(std::string_view option, std::string_view text,
                         const std::vector<std::string_view>& words) {
  return std::string(option) + ": '" + std::string(text) + "' is not one of " +
         listed({words.begin(), words.end()});
}
