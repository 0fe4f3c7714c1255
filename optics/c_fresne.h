#pragma once

#include <vector>

// Fresnel's amplitude reflection coefficients at a plane interface and the
// reflectance of a beam split between the two components by alpha.
struct FresnelReflection {
  std::vector<short> Errors;  // in the order they are reported: 13 alone, or 14 and/or 15
  double Theta_tran;          // angle of refraction, degrees
  double Rp;                  // parallel to the plane of incidence
  double Rs;                  // perpendicular to it
  double L;                   // reflectance in percent
};

// Light from index |N_incd| meets index |N_tran| at |Theta_incd| degrees;
// cos(Alpha) weights rp and sin(Alpha) weights rs.  The results are set only
// when there are no errors.
FresnelReflection fresnel_reflection(double N_incd, double N_tran, double Theta_incd, double Alpha);

// Prints rp, rs and the reflectance, a line each.
void print_fresnel(const FresnelReflection& r);

// Prints rp, rs and the reflectance and waits for Return; or reports why
// they are undefined.
void Calculate_Fresnel(double N_incd, double N_tran, double Theta_incd, double Alpha);
