#include "optics/c_ref_li.h"

namespace {

constexpr ResultLine<ImmersionLiquid> kRefLiquidLines[] = {
    {"\tUncorrected refractive index:  %.3f (at %.1f)\n", &ImmersionLiquid::N_oil,
     &ImmersionLiquid::T_bot},
    {"\tRate of change of refractive index with temperature:  %.5f\n", &ImmersionLiquid::dndt_bot},
    {"\tRoom temperature:              %.1f\n\n", &ImmersionLiquid::T_room},
    {"\tCorrected refractive index:    %.4f\n",
     &ImmersionLiquid::N_corr,
     {"corrected_index", "no unit"}},
};

}  // namespace

double corrected_index(double N_oil, double T_bot, double T_room, double dndt_bot) {
  double N_corr = N_oil + ((T_bot - T_room) * dndt_bot);
  return N_corr;
}

Outcome<ImmersionLiquid> Calculate_Ref_Liquid(ImmersionLiquid liquid) {
  liquid.N_corr = corrected_index(liquid.N_oil, liquid.T_bot, liquid.T_room, liquid.dndt_bot);
  return liquid;
}

ResultLines<ImmersionLiquid> ref_liquid_lines() {
  return kRefLiquidLines;
}
