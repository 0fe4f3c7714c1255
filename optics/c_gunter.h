#pragma once

#include "optics/dispersion.h"

// The Gunter equation: 1 / (n^2 - 1) = b0 + b1 lambda + b2 / lambda + b3 / lambda^2,
// lambda in nanometres.

// The right-hand side, 1 / (n^2 - 1); the compensator plates' built-in indices
// come from the same form.
double gunter_denominator(double b0, double b1, double b2, double b3, double Lambda);

DispersionIndex gunter_index(double b0, double b1, double b2, double b3, double Lambda);

// Prints the index and the wavelength.
void print_gunter(const DispersionIndex& index, double Lambda);

// Computes the index, prints it with the wavelength and waits for Return; an
// index out of range or undefined is reported instead.
void Calculate_Gunter(double b0, double b1, double b2, double b3, double Lambda);
