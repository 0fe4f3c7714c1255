#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// An immersion liquid's index carried from the temperature on its bottle to
// the room temperature, falling by |dndt_bot| per degree of warming.
struct ImmersionLiquid {
  double N_oil;
  double T_bot;
  double T_room;
  double dndt_bot;
  double N_corr = 0;  // computed
};

double corrected_index(double N_oil, double T_bot, double T_room, double dndt_bot);

// The corrected index; it always exists.
Outcome<ImmersionLiquid> Calculate_Ref_Liquid(ImmersionLiquid typed);

// The bottle's data, the room temperature and the corrected index.
ResultLines<ImmersionLiquid> ref_liquid_lines();
