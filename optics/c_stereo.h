#pragma once

#include <optional>

// The cosine of the angle between two directions of a stereographic
// projection, each an azimuth phi and an angle rho from the pole in degrees:
// the scalar product of the unit vectors
// (sin(rho) cos(phi), sin(rho) sin(phi), cos(rho)), as computed.
double stereographic_cosine(double phi1, double rho1, double phi2, double rho2);

// The angle in degrees whose cosine is |Temp1|.  A cosine that rounding has
// carried past 1 or -1 by no more than 1e-12 is taken as 1 or -1; one further
// outside has no angle.
std::optional<double> angle_of_cosine(double Temp1);

// Prints the angle between the two directions.
void print_stereographic(double Theta);

// Prints the angle between the two directions and waits for Return, or reports
// error 31 when it is undefined.
void Calculate_Stereographic(double phi1, double rho1, double phi2, double rho2);
