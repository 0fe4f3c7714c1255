#pragma once

// The light a plate passes between polars, as the CIE 1931 2-degree observer
// sees it: the integral over 380-780 nm of the plate's transmission times
// the illuminant's power and the observer's colour-matching functions, the
// tables taken as linear between their 10 nm rows.
//
// The integral is taken over the wavenumber s = 1 / lambda, in which the
// phase of a constant retardation R, pi R s, is linear.  On each of a few
// hundred equal steps of s the rest of the integrand is linear too, and the
// transmission's average over the step is exact, so the fringes are resolved
// at any retardation: far beyond the visible orders they average to a half.

enum class Illuminant { D65, A };

struct Tristimulus {
  double x, y, z;
};

// A plate's retardation at each wavelength lambda (nm):
// r0 + r2 / lambda^2 + r4 / lambda^4 nanometres.  A birefringence that is the
// same at every wavelength has r2 = r4 = 0.
struct SpectralRetardation {
  double r0, r2, r4;
  double at(double wavelength_nm) const;
};

// The tristimulus of the illuminant's own light (a transmission of 1).
Tristimulus illuminant_white(Illuminant illuminant);

// The tristimulus of the light through the plate at 45 degrees: it passes
// sin^2(pi R(lambda) / lambda) between crossed polars, cos^2 between parallel
// ones.
Tristimulus plate_light(const SpectralRetardation& plate, Illuminant illuminant, bool parallel);
