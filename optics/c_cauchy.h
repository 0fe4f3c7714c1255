#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// The Cauchy equation: n = C1 + C2 / lambda^2 + C3 / lambda^4, lambda in microns.
struct CauchyEquation {
  double C1;
  double C2;
  double C3;
  double Lambda;  // nanometres
  // Computed:
  double n = 0;
  double Lambda_microns = 0;  // the wavelength as the equation takes it
};

// The index at |Lambda| nanometres; error 17 out of range, 18 undefined.
Outcome<CauchyEquation> Calculate_Cauchy(CauchyEquation typed);

// The index and the wavelength in microns.
ResultLines<CauchyEquation> cauchy_lines();
