#pragma once

// Snell's law: ni, nt, theta i or theta t from the other three.  Q returns to
// the interface laws screen.
void Menu_Snell();

// The screen's fields as a pass starts: the quantity to be computed is not
// asked, so its starting value must pass the rules.
struct SnellFields {
  double N_incd = 2.0;
  double N_tran = 2.0;
  double Theta_incd = 1.0;
  double Theta_tran = 1.0;
};

// Snell's law's rules (error 7 when broken).
bool snell_in_range(const SnellFields& fields);
