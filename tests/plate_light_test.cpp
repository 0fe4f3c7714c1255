// The light through a plate, against a plain reference: the same integral
// summed on wavelength steps far finer than the fringes.
#include "optics/plate_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "optics/colour_tables.h"
#include "optics/interference_colour.h"

namespace {

// The tables linear between their 10 nm rows, and the transmission, summed
// by the midpoint rule on steps of at most a fiftieth of a fringe.
Tristimulus reference_light(const std::function<double(double)>& retardation, double largest_nm,
                            Illuminant light, bool parallel, double fixed_transmission = -1) {
  double fringe_nm = 380.0 * 380.0 / std::max(largest_nm, 1.0);
  int per_row = static_cast<int>(std::ceil(10 / std::min(0.25, fringe_nm / 50)));
  Tristimulus sum = {0, 0, 0};
  for (int row = 0; row + 1 < kSpectralRowCount; ++row) {
    const SpectralRow &low = kSpectralRows[row], &high = kSpectralRows[row + 1];
    for (int i = 0; i < per_row; ++i) {
      double t = (i + 0.5) / per_row, nm = low.wavelength_nm + 10 * t;
      auto at = [t](double a, double b) { return a + t * (b - a); };
      double power = light == Illuminant::A ? at(low.a, high.a) : at(low.d65, high.d65);
      double phase = M_PI * retardation(nm) / nm;
      double amplitude = parallel ? std::cos(phase) : std::sin(phase);
      double transmission = fixed_transmission >= 0 ? fixed_transmission : amplitude * amplitude;
      double weight = power * transmission * 10.0 / per_row;
      sum.x += weight * at(low.x_bar, high.x_bar);
      sum.y += weight * at(low.y_bar, high.y_bar);
      sum.z += weight * at(low.z_bar, high.z_bar);
    }
  }
  return sum;
}

Srgb reference_srgb(const std::function<double(double)>& retardation, double largest_nm,
                    Illuminant light, bool parallel) {
  return srgb_of_light(reference_light(retardation, largest_nm, light, parallel),
                       reference_light([](double) { return 0.0; }, 0, light, false, 1));
}

Srgb reference_srgb(double retardation_nm, Illuminant light, bool parallel) {
  return reference_srgb([=](double) { return retardation_nm; }, retardation_nm, light, parallel);
}

void expect_within_two_levels(Srgb got, Srgb want, const std::string& where) {
  constexpr double kTwoLevels = 2.0 / 255;
  EXPECT_NEAR(got.red, want.red, kTwoLevels) << where;
  EXPECT_NEAR(got.green, want.green, kTwoLevels) << where;
  EXPECT_NEAR(got.blue, want.blue, kTwoLevels) << where;
}

TEST(PlateLight, AgreesWithAFineReferenceAtEveryRetardation) {
  const double kRetardations[] = {0,       1,       10,      40,        100,    275,    549.9,
                                  550,     650,     1100,    1650,      2200,   2700,   3000,
                                  4000,    5500,    7777,    10000,     15000,  20000,  34750,
                                  50000,   100000,  123457,  250000,    500000, 777777, 1000000,
                                  1250000, 1500000, 1750000, 1999999.9, 2000000};
  for (Illuminant light : {Illuminant::D65, Illuminant::A})
    for (bool parallel : {false, true})
      for (double nm : kRetardations)
        expect_within_two_levels(plate_srgb(nm, light, parallel),
                                 reference_srgb(nm, light, parallel),
                                 std::to_string(nm) + " nm " + illuminant_name(light) +
                                     (parallel ? " parallel" : " crossed"));
}

TEST(PlateLight, FarBeyondTheOrdersTendsToTheGreyOfHalfTheLight) {
  for (Illuminant light : {Illuminant::D65, Illuminant::A}) {
    Tristimulus white = illuminant_white(light);
    Srgb half = srgb_of_light({white.x / 2, white.y / 2, white.z / 2}, white);
    for (bool parallel : {false, true})
      expect_within_two_levels(plate_srgb(1500000, light, parallel), half, illuminant_name(light));
    EXPECT_NEAR(half.red, half.green, 1e-3);  // a grey, to the digits of the matrices
    EXPECT_NEAR(half.green, half.blue, 1e-3);
  }
}

TEST(PlateLight, NoRetardationPassesNothingOrEverything) {
  for (Illuminant light : {Illuminant::D65, Illuminant::A}) {
    Tristimulus white = illuminant_white(light), dark = plate_light(0, light, false),
                open = plate_light(0, light, true);
    EXPECT_EQ(dark.x, 0);
    EXPECT_EQ(dark.y, 0);
    EXPECT_EQ(dark.z, 0);
    EXPECT_EQ(open.x, white.x);
    EXPECT_EQ(open.y, white.y);
    EXPECT_EQ(open.z, white.z);
  }
}

// A retardation written with the wavelength terms but equal at every
// wavelength takes the curved path, which must agree with the straight one.
TEST(PlateLight, ACurvedPhaseOfNoCurveGivesTheSameLight) {
  for (double nm : {300.0, 1234.5, 45000.0}) {
    Tristimulus straight = plate_light(nm, Illuminant::D65, false);
    Tristimulus curved = plate_light([nm](double) { return nm; }, Illuminant::D65, false);
    EXPECT_NEAR(curved.x, straight.x, 1e-9 * straight.x) << nm;
    EXPECT_NEAR(curved.y, straight.y, 1e-9 * straight.y) << nm;
    EXPECT_NEAR(curved.z, straight.z, 1e-9 * straight.z) << nm;
  }
}

// Birefringences that change with the wavelength, one through zero in the
// visible, and one large enough for fringes a few nanometres apart.
TEST(PlateLight, ADispersedRetardationAgreesWithTheFineReference) {
  struct Case {
    const char* what;
    std::function<double(double)> retardation;
    double largest_nm;
  };
  const Case cases[] = {
      {"through zero", [](double nm) { return 30000 * (-0.004 + 1500.0 / (nm * nm)); }, 400},
      {"steep", [](double nm) { return 50000 * (0.1 + 9000.0 / (nm * nm)); }, 9000},
      {"large", [](double nm) { return 400000 + 4e10 / (nm * nm); }, 680000},
  };
  for (const Case& c : cases)
    for (bool parallel : {false, true})
      expect_within_two_levels(
          plate_srgb(c.retardation, Illuminant::D65, parallel),
          reference_srgb(c.retardation, c.largest_nm, Illuminant::D65, parallel), c.what);
}

}  // namespace
