#pragma once

#include "optics/c_brewst.h"
#include "optics/c_fresne.h"

// Snell's, Brewster's and Fresnel's laws.
void Menu_D();

// Brewster's law's rules (error 8 when broken).  Equal indices pass,
// although the printed rule reads "ni < nt".
bool brewster_in_range(double N_incd, double N_tran);

// The rules, then Brewster's angle.
Outcome<BrewsterAngle> brewster_outcome(BrewsterAngle fields);

// Fresnel's law's rules (error 9 when broken).  The product of the indices is
// held to the rule, not each index.
bool fresnel_in_range(double N_incd, double N_tran, double Theta_incd, double Alpha);

// The rules, then Fresnel's coefficients.
Outcome<FresnelReflection> fresnel_outcome(FresnelReflection fields);
