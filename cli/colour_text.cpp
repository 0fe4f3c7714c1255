#include "cli/colour_text.h"

#include "cli/number.h"

namespace {

// The values in the order of colour_field_names().
std::vector<ResultValue> colour_values(const InterferenceColour& colour) {
  return {colour.retardation_nm, colour.order, described_colour(colour), colour.srgb,
          std::string(illuminant_name(colour.illuminant))};
}

}  // namespace

const std::vector<std::string_view>& colour_field_names() {
  static const std::vector<std::string_view> names = {"retardation_nm", "order", "name", "srgb",
                                                      "illuminant"};
  return names;
}

std::vector<std::pair<std::string, ResultValue>> colour_fields(const InterferenceColour& colour) {
  std::vector<ResultValue> values = colour_values(colour);
  std::vector<std::pair<std::string, ResultValue>> fields;
  for (size_t i = 0; i < values.size(); ++i)
    fields.emplace_back(colour_field_names()[i], values[i]);
  return fields;
}

std::vector<std::string_view> described_field_names() {
  return {colour_field_names().begin() + 1, colour_field_names().end()};
}

std::vector<ResultValue> described_fields(const InterferenceColour& colour) {
  std::vector<ResultValue> values = colour_values(colour);
  values.erase(values.begin());
  return values;
}

std::string retardation_colour_line(const InterferenceColour& colour) {
  return "\tColour         = " + described_colour(colour) + " (" + colour.srgb + ")\n";
}

std::string colour_line(const InterferenceColour& colour) {
  return format_number(colour.retardation_nm) + " nm\torder " + std::to_string(colour.order) +
         "\t" + described_colour(colour) + "\t" + colour.srgb + "\n";
}
