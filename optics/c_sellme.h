#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// The linearized Sellmeier equation: 1 / (n^2 - 1) = a0 + a1 / lambda^2,
// lambda in nanometres.
struct SellmeierEquation {
  double a0;
  double a1;
  double Lambda;  // nanometres
  double n = 0;   // computed
};

// The index; error 17 out of range, 18 undefined.
Outcome<SellmeierEquation> Calculate_Sellmeier(SellmeierEquation typed);

// The index and the wavelength.
ResultLines<SellmeierEquation> sellmeier_lines();
