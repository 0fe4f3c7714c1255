#pragma once

// CIELAB of a screen colour and the CIEDE2000 difference between two: what
// the names of the interference colours and the search by colour stand on.

#include "optics/screen_colour.h"

struct Lab {
  double lightness, a, b;  // L*, a*, b*
  double chroma() const;   // C*ab
  double hue() const;      // h_ab, degrees in [0, 360)
};

// The sRGB colour in CIE XYZ, relative to the screen's D65 white (whose Y
// is 1), as sRGB's own matrix gives it.
Tristimulus xyz_of_srgb(Srgb colour);

// The sRGB colour in CIELAB, relative to the screen's D65 white.
Lab lab_of_srgb(Srgb colour);

// The CIEDE2000 colour difference, with kL = kC = kH = 1.
double ciede2000(const Lab& first, const Lab& second);
