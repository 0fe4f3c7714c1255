// Retarders between polars against Jones matrices multiplied out in python3,
// and against the colours of a plain plate at 45 degrees.
#include "optics/polarized_light.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The python3 reference: E = (1, 0) through J(phi, d) = R(phi) diag(exp(-i d), 1)
// R(-phi) for each retarder, d = 2 pi R / lambda; |E_y|^2 crossed, |E_x|^2 parallel.
struct JonesCase {
  Polars polars;
  double section_nm, section_slow_deg;
  double plate_nm;  // 0: no plate; the plate's slow direction is NE-SW
  double wavelength_nm;
  double fraction;
};
const JonesCase kJonesCases[] = {
    {Polars::Crossed, 300, 30, 0, 550, 0.7348098651054366},
    {Polars::Crossed, 300, 30, 550, 550, 0.7348098651054366},
    {Polars::Parallel, 300, 30, 550, 480, 0.6575867868405292},
    {Polars::Crossed, 270, 100, 147, 620, 0.40137992590161325},
    {Polars::Parallel, 123, -20, 0, 400, 0.7203883990902612},
};

TEST(PolarizedLight, TheFractionPassedIsJonesCalculus) {
  for (const JonesCase& c : kJonesCases) {
    Retarder section = retarder_at(c.section_nm, c.section_slow_deg);
    Retarder plate = accessory_plate(c.plate_nm);
    Transmission t = transmission(c.polars, section, c.plate_nm > 0 ? &plate : nullptr);
    EXPECT_NEAR(transmitted_fraction(t, c.wavelength_nm), c.fraction, 1e-14)
        << c.section_nm << " at " << c.section_slow_deg << ", plate " << c.plate_nm;
  }
}

TEST(PolarizedLight, PlaneLightPassesWhole) {
  Retarder section = retarder_at(300, 30);
  Transmission t = transmission(Polars::None, section, nullptr);
  EXPECT_EQ(transmitted_fraction(t, 500), 1);
  Srgb white = transmitted_srgb(t, Illuminant::D65);
  EXPECT_EQ(srgb_hex(white.red, white.green, white.blue), "#ffffff");
}

void expect_same(Srgb got, Srgb want, double retardation) {
  EXPECT_EQ(got.red, want.red) << retardation;
  EXPECT_EQ(got.green, want.green) << retardation;
  EXPECT_EQ(got.blue, want.blue) << retardation;
}

TEST(PolarizedLight, AtFortyFiveDegreesTheColourIsThePlatesOwn) {
  for (double retardation : {0.0, 1.0, 270.0, 549.9, 1234.5, 5000.0, 40000.0}) {
    for (bool parallel : {false, true}) {
      Polars polars = parallel ? Polars::Parallel : Polars::Crossed;
      for (double slow : {45.0, 135.0, -45.0, 405.0}) {
        Transmission t = transmission(polars, retarder_at(retardation, slow), nullptr);
        expect_same(transmitted_srgb(t, Illuminant::A),
                    plate_srgb(retardation, Illuminant::A, parallel), retardation);
      }
    }
  }
}

TEST(PolarizedLight, APlateAlongTheSlowDirectionAddsAndAcrossItSubtracts) {
  Retarder gypsum = accessory_plate(550);
  Transmission added = transmission(Polars::Crossed, retarder_at(270, 45), &gypsum);
  expect_same(transmitted_srgb(added, Illuminant::D65), plate_srgb(820, Illuminant::D65, false),
              820);
  Transmission subtracted = transmission(Polars::Crossed, retarder_at(270, 135), &gypsum);
  expect_same(transmitted_srgb(subtracted, Illuminant::D65),
              plate_srgb(280, Illuminant::D65, false), 280);
}

TEST(PolarizedLight, OnTheCrossHairsASectionIsDarkAndThePlateShowsAlone) {
  for (double slow : {0.0, 90.0, 180.0, 270.0}) {
    Transmission dark = transmission(Polars::Crossed, retarder_at(270, slow), nullptr);
    EXPECT_EQ(dark.constant, 0);
    EXPECT_EQ(dark.count, 0);
    Retarder gypsum = accessory_plate(550);
    Transmission plate = transmission(Polars::Crossed, retarder_at(270, slow), &gypsum);
    EXPECT_NEAR(transmitted_fraction(plate, 500), std::pow(std::sin(M_PI * 550 / 500), 2), 1e-15);
  }
}

}  // namespace
