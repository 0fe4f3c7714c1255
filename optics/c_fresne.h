#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// Fresnel's amplitude reflection coefficients at a plane interface and the
// reflectance of a beam split between the two components by alpha.
struct FresnelReflection {
  double N_incd;
  double N_tran;
  double Theta_incd;  // degrees
  double Alpha;       // degrees: cos(Alpha) weights rp and sin(Alpha) weights rs
  // Computed:
  double Theta_tran = 0;  // angle of refraction, degrees
  double Rp = 0;          // parallel to the plane of incidence
  double Rs = 0;          // perpendicular to it
  double L = 0;           // reflectance in percent
};

// The coefficients and the reflectance; or error 13 when the light is
// totally reflected, or 14 and/or 15 (both reported, in that order) when rp or
// rs is undefined.
Outcome<FresnelReflection> Calculate_Fresnel(FresnelReflection typed);

// rp, rs and the reflectance, a line each.
ResultLines<FresnelReflection> fresnel_lines();
