#pragma once

#include <optional>

#include "optics/outcome.h"
#include "optics/result_line.h"

// Two directions of a stereographic projection, each an azimuth phi and an
// angle rho from the pole, in degrees, and the angle between them.
struct StereographicAngle {
  double phi1;
  double rho1;
  double phi2;
  double rho2;
  double Theta = 0;  // degrees; computed
};

// The cosine of the angle between the two directions: the scalar product of
// the unit vectors (sin(rho) cos(phi), sin(rho) sin(phi), cos(rho)), as
// computed.
double stereographic_cosine(double phi1, double rho1, double phi2, double rho2);

// The angle in degrees whose cosine is |Temp1|.  A cosine that rounding has
// carried past 1 or -1 by no more than 1e-12 is taken as 1 or -1; one further
// outside has no angle.
std::optional<double> angle_of_cosine(double Temp1);

// The angle between the two directions, or error 31 when it is undefined.
Outcome<StereographicAngle> Calculate_Stereographic(StereographicAngle typed);

// The angle between the two directions.
ResultLines<StereographicAngle> stereographic_lines();
