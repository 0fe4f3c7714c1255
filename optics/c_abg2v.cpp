#include "optics/c_abg2v.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

double two_vz(double Two_Vx) {
  return 180 - Two_Vx;
}

BiaxialCrystal solve_abg2v(double Alpha, double Beta, double Gamma, double Two_Vx, char Achoice) {
  const double Radian = 57.29577951;
  short Error_Code = 0;
  // The cosine of the full angle: (1 + c) / 2 is cos^2(Vx).
  double c = std::cos(Two_Vx / Radian);
  switch (Achoice) {
    case '1': {
      double Temp1 = ((sqr(Beta) / 2) * (1 + c)) / sqr(Gamma);
      double Square = (sqr(Beta) - sqr(Gamma) * Temp1) / (1 - Temp1);
      // Never negative in exact arithmetic; for a 2Vx near 0 rounding can push
      // it just below, where the neighbouring angles give 0.
      if (Square <= 0)
        Square = 0;
      Alpha = std::sqrt(Square);
      break;
    }
    case '2': {
      double K = (sqr(Alpha) / sqr(Gamma) - 1) * 0.5;
      Beta = std::sqrt(sqr(Alpha) / (K * (1 + c) + 1));
      break;
    }
    case '3': {
      double K = sqr(Alpha) / sqr(Beta) - 1;
      double Divisor = K / ((1 + c) * 0.5) + 1;
      // A large 2Vx with Alpha and Beta far apart leaves no Gamma.  A 2Vx so
      // close to 180 that its cosine rounds to -1 divides by 0: minus infinity,
      // or not a number if Alpha and Beta were equal.  Both fail this test.
      if (!(Divisor > 0)) {
        Error_Code = 27;
        break;
      }
      Gamma = std::sqrt(sqr(Alpha) / Divisor);
      break;
    }
    case '4': {
      double K = sqr(Alpha) / sqr(Beta) - 1;
      Two_Vx = std::acos(2 * (K / (sqr(Alpha) / sqr(Gamma) - 1)) - 1) * Radian;
      break;
    }
  }
  return {Alpha, Beta, Gamma, Two_Vx, Error_Code};
}

void print_abg2v(const BiaxialCrystal& crystal) {
  double Two_Vz = two_vz(crystal.Two_Vx);
  print_format("\tAlpha = %.4f\n", crystal.Alpha);
  print_format("\tBeta  = %.4f\n", crystal.Beta);
  print_format("\tGamma = %.4f\n", crystal.Gamma);
  print_format("\t2Vx   = %.2f\n", crystal.Two_Vx);
  print_format("\t2Vz   = %.2f\n", Two_Vz);
}

void Calculate_ABG2V(double Alpha, double Beta, double Gamma, double Two_Vx, char Achoice) {
  BiaxialCrystal crystal = solve_abg2v(Alpha, Beta, Gamma, Two_Vx, Achoice);
  if (crystal.Error_Code != 0) {
    Report_Error(crystal.Error_Code);
    return;
  }
  print("\n");
  print_abg2v(crystal);
  pause_for_return();
}
