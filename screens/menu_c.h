#pragma once

#include "optics/c_retard.h"

// Retardation, birefringence and thickness of a plate.
void Menu_C();

// The screen's fields as a pass starts: the quantity being computed is not
// asked and keeps its 1.0, which passes the rules.
inline constexpr PlateRetardation kRetardationStart = {1.0, 1.0, 1.0};

// The plate's rules (error 6 when broken).
bool retardation_in_range(const PlateRetardation& fields);

// The rules, then the calculation.
Outcome<PlateRetardation> retardation_outcome(PlateRetardation fields,
                                              Sought<PlateRetardation> sought);
