#pragma once

// The retardation of a tilted Berek or Ehringhaus compensator plate of quartz,
// calcite or MAG.

// The ordinary and extraordinary indices of a plate material.
struct PlateIndices {
  double Omega;
  double Epsilon;
};

// The indices of the material |Mchoice| ('1' quartz, '2' calcite, '3' MAG) at
// |Lambda| nanometres, from 1 / (n^2 - 1) = k1 + k2 L + k3 / L + k4 / L^2.
// Any other character gives indices of 0.
PlateIndices plate_indices(double Lambda, char Mchoice);

struct CompensatorRetardation {
  double Delta;      // nanometres
  short Error_Code;  // 0, or 19 when a square root would have a negative argument
};

// The retardation of a plate |Thick| millimetres thick, at |Lambda| nanometres
// and tilted by |T_angle| degrees, for the type |Bchoice| ('1' Berek,
// '2' Ehringhaus) and the material |Mchoice|.  Defined for those characters
// only.
CompensatorRetardation compensator_retardation(double Thick, double Lambda, double T_angle,
                                               char Bchoice, char Mchoice);

// Whether the pair lacks a reference table, so that the results are to be
// checked against the compensator's manual.
bool lacks_reference_table(char Bchoice, char Mchoice);

// Prints the retardation at |Lambda| and, for a pair without reference
// tables, the notice to check the manual.
void print_compensator(const CompensatorRetardation& plate, double Lambda, char Bchoice,
                       char Mchoice);

// Computes, prints the retardation (and for a pair without reference tables the
// notice to check the manual), and waits for Return.  An undefined retardation
// is reported instead, and the report's own pause takes the place of the wait.
// Any other type or material prints nothing.
void Calculate_Compensator(double Thick, double Lambda, double T_angle, char Bchoice, char Mchoice);
