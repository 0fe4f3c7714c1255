#pragma once

// The Cauchy, Gunter and linearized Sellmeier dispersion equations.
void Menu_E();

// The wavelength rule of the Cauchy and Gunter equations, in nanometres
// (error 16 when broken): the ends themselves pass.
bool dispersion_lambda_in_range(double Lambda);

// The wavelength rule of the linearized Sellmeier equation: unlike the other
// two equations, the ends themselves fail here.
bool sellmeier_lambda_in_range(double Lambda);
