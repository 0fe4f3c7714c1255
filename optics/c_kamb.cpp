#include "optics/c_kamb.h"

#include <cmath>

#include "optics/radian.h"
#include "optics/sqr.h"

namespace {

bool imaginary(const KambMethod& kamb) {
  return !kamb.Two_V;
}

constexpr ResultLine<KambMethod> kKambLines[] = {
    {"\tNA             = %.2f\n", &KambMethod::NA},
    {"\tBeta           = %.4f\n", &KambMethod::Beta},
    {"\tStage rotation = %.1f\n\n", &KambMethod::SR},
    {"\t2V             = %.1f\n", &KambMethod::Two_V, {"two_v", "degrees"}},
    {"\t2V is imaginary ( > 180 ).\n", imaginary},
    {"\tThe interference figure is  %s.\n", &KambMethod::Figure, {"figure", "text"}},
};

}  // namespace

Outcome<KambMethod> Calculate_Kamb(KambMethod kamb) {
  double Temp1 = sin(2 * kamb.SR / Radian) * (1 / sqr(kamb.NA / kamb.Beta) - 0.5) + 0.5;
  if (Temp1 <= 0)
    return Failure{29};
  // A sine of V above 1 has no angle: the 2V is imaginary.
  if (sqrt(1 / Temp1) > 1) {
    kamb.Two_V = std::nullopt;
    kamb.Figure = "ON";
    return kamb;
  }
  double Two_V = (Radian * 2) * asin(sqrt(1 / Temp1));
  kamb.Two_V = Two_V;
  kamb.Figure = Two_V < 90 ? "AB" : "OB";
  return kamb;
}

ResultLines<KambMethod> kamb_lines() {
  return kKambLines;
}
