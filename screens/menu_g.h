#pragma once

#include "optics/c_ref_in.h"

// The index of a random direction in a biaxial crystal, or one of its
// principal indices from the index of a direction.
void Menu_G();

// The screen's fields as a pass starts.  Three angles of 54.73 degrees lie
// close enough to the diagonal to pass the direction rule, so a pass without
// entries reports nothing.
inline constexpr SectionIndices kSectionStart = {1.5, 2.0, 2.5, 2.0, 54.73, 54.73, 54.73};

// The index to be computed is not asked; it gets a value that lets the order
// rules pass whenever the typed indices allow it.
void assume_sought_index(SectionIndices& fields, Sought<SectionIndices> sought);

// The rule of a direction given by its angles to X, Y and Z, degrees: each
// 0 to 90, their squared cosines adding up to 1 within 0.001.
bool direction_in_range(double Theta_x, double Theta_y, double Theta_z);

// The screen's rules (error 24 when broken).
bool section_in_range(const SectionIndices& fields);

// The provisional value, the rules, then the calculation.
Outcome<SectionIndices> section_outcome(SectionIndices fields, Sought<SectionIndices> sought);
