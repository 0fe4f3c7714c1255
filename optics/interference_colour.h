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

enum class Illuminant { D65, A };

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
  std::string name;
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

// The name with its order, as a microscopist says it: "second-order blue";
// beyond the named orders, the name alone ("high-order white").
std::string described_colour(const InterferenceColour& colour);

// floor(R / 550) + 1: the orders end at the successive reds of the 550 nm
// sensitive-tint plate.
constexpr double kOrderStep_nm = 550;
int interference_order(double retardation_nm);

// Above the fourth order the colours wash out to a pale pink and green that
// the eye takes as white.
constexpr int kHighestNamedOrder = 4;

// The names of the colours between crossed polars, by retardation.  Each
// range runs from its from_nm up to the next one's; the last ends at
// kHighestNamedOrder x 550 nm, beyond which every colour is "high-order white".
struct ColourNameRange {
  double from_nm;
  const char* name;
};
std::span<const ColourNameRange> colour_name_table();

// The name of the colour between crossed polars at this retardation.
const char* crossed_colour_name(double retardation_nm);

// A plain name for any sRGB colour by its hue and lightness ("black", "grey",
// "white", "red", "orange", "yellow", "green", "blue", "indigo", "violet",
// "pink", "magenta").  Between parallel polars the table of the crossed
// colours does not hold, so their colours are named this way.
const char* plain_colour_name(double red, double green, double blue);

// "#rrggbb" of channels in [0, 1].
std::string srgb_hex(double red, double green, double blue);
