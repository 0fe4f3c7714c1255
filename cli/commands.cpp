#include "cli/commands.h"

std::string quantity_key(std::string_view option) {
  std::string key(option);
  for (char& c : key) {
    if (c == '-')
      c = '_';
  }
  return key;
}
