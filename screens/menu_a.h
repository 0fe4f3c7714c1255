#pragma once

#include "optics/c_abg2v.h"

// Alpha, Beta, Gamma and 2V of a biaxial crystal.
void Menu_A();

// The screen's fields as a pass starts.  1.01 and 2.99 stand in for an index
// that is not typed: they keep the ordering rules meaningful for the index
// being computed.
inline constexpr BiaxialCrystal kIndicesStart = {1.01, 2.0, 2.99, 2.0};

// Gives the quantity |sought| the value it meets the rules with: a
// provisional Beta between Alpha and Gamma, so that the ordering rules ask no
// more than Alpha < Gamma.  The other quantities keep their starting values.
void assume_sought_index(BiaxialCrystal& fields, Sought<BiaxialCrystal> sought);

// The screen's rules, 2Vz = 180 - 2Vx included (error 4 when broken).
bool indices_in_range(const BiaxialCrystal& fields);

// What the screen does with its fields: the provisional value, the rules,
// then the calculation.
Outcome<BiaxialCrystal> indices_outcome(BiaxialCrystal fields, Sought<BiaxialCrystal> sought);
