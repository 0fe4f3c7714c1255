#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// The Gunter equation: 1 / (n^2 - 1) = b0 + b1 lambda + b2 / lambda + b3 / lambda^2,
// lambda in nanometres.
struct GunterEquation {
  double b0;
  double b1;
  double b2;
  double b3;
  double Lambda;  // nanometres
  double n = 0;   // computed
};

// The right-hand side, 1 / (n^2 - 1); the compensator plates' built-in indices
// come from the same form.
double gunter_denominator(double b0, double b1, double b2, double b3, double Lambda);

// The index; error 17 out of range, 18 undefined.
Outcome<GunterEquation> Calculate_Gunter(GunterEquation typed);

// The index and the wavelength.
ResultLines<GunterEquation> gunter_lines();
