#pragma once

#include <optional>

#include "optics/outcome.h"
#include "optics/result_line.h"

// Snell's law, ni sin(theta i) = nt sin(theta t), solved for one of its four
// quantities, with the critical angle of the interface.  Angles in degrees.
struct SnellLaw {
  double N_incd;
  double N_tran;
  double Theta_incd;
  double Theta_tran;
  // Computed: only light passing to a lower index has one.
  std::optional<double> Theta_ca = std::nullopt;
};

// Solves for the quantity |sought|; the value given for it is not read.
// Errors 10 to 13 when it cannot be formed, and 7 when a computed index lies
// outside 1.0 to 3.0.
Outcome<SnellLaw> Calculate_Snell(SnellLaw typed, Sought<SnellLaw> sought);

// The four quantities and the critical angle, or that there is none.
ResultLines<SnellLaw> snell_lines();
