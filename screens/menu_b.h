#pragma once

#include "optics/c_compen.h"

// Retardation of a Berek or Ehringhaus compensator plate.
void Menu_B();

// The plate's rules (error 5 when broken).  Lambda excludes both ends,
// although the rule that error 5 prints reads "<=" on both sides.
bool compensator_in_range(double Thick, double Lambda, double T_angle);

// The rules, then the calculation.
Outcome<CompensatorPlate> compensator_outcome(CompensatorPlate plate);
