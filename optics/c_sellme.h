#pragma once

#include "optics/dispersion.h"

// The linearized Sellmeier equation: 1 / (n^2 - 1) = a0 + a1 / lambda^2,
// lambda in nanometres.
DispersionIndex sellmeier_index(double a0, double a1, double Lambda);

// Prints the index and the wavelength.
void print_sellmeier(const DispersionIndex& index, double Lambda);

// Computes the index, prints it with the wavelength and waits for Return; an
// index out of range or undefined is reported instead.
void Calculate_Sellmeier(double a0, double a1, double Lambda);
