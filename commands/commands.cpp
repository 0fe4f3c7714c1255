#include "commands/commands.h"

#include <algorithm>

std::string quantity_key(std::string_view option) {
  static const char* const kDigits[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
  std::string key(option);
  for (char& c : key) {
    if (c == '-')
      c = '_';
  }
  if (!key.empty() && key[0] >= '0' && key[0] <= '9')
    key = kDigits[key[0] - '0'] + ("_" + key.substr(1));
  return key;
}

std::string option_names(std::string_view option) {
  std::string names = "--" + std::string(option);
  std::string dashed_key = quantity_key(option);
  std::replace(dashed_key.begin(), dashed_key.end(), '_', '-');
  if (dashed_key != option)
    names += ",--" + dashed_key;
  // Every option of a colour answers to its American spelling too, as the
  // colour command answers to "color".
  size_t colour = option.find("colour");
  if (colour != std::string_view::npos)
    names += ",--" + std::string(option.substr(0, colour)) + "color" +
             std::string(option.substr(colour + 6));
  return names;
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}
