#pragma once

// Retardation (nm) = birefringence x thickness (microns) x 1000.
struct PlateRetardation {
  double Retdn;
  double Biref;
  double Thick;
};

// Solves the relation for the quantity that |Cchoice| names ('1' retardation,
// '2' birefringence, '3' thickness); the other two come back as given.
PlateRetardation solve_retardation(double Retdn, double Biref, double Thick, char Cchoice);

// Whether a computed quotient ran past the largest double (error 3).
bool retardation_overflowed(const PlateRetardation& plate);

// Prints the three quantities, a line each.
void print_retardation(const PlateRetardation& plate);

// Solves, prints the three quantities and waits for Return.
void Calculate_Retardation(double Retdn, double Biref, double Thick, char Cchoice);
