#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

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

struct CompensatorPlate {
  double Thick;      // millimetres
  double Lambda;     // nanometres
  double T_angle;    // degrees
  char Bchoice;      // '1' Berek, '2' Ehringhaus
  char Mchoice;      // '1' quartz, '2' calcite, '3' MAG
  double Delta = 0;  // the retardation, nanometres; computed
};

// The retardation of the plate, or error 19 when a square root of the tilt
// formula would have a negative argument.  Defined for the characters above
// only: any other type or material gives a retardation of 0.
Outcome<CompensatorPlate> Calculate_Compensator(CompensatorPlate plate);

// Whether the pair lacks a reference table, so that the results are to be
// checked against the compensator's manual.
bool lacks_reference_table(char Bchoice, char Mchoice);

// The retardation at the wavelength and, for a pair without reference tables,
// the notice to check the manual.
ResultLines<CompensatorPlate> compensator_lines();
