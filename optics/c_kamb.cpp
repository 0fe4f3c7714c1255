#include "optics/c_kamb.h"

#include <cmath>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

KambResult kamb_two_v(double NA, double Beta, double SR) {
  const double Radian = 57.29577951;
  double Temp1 = sin(2 * SR / Radian) * (1 / sqr(NA / Beta) - 0.5) + 0.5;
  if (Temp1 <= 0)
    return {29, 0};
  // A sine of V above 1 has no angle: the 2V is imaginary.
  if (sqrt(1 / Temp1) > 1)
    return {0, 200};
  return {0, (Radian * 2) * asin(sqrt(1 / Temp1))};
}

void Calculate_Kamb(double NA, double Beta, double SR) {
  KambResult kamb = kamb_two_v(NA, Beta, SR);
  if (kamb.Error_Code != 0) {
    // The report has waited for Return already.
    Report_Error(kamb.Error_Code);
    return;
  }
  print_format("\n\tNA             = %.2f\n", NA);
  print_format("\tBeta           = %.4f\n", Beta);
  print_format("\tStage rotation = %.1f\n\n", SR);
  if (kamb.Two_V < 90) {
    print_format("\t2V             = %.1f\n", kamb.Two_V);
    print("\tThe interference figure is  AB.\n");
  } else if (kamb.Two_V <= 180) {
    print_format("\t2V             = %.1f\n", kamb.Two_V);
    print("\tThe interference figure is  OB.\n");
  } else {
    print("\t2V is imaginary ( > 180 ).\n");
    print("\tThe interference figure is  ON.\n");
  }
  pause_for_return();
}
