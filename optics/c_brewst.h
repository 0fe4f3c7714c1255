#pragma once

// Brewster's angle in degrees: the angle of incidence whose tangent is nt / ni.
double brewster_angle(double N_incd, double N_tran);

// Prints the two indices and Brewster's angle, a line each.
void print_brewster(double N_incd, double N_tran, double Theta_Brewster);

// Prints the two indices and Brewster's angle and waits for Return.
void Calculate_Brewster(double N_incd, double N_tran);
