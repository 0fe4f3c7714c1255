// A section on the stage and its interference figure, against what the
// textbooks show and values computed in python3 apart from the code.
#include "optics/microscope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Crystal kQuartz = uniaxial_crystal(1.544, 1.553);
// Muscovite at the middle of its ranges: 2Vx = 36.97 degrees about X, the
// acute bisectrix, from cos^2 Vx = Gamma^2 (Beta^2 - Alpha^2) / (Beta^2
// (Gamma^2 - Alpha^2)) (python3).
const Crystal kMuscovite = biaxial_crystal(1.564, 1.5985, 1.6025);

Section cut(const Crystal& crystal, Cut named) {
  return section_normal_to(crystal, *cut_normal(crystal, named));
}

TEST(Microscope, QuartzParallelToCIsFirstOrderWhiteAndExtinctOnTheCrossHairs) {
  StageSection stage = stage_section(kQuartz, cut(kQuartz, Cut::Parallel), 30);
  EXPECT_NEAR(stage.retardation_nm, 270, 1e-9);
  EXPECT_NEAR(stage.fast_index, 1.544, 1e-12);
  EXPECT_NEAR(stage.slow_index, 1.553, 1e-12);
  // Epsilon is the slow wave and vibrates along c, which lies E-W.
  ASSERT_TRUE(stage.slow_azimuth_deg);
  EXPECT_EQ(*stage.slow_azimuth_deg, 0);
  EXPECT_EQ(extinction_positions(*stage.slow_azimuth_deg), (std::vector<double>{0, 90, 180, 270}));
}

TEST(Microscope, ExtinctionPositionsTurnWithTheSlowDirection) {
  EXPECT_EQ(extinction_positions(30), (std::vector<double>{60, 150, 240, 330}));
  EXPECT_EQ(extinction_positions(90), (std::vector<double>{0, 90, 180, 270}));
  EXPECT_EQ(extinction_positions(179.5), (std::vector<double>{0.5, 90.5, 180.5, 270.5}));
}

TEST(Microscope, ASectionNormalToAnOpticAxisHasNoSlowDirection) {
  EXPECT_FALSE(stage_section(kQuartz, cut(kQuartz, Cut::OpticAxis), 30).slow_azimuth_deg);
  StageSection biaxial = stage_section(kMuscovite, cut(kMuscovite, Cut::OpticAxis), 30);
  EXPECT_FALSE(biaxial.slow_azimuth_deg);
  EXPECT_EQ(biaxial.retardation_nm, 0);
}

TEST(Microscope, ThePlateAddsWhenTheSlowDirectionsAreWithin45Degrees) {
  EXPECT_EQ(plate_effect(45), PlateEffect::Addition);
  EXPECT_EQ(plate_effect(10), PlateEffect::Addition);
  EXPECT_EQ(plate_effect(135), PlateEffect::Subtraction);
  EXPECT_EQ(plate_effect(100), PlateEffect::Subtraction);
  EXPECT_EQ(plate_effect(0), PlateEffect::None);
  EXPECT_EQ(plate_effect(std::nullopt), PlateEffect::None);
  EXPECT_EQ(net_retardation(270, 550, PlateEffect::Addition), 820);
  EXPECT_EQ(net_retardation(270, 550, PlateEffect::Subtraction), 280);
}

TEST(Microscope, TheSectionsTraceLiesEastWestAtStageZero) {
  // A uniaxial section tilted 30 degrees from c (in the X-Z plane): c's
  // trace E-W, its upper end E.
  Section tilted = section_normal_to(kQuartz, normal_at_tilt(30));
  EXPECT_NEAR(tilted.east.x, -std::cos(M_PI / 6), 1e-15);
  EXPECT_NEAR(tilted.east.z, 0.5, 1e-15);
  // Normal to Y the optic plane is the section: Z lies E-W.
  Section optic_normal = cut(kMuscovite, Cut::OpticNormal);
  EXPECT_NEAR(optic_normal.east.z, 1, 1e-15);
  // E, N and the normal are right-handed: E x N is the normal.
  Section any = section_normal_to(kMuscovite, normal_from_angles(50, 60, 54.7356));
  Vector3 up = cross(any.east, any.north);
  EXPECT_NEAR(dot(up, any.normal), 1, 1e-12);
  EXPECT_NEAR(dot(any.east, {0, 1, 0}), 0, 1e-12);
}

TEST(Microscope, BxaMelatopesLieAtNSinVOverNAOnTheStagesDiagonal) {
  // rho = n sin(Vx) / NA = 1.58833 sin(18.487) / 0.85 = 0.5925152798440527.
  Conoscope scope = conoscope(kMuscovite, cut(kMuscovite, Cut::Bxa), 30, 45, 0.85);
  std::vector<Melatope> seen = melatopes(scope);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].rho, 0.5925152798440527, 1e-12);
  EXPECT_NEAR(seen[1].rho, 0.5925152798440527, 1e-12);
  EXPECT_TRUE(seen[0].inside && seen[1].inside);
  EXPECT_NEAR(std::min(seen[0].azimuth_deg, seen[1].azimuth_deg), 45, 1e-9);
  EXPECT_NEAR(std::max(seen[0].azimuth_deg, seen[1].azimuth_deg), 225, 1e-9);
  EXPECT_STREQ(figure_name(scope), "Bxa");
  EXPECT_NEAR(mallard_two_v(2 * seen[0].rho, 0.85, kMuscovite.mean_index), 36.97355851648229, 1e-9);
}

