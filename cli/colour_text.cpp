#include "cli/colour_text.h"

#include <cctype>

#include "cli/calculation.h"
#include "cli/number.h"
#include "cli/usage.h"

namespace {

// The values in the order of colour_field_names().
std::vector<ResultValue> colour_values(const InterferenceColour& colour) {
  return {colour.retardation_nm, colour.order, described_colour(colour), colour.srgb,
          illuminant_word(colour.illuminant)};
}

}  // namespace

const std::vector<std::string_view>& colour_field_names() {
  static const std::vector<std::string_view> names = {"retardation", "order", "name", "srgb",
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

std::string illuminant_word(Illuminant illuminant) {
  return lower_case(illuminant_name(illuminant));
}

std::vector<std::string> illuminant_words() {
  std::vector<std::string> words;
  for (const IlluminantName& named : illuminant_names())
    words.push_back(illuminant_word(named.illuminant));
  return words;
}

std::vector<std::string> quoted_illuminant_names() {
  std::vector<std::string> names;
  for (const IlluminantName& named : illuminant_names())
    names.push_back("'" + std::string(named.name) + "'");
  return names;
}

std::string illuminant_choices() {
  std::vector<std::string> words = illuminant_words(), choices;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string light = illuminant_names()[i].light;
    choices.push_back(words[i] + " (" + light + (i == 0 ? ", the default)" : ")"));
  }
  return listed(choices);
}

std::string retardation_range() {
  return "0 to " + std::to_string(static_cast<long>(kLargestRetardation_nm)) + " nanometres";
}

std::string retardation_colour_line(const InterferenceColour& colour) {
  return "\tColour         = " + described_colour(colour) + " (" + colour.srgb + ")\n";
}

std::string colour_line(const InterferenceColour& colour) {
  return format_number(colour.retardation_nm) + " nm\torder " + std::to_string(colour.order) +
         "\t" + described_colour(colour) + "\t" + colour.srgb + "\n";
}
