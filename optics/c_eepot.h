#pragma once

// A uniaxial crystal's indices and the angle Theta (degrees) of the
// extraordinary wave are tied by
//   1 / Epsilon_P^2 = cos^2(Theta) / Epsilon^2 + sin^2(Theta) / Omega^2.
struct UniaxialIndices {
  double Epsilon;
  double Epsilon_P;
  double Omega;
  double Theta;
  short Error_Code;  // 0, or 21, 22, 23 when the quantity asked for does not exist
};

// Solves the relation for the quantity that |Fchoice| names ('1' Epsilon,
// '2' Epsilon Prime, '3' Omega, '4' Theta); the other three come back as given.
UniaxialIndices solve_eepot(double Epsilon, double Epsilon_P, double Omega, double Theta,
                            char Fchoice);

// Prints the four quantities, a line each.
void print_eepot(const UniaxialIndices& crystal);

// Solves, prints the four quantities and waits for Return; a quantity that
// does not exist is reported instead.
void Calculate_EEpOT(double Epsilon, double Epsilon_P, double Omega, double Theta, char Fchoice);
