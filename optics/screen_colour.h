#pragma once

// The screen's colour of a plate between polars, computed from its spectrum
// (optics/plate_light): the light under the illuminant, seen by the CIE 1931
// 2-degree observer, scaled so that T = 1 has Y = 1, with the illuminant's
// white adapted to the screen's (Bradford), becomes sRGB, clipped to [0, 1].

#include <string>

#include "optics/plate_light.h"

struct Srgb {
  double red, green, blue;  // in [0, 1]
};

// The screen's colour of |light| seen under an illuminant whose own light is
// |white|: scaled so that |white| has Y = 1, adapted to the screen's white.
Srgb srgb_of_light(Tristimulus light, Tristimulus white);

// The screen's colour of |light| under |illuminant|, as every plate's colour
// is made: scaled so that the illuminant's own light has Y = 1.
Srgb light_srgb(Tristimulus light, Illuminant illuminant);

// The colour of a plate between polars, of the same retardation at every
// wavelength or of R(lambda).
Srgb plate_srgb(double retardation_nm, Illuminant illuminant, bool parallel);
Srgb plate_srgb(const RetardationSpectrum& retardation, Illuminant illuminant, bool parallel);

// "#rrggbb" of channels in [0, 1].
std::string srgb_hex(double red, double green, double blue);
