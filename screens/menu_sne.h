#pragma once

#include "optics/c_snell.h"

// Snell's law: ni, nt, theta i or theta t from the other three.  Q returns to
// the interface laws screen.
void Menu_Snell();

// The screen's fields as a pass starts: the quantity to be computed is not
// asked, so its starting value must pass the rules.
inline constexpr SnellLaw kSnellStart = {2.0, 2.0, 1.0, 1.0};

// Snell's law's rules (error 7 when broken).
bool snell_in_range(const SnellLaw& fields);

// The rules, then the calculation.
Outcome<SnellLaw> snell_outcome(SnellLaw fields, Sought<SnellLaw> sought);
