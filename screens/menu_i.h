#pragma once

#include "optics/c_stereo.h"

// The angle between two directions of a stereographic projection.
void Menu_I();

// The screen's rules (error 30 when broken).
bool angle_in_range(double phi1, double rho1, double phi2, double rho2);

// The rules, then the calculation.
Outcome<StereographicAngle> angle_outcome(StereographicAngle fields);
