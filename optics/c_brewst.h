#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

struct BrewsterAngle {
  double N_incd;
  double N_tran;
  double Theta_Brewster = 0;  // degrees; computed
};

// Brewster's angle in degrees: the angle of incidence whose tangent is nt / ni.
double brewster_angle(double N_incd, double N_tran);

// The angle of the interface; it always exists.
Outcome<BrewsterAngle> Calculate_Brewster(BrewsterAngle typed);

// The two indices and Brewster's angle, a line each.
ResultLines<BrewsterAngle> brewster_lines();
