// The three dispersion equations: their indices, their undefined and
// out-of-range cases, and the lines they print.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "optics/c_cauchy.h"
#include "optics/c_gunter.h"
#include "optics/c_sellme.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_e_texts.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Cauchy, IndexAndItsErrors) {
  struct Case {
    double C1, C2, C3, Lambda;
    double n;  // checked when there is no error
    short Error_Code;
  };
  const Case cases[] = {
      {1.5, 0.01, 0, 500, 1.5 + 0.01 / 0.25, 0},
      // C3 / lambda^4: 0.0016 / 0.0625.
      {1.5, 0, 0.0016, 500, 1.5 + 0.0016 / 0.0625, 0},
      {1.0, 0, 0, 500, 1.0, 0},  // the bounds themselves are accepted
      {3.0, 0, 0, 500, 3.0, 0},
      {3.5, 0, 0, 500, 0, 17},
      {0.5, 0, 0, 500, 0, 17},
      // Huge coefficients: one infinity is out of range, two of opposite sign
      // leave no index at all.
      {1.5, 1e308, 0, 500, 0, 17},
      {1.5, -1e308, 0, 500, 0, 17},
      {1.5, 1e308, -1e308, 500, 0, 18},
      {1.5, -1e308, 1e308, 300, 0, 18},
  };
  for (const Case& c : cases) {
    Outcome<CauchyEquation> index = Calculate_Cauchy({c.C1, c.C2, c.C3, c.Lambda});
    EXPECT_EQ(index.error(), c.Error_Code) << c.C1 << " " << c.C2 << " " << c.C3;
    if (c.Error_Code == 0) {
      EXPECT_DOUBLE_EQ(index->n, c.n) << c.C1 << " " << c.C2 << " " << c.C3;
    }
  }
}

TEST(Cauchy, PrintsFourDecimalsAndTheWavelengthInMicrons) {
  EXPECT_EQ(shown(Calculate_Cauchy({1.5, 0.01, 0, 500}), cauchy_lines()),
            index_lines("1.5400", "0.5000 microns"));
  EXPECT_EQ(shown(Calculate_Cauchy({1.5, 0, 0, 1050}), cauchy_lines()),
            index_lines("1.5000", "1.0500 microns"));
}

TEST(Cauchy, AnErrorPrintsOnlyTheReport) {
  EXPECT_EQ(shown(Calculate_Cauchy({3.5, 0, 0, 500}), cauchy_lines()), error_report(17));
  EXPECT_EQ(shown(Calculate_Cauchy({1.5, 1e308, -1e308, 500}), cauchy_lines()), error_report(18));
}

// The coefficients of the compensator plates' ordinary index.
const double kQuartzOmega[] = {0.71966632, 1.7111015e-05, 7.64024834, -7134.65530769};
const double kCalciteOmega[] = {0.56943676, 1.6530905e-05, 10.87078737, -9111.7430608};

TEST(Gunter, CompensatorCoefficientsGiveTheirMaterialsOmega) {
  const double* q = kQuartzOmega;
  const double* c = kCalciteOmega;
  EXPECT_EQ(shown(Calculate_Gunter({q[0], q[1], q[2], q[3], 589}), gunter_lines()),
            index_lines("1.54426", "589.00 nm"));
  EXPECT_EQ(shown(Calculate_Gunter({c[0], c[1], c[2], c[3], 589}), gunter_lines()),
            index_lines("1.65837", "589.00 nm"));
}

TEST(Gunter, IndexAndItsErrors) {
  struct Case {
    double b0, b1, b2, b3, Lambda;
    double n;
    short Error_Code;
  };
  const Case cases[] = {
      // Each term alone: D = 1 gives the square root of 2.
      {1, 0, 0, 0, 500, std::sqrt(2.0), 0},
      {0, 0.002, 0, 0, 500, std::sqrt(2.0), 0},
      {0, 0, 500, 0, 500, std::sqrt(2.0), 0},
      {0, 0, 0, 250000, 500, std::sqrt(2.0), 0},
      {0.125, 0, 0, 0, 500, 3.0, 0},
      {0, 0, 0, 0, 589, 0, 18},        // D = 0
      {-0.5, 0, 0, 0, 589, 0, 18},     // 1 / D + 1 < 0
      {-1, 0, 0, 0, 589, 0, 17},       // n = 0
      {-2, 0, 0, 0, 589, 0, 17},       // n below 1
      {0.1, 0, 0, 0, 589, 0, 17},      // n above 3
      {1e-310, 0, 0, 0, 589, 0, 17},   // n infinite
      {-1e-310, 0, 0, 0, 589, 0, 18},  // 1 / D + 1 minus infinity
      {0, 1e308, 0, 0, 589, 1.0, 0},   // D infinite: n is exactly 1
      {kNaN, 0, 0, 0, 589, 0, 18},
  };
  for (const Case& c : cases) {
    Outcome<GunterEquation> index = Calculate_Gunter({c.b0, c.b1, c.b2, c.b3, c.Lambda});
    EXPECT_EQ(index.error(), c.Error_Code) << c.b0 << " " << c.b1 << " " << c.b2 << " " << c.b3;
    if (c.Error_Code == 0) {
      EXPECT_DOUBLE_EQ(index->n, c.n) << c.b0 << " " << c.b1 << " " << c.b2 << " " << c.b3;
    }
  }
}

TEST(Gunter, AnErrorPrintsOnlyTheReport) {
  EXPECT_EQ(shown(Calculate_Gunter({0, 0, 0, 0, 589}), gunter_lines()), error_report(18));
  EXPECT_EQ(shown(Calculate_Gunter({-2, 0, 0, 0, 589}), gunter_lines()), error_report(17));
}

TEST(Sellmeier, IndexAndItsErrors) {
  struct Case {
    double a0, a1, Lambda;
    double n;
    short Error_Code;
  };
  const Case cases[] = {
      {0.125, 0, 500, 3.0, 0},  // exactly 3, accepted
      {1, 0, 500, std::sqrt(2.0), 0},
      {0, 250000, 500, std::sqrt(2.0), 0},
      {1.1 - 1, 0, 500, 0, 17},  // 0.1 as typed: n above 3
      {-0.5, 0, 500, 0, 18},
      {-2, 0, 500, 0, 17},  // n below 1
      {0, 0, 500, 0, 18},
      {-1e-310, 0, 500, 0, 18},
      {1e-310, 0, 500, 0, 17},
      {1e308, 1e308, 300.01, 1.0, 0},
      {kNaN, 0, 500, 0, 18},
  };
  for (const Case& c : cases) {
    Outcome<SellmeierEquation> index = Calculate_Sellmeier({c.a0, c.a1, c.Lambda});
    EXPECT_EQ(index.error(), c.Error_Code) << c.a0 << " " << c.a1;
    if (c.Error_Code == 0) {
      EXPECT_EQ(index->n, c.n) << c.a0 << " " << c.a1;
    }
  }
}

TEST(Sellmeier, PrintsFourDecimalsAndTheWavelengthInNanometres) {
  EXPECT_EQ(shown(Calculate_Sellmeier({0.125, 0, 500}), sellmeier_lines()),
            index_lines("3.0000", "500.00 nm"));
  EXPECT_EQ(shown(Calculate_Sellmeier({1, 0, 1049.99}), sellmeier_lines()),
            index_lines("1.4142", "1049.99 nm"));
  EXPECT_EQ(shown(Calculate_Sellmeier({-0.5, 0, 500}), sellmeier_lines()), error_report(18));
}

}  // namespace
