#pragma once

// Epsilon, Epsilon Prime, Omega and Theta of a uniaxial crystal.
void Menu_F();

// The screen's fields as a pass starts.  2.0 passes every rule, so the
// quantity to be computed, which is never asked, and every field of a pass
// without entries pass the check.
struct UniaxialFields {
  double Epsilon = 2.0;
  double Epsilon_P = 2.0;
  double Omega = 2.0;
  double Theta = 2.0;
};

// The screen's rules (error 20 when broken).
bool uniaxial_in_range(const UniaxialFields& fields);
