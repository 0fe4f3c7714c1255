#include "optics/interference_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "optics/letter_case.h"

std::span<const IlluminantName> illuminant_names() {
  static constexpr IlluminantName kNames[] = {{Illuminant::D65, "D65", "daylight"},
                                              {Illuminant::A, "A", "a tungsten-halogen lamp"}};
  return kNames;
}

const char* illuminant_name(Illuminant illuminant) {
  for (const IlluminantName& named : illuminant_names()) {
    if (named.illuminant == illuminant)
      return named.name;
  }
  return "";
}

std::string described_colour(const InterferenceColour& colour) {
  return name_with_order(colour.name.c_str(), colour.retardation_nm, !colour.crossed);
}

std::optional<Illuminant> illuminant_from_name(std::string_view name) {
  for (const IlluminantName& named : illuminant_names()) {
    std::string_view wanted = named.name;
    if (same_but_case(name, wanted))
      return named.illuminant;
  }
  return std::nullopt;
}

InterferenceColour interference_colour(double retardation_nm, Illuminant illuminant,
                                       bool parallel) {
  Srgb srgb = plate_srgb(retardation_nm, illuminant, parallel);
  InterferenceColour colour;
  colour.retardation_nm = retardation_nm;
  colour.order = interference_order(retardation_nm);
  colour.red = srgb.red;
  colour.green = srgb.green;
  colour.blue = srgb.blue;
  colour.srgb = srgb_hex(colour.red, colour.green, colour.blue);
  colour.name = colour_word(retardation_nm, illuminant, parallel);
  colour.crossed = !parallel;
  colour.illuminant = illuminant;
  return colour;
}
