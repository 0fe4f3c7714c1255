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
  print("\n");
  print_kamb(NA, Beta, SR, kamb);
  pause_for_return();
}

const char* kamb_figure(const KambResult& kamb) {
  if (kamb.Two_V < 90)
    return "AB";
  if (kamb.Two_V <= 180)
    return "OB";
  return "ON";
}

void print_kamb(double NA, double Beta, double SR, const KambResult& kamb) {
  print_format("\tNA             = %.2f\n", NA);
  print_format("\tBeta           = %.4f\n", Beta);
  print_format("\tStage rotation = %.1f\n\n", SR);
  if (kamb.Two_V <= 180)
    print_format("\t2V             = %.1f\n", kamb.Two_V);
  else
    print("\t2V is imaginary ( > 180 ).\n");
  print_format("\tThe interference figure is  %s.\n", kamb_figure(kamb));
}
