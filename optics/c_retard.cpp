#include "optics/c_retard.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

PlateRetardation solve_retardation(double Retdn, double Biref, double Thick, char Cchoice) {
  switch (Cchoice) {
    case '1':
      Retdn = (Biref * Thick) * 1000;
      break;
    case '2':
      Biref = Retdn / (Thick * 1000);
      break;
    case '3':
      Thick = Retdn / (Biref * 1000);
      break;
  }
  return {Retdn, Biref, Thick};
}

bool retardation_overflowed(const PlateRetardation& plate) {
  // A tiny typed divisor can carry the quotient past the largest double.
  return !std::isfinite(plate.Biref) || !std::isfinite(plate.Thick);
}

void print_retardation(const PlateRetardation& plate) {
  print_format("\tRetardation    = %.1f nm.\n", plate.Retdn);
  print_format("\tBirefringence  = %.4f\n", plate.Biref);
  print_format("\tThickness      = %.1f microns.\n", plate.Thick);
}

void Calculate_Retardation(double Retdn, double Biref, double Thick, char Cchoice) {
  PlateRetardation plate = solve_retardation(Retdn, Biref, Thick, Cchoice);
  if (retardation_overflowed(plate)) {
    Report_Error(3);
    pause_for_return();
    return;
  }
  print("\n");
  print_retardation(plate);
  pause_for_return();
}
