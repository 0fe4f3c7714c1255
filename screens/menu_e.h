#pragma once

#include "optics/c_cauchy.h"
#include "optics/c_gunter.h"
#include "optics/c_sellme.h"

// The Cauchy, Gunter and linearized Sellmeier dispersion equations.
void Menu_E();

// The wavelength rule of the Cauchy and Gunter equations, in nanometres
// (error 16 when broken): the ends themselves pass.
bool dispersion_lambda_in_range(double Lambda);

// The wavelength rule of the linearized Sellmeier equation: unlike the other
// two equations, the ends themselves fail here.
bool sellmeier_lambda_in_range(double Lambda);

// Each equation's rule, then the equation.
Outcome<CauchyEquation> cauchy_outcome(CauchyEquation fields);
Outcome<GunterEquation> gunter_outcome(GunterEquation fields);
Outcome<SellmeierEquation> sellmeier_outcome(SellmeierEquation fields);
