#include "commands/column_unit.h"

#include <vector>

#include "optics/letter_case.h"

namespace {

struct Unit {
  std::string_view name;                    // as the help says it
  std::vector<std::string_view> spellings;  // lower case, without blanks
};

// Each unit the quantities are given in, with the ways a table writes it.
const std::vector<Unit>& units() {
  static const std::vector<Unit> kUnits = {
      {"", {"", "-", "1", "nounit", "none", "dimensionless"}},
      {"nanometres", {"nm", "nanometre", "nanometres", "nanometer", "nanometers"}},
      {"microns",
       {"um", "\xc2\xb5m", "\xce\xbcm", "micron", "microns", "micrometre", "micrometres",
        "micrometer", "micrometers"}},
      {"millimetres", {"mm", "millimetre", "millimetres", "millimeter", "millimeters"}},
      {"degrees", {"deg", "degree", "degrees", "\xc2\xb0"}},
      {"degrees Celsius",
       {"c",
        "\xc2\xb0"
        "c",
        "degc", "celsius", "degreecelsius", "degreescelsius"}},
      {"per degree Celsius",
       {"1/c",
        "1/\xc2\xb0"
        "c",
        "/c",
        "/\xc2\xb0"
        "c",
        "c-1",
        "\xc2\xb0"
        "c-1",
        "c^-1", "perdegreecelsius", "1/k", "k-1", "perkelvin"}},
      {"square microns",
       {"um2", "um^2", "\xc2\xb5m2", "\xc2\xb5m^2", "\xc2\xb5m\xc2\xb2", "um\xc2\xb2",
        "squaremicrons", "microns^2", "micron^2"}},
      {"microns to the fourth",
       {"um4", "um^4", "\xc2\xb5m4", "\xc2\xb5m^4", "micronstothefourth", "microns^4"}},
      {"per nanometre", {"1/nm", "/nm", "nm-1", "nm^-1", "pernanometre", "pernanometer"}},
      {"square nanometres",
       {"nm2", "nm^2", "nm\xc2\xb2", "squarenanometres", "squarenanometers", "nanometres^2"}},
  };
  return kUnits;
}

const Unit* unit_named(std::string_view name) {
  for (const Unit& unit : units()) {
    if (unit.name == name)
      return &unit;
  }
  return nullptr;
}

// |text| in lower case without its blanks: "Square Microns" is squaremicrons.
std::string spelling_of(std::string_view text) {
  std::string spelling;
  for (char c : lower_case(text)) {
    if (c != ' ' && c != '\t' && c != '.')
      spelling += c;
  }
  return spelling;
}

std::string_view trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

NamedColumn split_unit(std::string_view header) {
  std::string_view name = trimmed(header);
  if (name.size() < 2 || (name.back() != ')' && name.back() != ']'))
    return {name, std::nullopt};
  char open = name.back() == ')' ? '(' : '[';
  size_t start = name.rfind(open);
  if (start == std::string_view::npos || start == 0)
    return {name, std::nullopt};
  return {trimmed(name.substr(0, start)), trimmed(name.substr(start + 1, name.size() - start - 2))};
}

std::string_view quantity_unit(const Quantity& quantity) {
  std::string_view help = quantity.help;
  // The remark in parentheses at the end is not the unit.
  if (!help.empty() && help.back() == ')') {
    size_t open = help.rfind(" (");
    if (open != std::string_view::npos)
      help = help.substr(0, open);
  }
  size_t comma = help.rfind(", ");
  if (comma == std::string_view::npos)
    return "";
  std::string_view unit = help.substr(comma + 2);
  return unit_named(unit) != nullptr ? unit : "";
}

std::optional<std::string> unit_problem(const Quantity& quantity, std::string_view written) {
  std::string_view unit = quantity_unit(quantity);
  std::string spelling = spelling_of(written);
  for (std::string_view known : unit_named(unit)->spellings) {
    if (spelling == known)
      return std::nullopt;
  }
  if (spelling == spelling_of(unit))
    return std::nullopt;
  std::string option = "--" + std::string(quantity.option);
  return "the CSV header gives " + std::string(quantity.option) + " in '" + std::string(written) +
         "', but " + option + (unit.empty() ? " has no unit" : " is in " + std::string(unit));
}
