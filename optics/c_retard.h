#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// Retardation (nm) = birefringence x thickness (microns) x 1000.
struct PlateRetardation {
  double Retdn;
  double Biref;
  double Thick;
};

// The largest retardation a plate is given, in nanometres: the plate's rule
// and the interference colours both hold to it.
inline constexpr double kLargestRetardation_nm = 2000000;

// Solves the relation for the quantity |sought| (Retdn, Biref or Thick); the
// other two come back as given.  A quotient that runs past the largest double
// is error 3.
Outcome<PlateRetardation> Calculate_Retardation(PlateRetardation typed,
                                                Sought<PlateRetardation> sought);

// The three quantities, a line each.
ResultLines<PlateRetardation> retardation_lines();
