#pragma once

#include "optics/c_ref_li.h"

// The temperature correction of a refractive-index immersion liquid.
void Menu_J();

// The screen's rules (error 32 when broken).  The rate is typed as a positive
// number; every bound is strict.
bool liquid_in_range(double N_oil, double T_bot, double T_room, double dndt_bot);

// The rules, then the calculation.
Outcome<ImmersionLiquid> liquid_outcome(ImmersionLiquid fields);