TEST(Microscope, AWideOpticAngleLeavesTheMelatopesOutsideTheField) {
  // 2Vz = 95.37 about Z, so X is the acute bisectrix at 2Vx = 84.63 and its
  // melatopes at n sin(42.31) / 0.85 = 1.267 (python3).
  Crystal wide = biaxial_crystal(1.5, 1.6, 1.7);
  EXPECT_FALSE(wide.positive);
  Conoscope scope = conoscope(wide, cut(wide, Cut::Bxa), 30, 0, 0.85);
  std::vector<Melatope> seen = melatopes(scope);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].rho, 1.2671829367363283, 1e-12);
  EXPECT_FALSE(seen[0].inside);
}

TEST(Microscope, TheFiguresAreNamedAsTheyAreCut) {
  auto name = [](const Crystal& crystal, Vector3 normal) {
    return std::string(
        figure_name(conoscope(crystal, section_normal_to(crystal, normal), 30, 0, 0.85)));
  };
  EXPECT_EQ(name(kQuartz, normal_at_tilt(0)), "centred optic axis");
  EXPECT_EQ(name(kQuartz, normal_at_tilt(10)), "off-centre optic axis");
  EXPECT_EQ(name(kQuartz, normal_at_tilt(60)), "off-centre");
  EXPECT_EQ(name(kQuartz, normal_at_tilt(90)), "flash");
  EXPECT_EQ(name(kMuscovite, *cut_normal(kMuscovite, Cut::OpticAxis)), "centred optic axis");
  EXPECT_EQ(name(kMuscovite, *cut_normal(kMuscovite, Cut::Bxo)), "Bxo");
  EXPECT_EQ(name(kMuscovite, *cut_normal(kMuscovite, Cut::OpticNormal)), "optic normal");
}

// The fraction passed between crossed polars at a point of the figure, in
// sodium light.
double crossed_at(const Conoscope& scope, double x, double y) {
  Retarder point = figure_retarder(scope, x, y);
  return transmitted_fraction(transmission(Polars::Crossed, point, nullptr), 589.3);
}

TEST(Microscope, ACentredUniaxialFiguresIsogyresLieEWAndNS) {
  Conoscope scope = conoscope(kQuartz, cut(kQuartz, Cut::OpticAxis), 30, 0, 0.85);
  for (double rho : {0.1, 0.5, 0.9}) {
    EXPECT_NEAR(crossed_at(scope, rho, 0), 0, 1e-20) << rho;
    EXPECT_NEAR(crossed_at(scope, -rho, 0), 0, 1e-20) << rho;
    EXPECT_NEAR(crossed_at(scope, 0, rho), 0, 1e-20) << rho;
    EXPECT_NEAR(crossed_at(scope, 0, -rho), 0, 1e-20) << rho;
    double d = rho / std::sqrt(2);
    EXPECT_GT(crossed_at(scope, d, d), 1e-6) << rho;
  }
  // The extraordinary wave, slow in quartz, vibrates radially.
  EXPECT_NEAR(*figure_slow_azimuth(scope, 0.3, 0.3), 45, 1e-9);
  EXPECT_NEAR(*figure_slow_azimuth(scope, -0.3, 0.3), 135, 1e-9);
  EXPECT_FALSE(figure_slow_azimuth(scope, 0, 0));
}

Srgb gypsum_colour(const Crystal& crystal, double x, double y) {
  Conoscope scope = conoscope(crystal, cut(crystal, Cut::OpticAxis), 30, 0, 0.85);
  Retarder gypsum = accessory_plate(550);
  Retarder point = figure_retarder(scope, x, y);
  return transmitted_srgb(transmission(Polars::Crossed, point, &gypsum), Illuminant::D65);
}

bool bluish(Srgb c) {
  return c.blue > c.red && c.blue > c.green;
}
bool yellowish(Srgb c) {
  return c.red > c.blue && c.green > c.blue;
}

TEST(Microscope, WithGypsumTheNEAndSWQuadrantsGiveTheSign) {
  // Calcite and a positive crystal of the same birefringence, about 120 nm
  // at these points: 550 + R is second-order blue, 550 - R first-order yellow.
  const Crystal negative = uniaxial_crystal(1.658, 1.486);
  const Crystal positive = uniaxial_crystal(1.486, 1.658);
  for (double d : {0.2, -0.2}) {
    EXPECT_TRUE(bluish(gypsum_colour(positive, d, d))) << d;
    EXPECT_TRUE(yellowish(gypsum_colour(positive, -d, d))) << d;
    EXPECT_TRUE(yellowish(gypsum_colour(negative, d, d))) << d;
    EXPECT_TRUE(bluish(gypsum_colour(negative, -d, d))) << d;
  }
}

TEST(Microscope, TheFiguresCentreIsTheStageView) {
  Section section = section_normal_to(kMuscovite, normal_from_angles(40, 70, 57.2));
  StageSection stage = stage_section(kMuscovite, section, 25);
  Conoscope scope = conoscope(kMuscovite, section, 25, 30, 0.85);
  Retarder centre = figure_retarder(scope, 0, 0);
  EXPECT_NEAR(centre.retardation_nm, stage.retardation_nm, 1e-9);
  Retarder turned = retarder_at(0, *stage.slow_azimuth_deg + 30);
  EXPECT_NEAR(centre.cos_2phi, turned.cos_2phi, 1e-12);
  EXPECT_NEAR(centre.sin_2phi, turned.sin_2phi, 1e-12);
}

}  // namespace
