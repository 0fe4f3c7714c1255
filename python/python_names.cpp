#include "python/python_names.h"

#include <algorithm>
#include <iterator>

#include "commands/commands.h"

namespace {

bool is_python_keyword(std::string_view word) {
  static const std::string_view kReserved[] = {
      "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
      "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
      "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
      "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};
  return std::find(std::begin(kReserved), std::end(kReserved), word) != std::end(kReserved);
}

}  // namespace

std::string keyword_name(std::string_view option) {
  std::string key = quantity_key(option);
  if (is_python_keyword(key))
    key += "_";
  return key;
}
