// The two waves of a direction against closed forms computed apart from the
// code: Fresnel's wave-normal equation and the uniaxial ellipse.
#include "optics/crystal_waves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_vibrations_normal_to(const Waves& waves, Vector3 k) {
  EXPECT_NEAR(dot(waves.fast_vibration, k), 0, 1e-15);
  EXPECT_NEAR(dot(waves.slow_vibration, k), 0, 1e-15);
  EXPECT_NEAR(dot(waves.fast_vibration, waves.slow_vibration), 0, 1e-15);
  EXPECT_NEAR(length(waves.fast_vibration), 1, 1e-15);
  EXPECT_NEAR(length(waves.slow_vibration), 1, 1e-15);
}

TEST(CrystalWaves, AlongAnAxisTheOtherTwoIndicesVibrateAlongTheirAxes) {
  // Quartz cut parallel to c (c along Z), looked at along X.
  Waves waves = waves_along({1.544, 1.544, 1.553}, {1, 0, 0});
  EXPECT_NEAR(waves.fast_index, 1.544, 1e-15);
  EXPECT_NEAR(waves.slow_index, 1.553, 1e-15);
  // Within a unit in the last place of the difference of the indices as
  // stored: 1.553 and 1.544 are themselves rounded.
  EXPECT_NEAR(waves.birefringence, 1.553 - 1.544, 2e-18);
  EXPECT_NEAR(std::abs(waves.fast_vibration.y), 1, 1e-15);
  EXPECT_NEAR(std::abs(waves.slow_vibration.z), 1, 1e-15);
}

TEST(CrystalWaves, AGeneralDirectionSolvesFresnelsEquation) {
  // sum k_i^2 (x - a_j)(x - a_k) = 0 with x = 1/n^2, a_i = 1/n_i^2, solved in
  // python3 for n = (1.5, 1.6, 1.7) and k along (1, 2, 3):
  // 1.5094741309751463 and 1.6299269535444996.
  Vector3 k = normalized({1, 2, 3});
  Waves waves = waves_along({1.5, 1.6, 1.7}, k);
  EXPECT_NEAR(waves.fast_index, 1.5094741309751463, 1e-12);
  EXPECT_NEAR(waves.slow_index, 1.6299269535444996, 1e-12);
  EXPECT_NEAR(waves.birefringence, 1.6299269535444996 - 1.5094741309751463, 1e-12);
  expect_vibrations_normal_to(waves, k);
  // A brute-force search of the ellipse found the slow vibration along
  // +-(-0.0852, -0.8157, 0.5722).
  EXPECT_NEAR(std::abs(dot(waves.slow_vibration, {-0.08519833, -0.81568436, 0.57218902})), 1, 1e-7);
}

TEST(CrystalWaves, AUniaxialCrystalHasOmegaAndItsExtraordinaryIndex) {
  // Calcite, the wave normal 40 degrees from c: 1/n^2 = cos^2/Omega^2 +
  // sin^2/Epsilon^2 gives 1.5799914617903292 (python3).
  double theta = 40 * M_PI / 180;
  Vector3 k = {std::sin(theta), 0, std::cos(theta)};
  Waves waves = waves_along({1.658, 1.658, 1.486}, k);
  EXPECT_NEAR(waves.fast_index, 1.5799914617903292, 1e-13);
  EXPECT_NEAR(waves.slow_index, 1.658, 1e-13);
  // The ordinary wave vibrates across the plane of c and k.
  EXPECT_NEAR(std::abs(waves.slow_vibration.y), 1, 1e-13);
  expect_vibrations_normal_to(waves, k);
}

TEST(CrystalWaves, AnOpticAxisHasNoBirefringenceAndStillTwoVibrations) {
  Waves waves = waves_along({1.544, 1.544, 1.553}, {0, 0, 1});
  EXPECT_EQ(waves.birefringence, 0);
  EXPECT_EQ(waves.fast_index, waves.slow_index);
  expect_vibrations_normal_to(waves, {0, 0, 1});
}

TEST(CrystalWaves, TheBirefringenceKeepsItsDigitsWhenSmall) {
  // Two indices 1e-9 apart: their difference as subtracted loses half its
  // digits; the closed form keeps them.
  Waves waves = waves_along({1.5, 1.5, 1.500000001}, {1, 0, 0});
  EXPECT_NEAR(waves.birefringence, 1.500000001 - 1.5, 1e-24);
}

}  // namespace
