#pragma once

#include "optics/dispersion.h"

// The Cauchy equation: n = C1 + C2 / lambda^2 + C3 / lambda^4, lambda in microns.
// The index at |Lambda| nanometres, which the equation takes in microns.
DispersionIndex cauchy_index(double C1, double C2, double C3, double Lambda);

// Prints the index and the wavelength (given in nanometres) in microns.
void print_cauchy(const DispersionIndex& index, double Lambda);

// Computes the index, prints it with the wavelength in microns and waits for
// Return; an index out of range or undefined is reported instead.
void Calculate_Cauchy(double C1, double C2, double C3, double Lambda);
