// The temperature correction of an immersion liquid: the numbers, the printed
// lines, and the range rules of its screen.
#include <gtest/gtest.h>

#include <string>

#include "optics/c_ref_li.h"
#include "screens/menu_j.h"
#include "tests/in_process.h"
#include "tests/texts.h"

namespace {

std::string liquid(const char* n_oil, const char* t_bot, const char* rate, const char* t_room,
                   const char* corrected) {
  return std::string("\n\tUncorrected refractive index:  ") + n_oil + " (at " + t_bot + ")\n" +
         "\tRate of change of refractive index with temperature:  " + rate + "\n" +
         "\tRoom temperature:              " + t_room + "\n\n" +
         "\tCorrected refractive index:    " + corrected + "\n" + kPause;
}

TEST(ImmersionLiquid, CoolerRoomRaisesTheIndexAndWarmerLowersIt) {
  EXPECT_NEAR(corrected_index(1.54, 25, 20, 0.001), 1.545, 1e-12);
  EXPECT_NEAR(corrected_index(1.54, 25, 30, 0.001), 1.535, 1e-12);
  EXPECT_EQ(corrected_index(1.54, 25, 25, 0.001), 1.54);
}

TEST(ImmersionLiquid, PrintsTheDataAndTheCorrectedIndex) {
  EXPECT_EQ(shown(Calculate_Ref_Liquid({1.54, 25, 20, 0.001}), ref_liquid_lines()),
            liquid("1.540", "25.0", "0.00100", "20.0", "1.5450"));
  EXPECT_EQ(shown(Calculate_Ref_Liquid({1.54, 25, 30, 0.001}), ref_liquid_lines()),
            liquid("1.540", "25.0", "0.00100", "30.0", "1.5350"));
  EXPECT_EQ(shown(Calculate_Ref_Liquid({1.54, 25, 25, 0.001}), ref_liquid_lines()),
            liquid("1.540", "25.0", "0.00100", "25.0", "1.5400"));
  // Far from the bottle's temperature the index is printed as computed.
  EXPECT_EQ(shown(Calculate_Ref_Liquid({1.01, 10, 290, 0.09}), ref_liquid_lines()),
            liquid("1.010", "10.0", "0.09000", "290.0", "-24.1900"));
}

// The screen with four typed values, in the order of entry.
struct TypedLiquid {
  const char* n_oil;
  const char* t_bot;
  const char* dndt_bot;
  const char* t_room;
  bool accepted;
};

TEST(ImmersionLiquidScreen, RangeRulesAreStrict) {
  const TypedLiquid cases[] = {
      {"1.54", "25", "0.001", "20", true},
      // Typed as a decimal, 0.00001 goes through the zero-digit adjustment
      // (1.00001 - 1) and lands just above the bound; typed as 1e-5 it is the
      // bound itself.
      {"1.54", "25", "1e-5", "20", false},
      {"1.54", "25", "0.00001", "20", true},
      {"1.54", "25", "0.00002", "20", true},
      {"1.54", "25", "0.1", "20", false},
      {"1.54", "25", "-0.001", "20", false},
      {"1.54", "0", "0.001", "20", false},
      {"1.54", "300", "0.001", "20", false},
      {"1.54", "299.9", "0.001", "20", true},
      {"1.54", "25", "0.001", "0", false},
      {"1.54", "25", "0.001", "300", false},
      {"1.54", "25", "0.001", "299.9", true},
      {"1", "25", "0.001", "20", false},
      {"3", "25", "0.001", "20", false},
      {"2.999", "25", "0.001", "20", true},
  };
  for (const TypedLiquid& c : cases) {
    std::string input = std::string("1\n") + c.n_oil + "\n" + c.t_bot + "\n" + c.dndt_bot + "\n" +
                        c.t_room + "\n\nQ\n";
    std::string printed = run_piece(input, Menu_J);
    EXPECT_EQ(count_of(printed, error_report(32)), c.accepted ? 0 : 1) << input;
    EXPECT_EQ(count_of(printed, "\tCorrected refractive index:    "), c.accepted ? 1 : 0) << input;
    EXPECT_EQ(count_of(printed, kBackToMainMenu), 1) << input;
  }
}

TEST(ImmersionLiquidScreen, ArgumentsReachTheCalculationInItsOwnOrder) {
  // Entered as index, bottle temperature, rate, room temperature.
  std::string printed = run_piece("1\n1.6\n22.5\n0.0004\n27.5\n\nQ\n", Menu_J);
  EXPECT_EQ(count_of(printed, liquid("1.600", "22.5", "0.00040", "27.5", "1.5980")), 1);
}

}  // namespace
