#pragma once

// The principal indices Alpha < Beta < Gamma of a biaxial crystal and its
// optic angle 2Vx, related by
//   cos^2(Vx) = Gamma^2 (Beta^2 - Alpha^2) / (Beta^2 (Gamma^2 - Alpha^2)).
struct BiaxialCrystal {
  double Alpha;
  double Beta;
  double Gamma;
  double Two_Vx;
  // 0, or 27 when the Gamma sought would be undefined.
  short Error_Code;
};

// The optic angle about Z, the supplement of 2Vx.
double two_vz(double Two_Vx);

// Solves the relation for the quantity that |Achoice| names ('1' Alpha,
// '2' Beta, '3' Gamma, '4' 2Vx); the other three come back as given.  Any
// other character computes nothing.
BiaxialCrystal solve_abg2v(double Alpha, double Beta, double Gamma, double Two_Vx, char Achoice);

// Prints the four quantities and 2Vz = 180 - 2Vx, a line each.
void print_abg2v(const BiaxialCrystal& crystal);

// Solves, prints the four quantities and 2Vz = 180 - 2Vx, and waits for
// Return; an undefined result is reported instead, and the report's own pause
// takes the place of the closing wait.
void Calculate_ABG2V(double Alpha, double Beta, double Gamma, double Two_Vx, char Achoice);
