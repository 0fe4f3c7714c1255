#pragma once

#include "optics/c_eepot.h"

// Epsilon, Epsilon Prime, Omega and Theta of a uniaxial crystal.
void Menu_F();

// The screen's fields as a pass starts.  2.0 passes every rule, so the
// quantity to be computed, which is never asked, and every field of a pass
// without entries pass the check.
inline constexpr UniaxialIndices kUniaxialStart = {2.0, 2.0, 2.0, 2.0};

// The screen's rules (error 20 when broken).
bool uniaxial_in_range(const UniaxialIndices& fields);

// The rules, then the calculation.
Outcome<UniaxialIndices> uniaxial_outcome(UniaxialIndices fields, Sought<UniaxialIndices> sought);
