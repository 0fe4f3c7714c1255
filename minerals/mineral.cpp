#include "minerals/mineral.h"

#include <algorithm>
#include <cstdio>

#include "optics/decimal.h"

double Range::distance(double value) const {
  if (value < low)
    return low - value;
  if (value > high)
    return value - high;
  return 0;
}

Range index_span(const Mineral& mineral) {
  if (mineral.optic == OpticClass::Isotropic)
    return *mineral.n;
  if (mineral.optic == OpticClass::Uniaxial)
    return {std::min(mineral.n_omega->low, mineral.n_epsilon->low),
            std::max(mineral.n_omega->high, mineral.n_epsilon->high)};
  return {mineral.n_alpha->low,
          std::max({mineral.n_alpha->high, mineral.n_beta->high, mineral.n_gamma->high})};
}

bool allows_word(std::string_view words, std::string_view word) {
  if (words.empty())
    return true;
  while (!words.empty()) {
    size_t slash = words.find('/');
    if (words.substr(0, slash) == word)
      return true;
    if (slash == std::string_view::npos)
      break;
    words.remove_prefix(slash + 1);
  }
  return false;
}

Pleochroism pleochroism_of(const Mineral& mineral) {
  if (mineral.pleochroism == "none")
    return Pleochroism::None;
  if (mineral.pleochroism.rfind("weak", 0) == 0)
    return Pleochroism::Weak;
  return Pleochroism::Plain;
}

std::string_view optic_word(OpticClass optic) {
  switch (optic) {
    case OpticClass::Isotropic:
      return "isotropic";
    case OpticClass::Uniaxial:
      return "uniaxial";
    case OpticClass::Biaxial:
      break;
  }
  return "biaxial";
}

std::string_view sign_word(OpticSign sign) {
  switch (sign) {
    case OpticSign::None:
      return "";
    case OpticSign::Positive:
      return "+";
    case OpticSign::Negative:
      return "-";
    case OpticSign::Either:
      break;
  }
  return "+/-";
}

std::string range_text(const Range& range, int decimals) {
  if (range.low == range.high)
    return fixed_text(range.low, decimals);
  return fixed_text(range.low, decimals) + "-" + fixed_text(range.high, decimals);
}

namespace {

std::string shortest(double value, int decimals) {
  char text[32];
  std::string exact(text, write_shortest(text, text + sizeof text, value));
  size_t point = exact.find('.');
  int given = point == std::string::npos ? 0 : static_cast<int>(exact.size() - point - 1);
  if (given >= decimals || exact.find('e') != std::string::npos)
    return exact;
  return fixed_text(value, decimals);
}

}  // namespace

std::string range_field(const Range& range, int decimals) {
  if (range.low == range.high)
    return shortest(range.low, decimals);
  return shortest(range.low, decimals) + "-" + shortest(range.high, decimals);
}
