#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// The principal indices Alpha < Beta < Gamma of a biaxial crystal and its
// optic angle 2Vx, related by
//   cos^2(Vx) = Gamma^2 (Beta^2 - Alpha^2) / (Beta^2 (Gamma^2 - Alpha^2)).
struct BiaxialCrystal {
  double Alpha;
  double Beta;
  double Gamma;
  double Two_Vx;
  double Two_Vz = 0;  // the optic angle about Z, 180 - 2Vx; computed
};

// The optic angle about Z, the supplement of 2Vx.
double two_vz(double Two_Vx);

// Solves the relation for the quantity |sought| (Alpha, Beta, Gamma or
// Two_Vx); the other three come back as given, with 2Vz.  A computed index
// outside 1.0 to 3.0, or a Gamma the relation leaves without a value, is an
// error: 25 Alpha, 26 Beta, 27 Gamma.
Outcome<BiaxialCrystal> Calculate_ABG2V(BiaxialCrystal typed, Sought<BiaxialCrystal> sought);

// The four quantities and 2Vz, a line each.
ResultLines<BiaxialCrystal> abg2v_lines();
