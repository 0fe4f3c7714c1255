// Birefringences that change with the wavelength and the anomalous colours
// they give.
#include "optics/birefringence_dispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optics/cielab.h"

namespace {

BirefringenceDispersion through(std::vector<BirefringenceAt> points) {
  std::optional<BirefringenceDispersion> dispersion = dispersion_through(points);
  EXPECT_TRUE(dispersion);
  return dispersion.value_or(BirefringenceDispersion{0, 0, 0});
}

TEST(DispersionThrough, OnePointIsAConstantAndThreeAreExact) {
  BirefringenceDispersion one = through({{589.3, 0.009}});
  EXPECT_EQ(one.a, 0.009);
  EXPECT_EQ(one.b, 0);
  EXPECT_EQ(one.c, 0);
  BirefringenceDispersion two = through({{486.1, 0.0012}, {656.3, -0.0003}});
  EXPECT_EQ(two.c, 0);
  EXPECT_NEAR(two.at(486.1), 0.0012, 1e-12);
  EXPECT_NEAR(two.at(656.3), -0.0003, 1e-12);
  BirefringenceDispersion three = through({{486.1, 0.0012}, {589.3, 0.0004}, {656.3, -0.0003}});
  for (auto [nm, birefringence] : {std::pair{486.1, 0.0012}, {589.3, 0.0004}, {656.3, -0.0003}})
    EXPECT_NEAR(three.at(nm), birefringence, 1e-12) << nm;
}

TEST(DispersionThrough, MorePointsAreLaidByLeastSquares) {
  // Points on a known curve are fitted exactly; one point moved pulls the
  // curve only part of the way.
  BirefringenceDispersion known{0.004, 300, -2e7};
  std::vector<BirefringenceAt> points;
  for (double nm : {420.0, 486.1, 546.1, 589.3, 656.3, 700.0})
    points.push_back({nm, known.at(nm)});
  BirefringenceDispersion fitted = through(points);
  EXPECT_NEAR(fitted.a, known.a, 1e-12);
  EXPECT_NEAR(fitted.b, known.b, 1e-6);
  EXPECT_NEAR(fitted.c, known.c, 1e-3);
  points[3].birefringence += 0.001;
  double moved = through(points).at(589.3) - known.at(589.3);
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 0.001);
}

TEST(DispersionThrough, RefusesWhatFixesNoCurve) {
  EXPECT_FALSE(dispersion_through(std::vector<BirefringenceAt>{}));
  EXPECT_FALSE(dispersion_through(std::vector<BirefringenceAt>{{589.3, 0.01}, {589.3, 0.02}}));
  EXPECT_FALSE(dispersion_through(std::vector<BirefringenceAt>{{0, 0.01}}));
  EXPECT_FALSE(dispersion_through(std::vector<BirefringenceAt>{{500, NAN}}));
}

// Published birefringences at the D line: quartz 0.0091, calcite -0.172,
// magnesium fluoride 0.0118.
TEST(MaterialBirefringence, IsTheCompensatorsEpsilonLessOmega) {
  EXPECT_NEAR(material_birefringence('1').at(589.3), 0.0091, 0.0002);
  EXPECT_NEAR(material_birefringence('2').at(589.3), -0.172, 0.002);
  EXPECT_NEAR(material_birefringence('3').at(589.3), 0.0118, 0.0002);
  EXPECT_EQ(plate_material_from_name("Quartz"), '1');
  EXPECT_EQ(plate_material_from_name("calcite"), '2');
  EXPECT_EQ(plate_material_from_name("MAG"), '3');
  EXPECT_EQ(plate_material_from_name("mica"), std::nullopt);
}

Lab lab_of(Srgb colour) {
  return lab_of_srgb(colour);
}

Lab lab_of(const InterferenceColour& colour) {
  return lab_of_srgb({colour.red, colour.green, colour.blue});
}

TEST(DispersedColour, OnePointIsTheConstantColourExactly) {
  for (bool parallel : {false, true}) {
    DispersedColour plate = dispersed_colour(fitted_birefringence(through({{589.3, 0.0123}})), 30,
                                             Illuminant::A, parallel);
    InterferenceColour constant = interference_colour(369, Illuminant::A, parallel);
    EXPECT_NEAR(plate.retardation_nm, 369, 1e-9);
    EXPECT_EQ(plate.srgb.red, constant.red);
    EXPECT_EQ(plate.srgb.green, constant.green);
    EXPECT_EQ(plate.srgb.blue, constant.blue);
    EXPECT_EQ(plate.normal.srgb, constant.srgb);
  }
}

// The compensators' materials disperse a little: a 30 micron plate of quartz
// moves by about 2 CIEDE2000 units, calcite's high-order white by about 1.5.
TEST(DispersedColour, CompensatorMaterialsMoveTheColourALittle) {
  struct Case {
    char material;
    double least, most;
  };
  for (Case c : {Case{'1', 1.5, 2.5}, Case{'2', 1.0, 2.0}, Case{'3', 0.8, 1.6}}) {
    DispersedColour plate =
        dispersed_colour(material_birefringence(c.material), 30, Illuminant::D65, false);
    double moved = ciede2000(lab_of(plate.srgb), lab_of(plate.normal));
    EXPECT_GE(moved, c.least) << c.material;
    EXPECT_LE(moved, c.most) << c.material;
  }
}

// A birefringence that falls to zero in the red passes the blue alone: the
// "Berlin blue" of an anomalous chlorite, where the chart at the same
// retardation shows a dark grey.
TEST(DispersedColour, FallingToZeroInTheRedIsBerlinBlue) {
  DispersedColour plate =
      dispersed_colour(fitted_birefringence(through({{400, 0.004}, {650, 0}, {700, -0.0005}})), 30,
                       Illuminant::D65, false);
  Lab blue = lab_of(plate.srgb), normal = lab_of(plate.normal);
  EXPECT_GT(blue.hue(), 240);
  EXPECT_LT(blue.hue(), 300);
  EXPECT_GT(blue.chroma(), 40);
  EXPECT_LT(normal.chroma(), 10);
  EXPECT_LT(normal.lightness, 25);
}

// One rising from zero at 450 nm passes the long waves: the leather brown of
// Mg-chlorite, where the chart shows a first-order grey.
TEST(DispersedColour, RisingFromZeroInTheBlueIsLeatherBrown) {
  DispersedColour plate = dispersed_colour(fitted_birefringence(through({{450, 0}, {700, 0.004}})),
                                           30, Illuminant::D65, false);
  Lab brown = lab_of(plate.srgb), normal = lab_of(plate.normal);
  EXPECT_GT(brown.hue(), 40);
  EXPECT_LT(brown.hue(), 90);
  EXPECT_GT(brown.chroma(), 30);
  EXPECT_LT(brown.lightness, 60);
  EXPECT_LT(normal.chroma(), 20);
  EXPECT_EQ(described_colour(plate.normal), "first-order grey");
}

}  // namespace
