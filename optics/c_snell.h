#pragma once

// Snell's law, ni sin(theta i) = nt sin(theta t), solved for one of its four
// quantities, with the critical angle of the interface.
struct SnellSolution {
  short Error_Code;  // 0, or the error (10 to 13) that stops the calculation
  double N_incd;
  double N_tran;
  double Theta_incd;
  double Theta_tran;
  double Theta_ca;  // degrees; 90 when the interface has none
};

// Solves for the quantity that |SNchoice| names ('1' ni, '2' nt, '3' theta i,
// '4' theta t); the value passed for it is not read.  Angles are in degrees.
SnellSolution solve_snell(double N_incd, double N_tran, double Theta_incd, double Theta_tran,
                          char SNchoice);

// Prints the four quantities and the critical angle, or that there is none.
void print_snell(const SnellSolution& s);

// Solves, prints the four quantities and the critical angle and waits for
// Return; or reports why the quantity cannot be formed.
void Calculate_Snell(double N_incd, double N_tran, double Theta_incd, double Theta_tran,
                     char SNchoice);
