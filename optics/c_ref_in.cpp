#include "optics/c_ref_in.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

SectionIndices solve_ref_index(double Alpha, double Beta, double Gamma, double N, double Theta_x,
                               double Theta_y, double Theta_z, char Gchoice) {
  const double Radian = 57.29577951;
  short Error_Code = 0;
  double Temp1;
  // In the first three cases Temp1 is what the direction leaves of 1 / n^2 for
  // the index sought; nothing left means no such index.
  switch (Gchoice) {
    case '1':
      Temp1 = 1 / sqr(N) - sqr(cos(Theta_y / Radian)) / sqr(Beta) -
              sqr(cos(Theta_z / Radian)) / sqr(Gamma);
      if (Temp1 <= 0)
        Error_Code = 25;
      else
        Alpha = sqrt(sqr(cos(Theta_x / Radian)) / Temp1);
      break;
    case '2':
      Temp1 = 1 / sqr(N) - sqr(cos(Theta_x / Radian)) / sqr(Alpha) -
              sqr(cos(Theta_z / Radian)) / sqr(Gamma);
      if (Temp1 <= 0)
        Error_Code = 26;
      else
        Beta = sqrt(sqr(cos(Theta_y / Radian)) / Temp1);
      break;
    case '3':
      Temp1 = 1 / sqr(N) - sqr(cos(Theta_x / Radian)) / sqr(Alpha) -
              sqr(cos(Theta_y / Radian)) / sqr(Beta);
      if (Temp1 <= 0)
        Error_Code = 27;
      else
        Gamma = sqrt(sqr(cos(Theta_z / Radian)) / Temp1);
      break;
    case '4':
      // The screen holds the squared cosines near a sum of 1, so the sum under
      // the root stays positive.
      N = 1 /
          sqrt(sqr(cos(Theta_x / Radian)) / sqr(Alpha) + sqr(cos(Theta_y / Radian)) / sqr(Beta) +
               sqr(cos(Theta_z / Radian)) / sqr(Gamma));
      break;
  }
  return {Alpha, Beta, Gamma, N, Error_Code};
}

void Calculate__Ref_Index(double Alpha, double Beta, double Gamma, double N, double Theta_x,
                          double Theta_y, double Theta_z, char Gchoice) {
  SectionIndices section =
      solve_ref_index(Alpha, Beta, Gamma, N, Theta_x, Theta_y, Theta_z, Gchoice);
  if (section.Error_Code != 0) {
    // The report has waited for Return already.
    Report_Error(section.Error_Code);
    return;
  }
  print("\n");
  print_ref_index(section, Theta_x, Theta_y, Theta_z);
  pause_for_return();
}

void print_ref_index(const SectionIndices& section, double Theta_x, double Theta_y,
                     double Theta_z) {
  print_format("\tAlpha   = %.4f\n", section.Alpha);
  print_format("\tBeta    = %.4f\n", section.Beta);
  print_format("\tGamma   = %.4f\n", section.Gamma);
  print_format("\tn       = %.4f\n", section.N);
  print_format("\n\tTheta_x = %.2f\n", Theta_x);
  print_format("\tTheta_y = %.2f\n", Theta_y);
  print_format("\tTheta_z = %.2f\n", Theta_z);
}
