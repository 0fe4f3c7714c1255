#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// A uniaxial crystal's indices and the angle Theta (degrees) of the
// extraordinary wave are tied by
//   1 / Epsilon_P^2 = cos^2(Theta) / Epsilon^2 + sin^2(Theta) / Omega^2.
struct UniaxialIndices {
  double Epsilon;
  double Epsilon_P;
  double Omega;
  double Theta;
};

// Solves the relation for the quantity |sought|; the other three come back as
// given.  Errors 21, 22, 23 when Epsilon, Omega or Theta does not exist: an
// index the relation leaves undetermined (Epsilon at a Theta of 90, Omega at
// 0) or outside 1.0 to 3.0 included.
Outcome<UniaxialIndices> Calculate_EEpOT(UniaxialIndices typed, Sought<UniaxialIndices> sought);

// The four quantities, a line each.
ResultLines<UniaxialIndices> eepot_lines();
