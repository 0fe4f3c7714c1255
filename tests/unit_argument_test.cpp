// The argument of an arcsine or an arccosine: rounding forgiven, nothing else.
#include <gtest/gtest.h>

#include <cmath>

#include "optics/unit_arg.h"

namespace {

TEST(UnitArgument, RoundingIsForgivenAndNothingElse) {
  EXPECT_EQ(unit_argument(0.5), 0.5);
  EXPECT_EQ(unit_argument(-1.0), -1.0);
  EXPECT_EQ(unit_argument(1 + 5e-13), 1.0);
  EXPECT_EQ(unit_argument(-1 - 1e-13), -1.0);
  EXPECT_FALSE(unit_argument(1 + 2e-12).has_value());
  EXPECT_FALSE(unit_argument(-1.5).has_value());
  EXPECT_FALSE(unit_argument(INFINITY).has_value());
  EXPECT_FALSE(unit_argument(NAN).has_value());
}

}  // namespace
