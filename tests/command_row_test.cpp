// A row of the command table binds each option to its field by name: the
// same row written in another order computes the same results.
#include "commands/command_row.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "commands/command_table.h"
#include "screens/menu_c.h"

namespace {

using V = PlateRetardation;

// The retardation's result lines in the reverse order.
constexpr ResultLine<V> kReversedLines[] = {
    {"\tThickness      = %.1f microns.\n", &V::Thick, {"thickness"}},
    {"\tBirefringence  = %.4f\n", &V::Biref, {"birefringence"}},
    {"\tRetardation    = %.1f nm.\n", &V::Retdn, {"retardation"}},
};

// The retardation row with its quantities and results in the reverse order.
Command reversed_retardation() {
  return command_row<V>(
      'C', "retardation", "reversed",
      {{"thickness", "microns", &V::Thick},
       {"birefringence", "", &V::Biref},
       {"retardation", "nanometres", &V::Retdn}},
      3, solving(kRetardationStart, retardation_outcome, ResultLines<V>(kReversedLines)));
}

TEST(CommandRow, ReorderedQuantitiesStillFillTheirOwnFields) {
  const Command& table = *find_command("retardation");
  Command reversed = reversed_retardation();
  // Birefringence 0.01 and thickness 30 microns, the retardation left out.
  CommandResult in_table = table.run({std::nullopt, 0.01, 30.0});
  CommandResult in_reverse = reversed.run({30.0, 0.01, std::nullopt});
  ASSERT_TRUE(in_table.errors.empty());
  ASSERT_TRUE(in_reverse.errors.empty());
  EXPECT_EQ(std::get<double>(in_table.values[0]), (0.01 * 30) * 1000);
  EXPECT_EQ(std::get<double>(in_reverse.values[2]), (0.01 * 30) * 1000);
  EXPECT_EQ(std::get<double>(in_reverse.values[0]), 30.0);
}

TEST(CommandRow, TheQuantityLeftOutIsTheOneSolvedFor) {
  Command reversed = reversed_retardation();
  // Retardation 300 nm and birefringence 0.01: the thickness, 30 microns.
  CommandResult result = reversed.run({std::nullopt, 0.01, 300.0});
  ASSERT_TRUE(result.errors.empty());
  EXPECT_EQ(std::get<double>(result.values[0]), 300 / (0.01 * 1000));
}

TEST(CommandRow, TheScreensRuleAndTheCalculationsErrorsComeThrough) {
  Command reversed = reversed_retardation();
  EXPECT_EQ(reversed.run({30.0, 3.0, std::nullopt}).errors, std::vector<short>{6});
  // A birefringence so small that the thickness runs past the largest double.
  EXPECT_EQ(reversed.run({std::nullopt, 1e-310, 300.0}).errors, std::vector<short>{3});
}

}  // namespace
