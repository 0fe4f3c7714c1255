#include "optics/c_eepot.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

UniaxialIndices solve_eepot(double Epsilon, double Epsilon_P, double Omega, double Theta,
                            char Fchoice) {
  const double Radian = 57.29577951;
  short Error_Code = 0;
  switch (Fchoice) {
    case '1': {
      double D = sqr(Omega) - sqr(Epsilon_P) * sqr(std::sin(Theta / Radian));
      if (D <= 0)
        Error_Code = 21;
      else
        Epsilon = std::sqrt((sqr(Epsilon_P) * sqr(Omega) * sqr(std::cos(Theta / Radian))) / D);
      break;
    }
    case '2':
      // Both indices exceed 1, so the root is never 0.
      Epsilon_P = (Omega * Epsilon) / std::sqrt(sqr(Omega) * sqr(std::cos(Theta / Radian)) +
                                                sqr(Epsilon) * sqr(std::sin(Theta / Radian)));
      break;
    case '3': {
      double D = sqr(Epsilon) - sqr(Epsilon_P) * sqr(std::cos(Theta / Radian));
      if (D <= 0)
        Error_Code = 22;
      else
        Omega = std::sqrt((sqr(Epsilon_P) * sqr(Epsilon) * sqr(std::sin(Theta / Radian))) / D);
      break;
    }
    case '4': {
      double Temp1 = sqr(Omega) - sqr(Epsilon);
      double Temp2 = (sqr(Omega) * sqr(Epsilon)) / sqr(Epsilon_P) - sqr(Epsilon);
      // Each test guards the next: equal indices would make the quotient 0 / 0
      // or infinite, a negative quotient has no root, and a cosine above 1 no
      // angle.
      if (Temp1 == 0) {
        Error_Code = 23;
      } else if (Temp2 / Temp1 < 0) {
        Error_Code = 23;
      } else {
        double C = std::sqrt(Temp2 / Temp1);
        if (C > 1)
          Error_Code = 23;
        else
          Theta = std::acos(C) * Radian;
      }
      break;
    }
  }
  return {Epsilon, Epsilon_P, Omega, Theta, Error_Code};
}

void Calculate_EEpOT(double Epsilon, double Epsilon_P, double Omega, double Theta, char Fchoice) {
  UniaxialIndices crystal = solve_eepot(Epsilon, Epsilon_P, Omega, Theta, Fchoice);
  if (crystal.Error_Code != 0) {
    Report_Error(crystal.Error_Code);
    return;
  }
  print("\n");
  print_eepot(crystal);
  pause_for_return();
}

void print_eepot(const UniaxialIndices& crystal) {
  print_format("\tEpsilon        = %.4f\n", crystal.Epsilon);
  print_format("\tEpsilon Prime  = %.4f\n", crystal.Epsilon_P);
  print_format("\tOmega          = %.4f\n", crystal.Omega);
  print_format("\tTheta          = %.2f\n", crystal.Theta);
}
