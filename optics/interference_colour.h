#pragma once

// The interference colour of a plate between polars, computed from its
// spectrum: a plate of retardation R at 45 degrees passes
// T(lambda) = sin^2(pi R / lambda) between crossed polars and cos^2 between
// parallel ones, the same birefringence at every wavelength.  That spectrum
// under the illuminant, seen by the CIE 1931 2-degree observer, scaled so that
// T = 1 has Y = 1, with the illuminant's white adapted to the screen's
// (Bradford), becomes sRGB, clipped to [0, 1].

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "optics/c_retard.h"
#include "optics/colour_names.h"
#include "optics/plate_light.h"
#include "optics/screen_colour.h"

// Each illuminant's name and the light it stands for, the default first.
struct IlluminantName {
  Illuminant illuminant;
  const char* name;   // "D65"
  const char* light;  // "daylight"
};
std::span<const IlluminantName> illuminant_names();

// "D65", "A".
const char* illuminant_name(Illuminant illuminant);

// "d65" or "a", in either case; nothing for any other name.
std::optional<Illuminant> illuminant_from_name(std::string_view name);

struct InterferenceColour {
  double retardation_nm;
  int order;
  std::string name;         // the colour word: "blue", "high-order white"
  double red, green, blue;  // sRGB in [0, 1]
  std::string srgb;         // "#rrggbb"
  bool crossed;
  Illuminant illuminant;
};

// A colour is given for retardations up to kLargestRetardation_nm, the
// plate's own bound.

// For a retardation of 0 nm or more.
InterferenceColour interference_colour(double retardation_nm,
                                       Illuminant illuminant = Illuminant::D65,
                                       bool parallel = false);

// The name with its order, as a microscopist says it: "second-order blue"
// between crossed polars, "blue" between parallel ones, "high-order white"
// beyond the named orders.
std::string described_colour(const InterferenceColour& colour);
