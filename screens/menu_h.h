#pragma once

#include "optics/c_kamb.h"

// 2V by Kamb's method, with the kind of interference figure.
void Menu_H();

// The screen's rules (error 28 when broken).
bool kamb_in_range(double NA, double Beta, double SR);

// The rules, then the calculation.
Outcome<KambMethod> kamb_outcome(KambMethod fields);
