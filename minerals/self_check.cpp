#include "minerals/self_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "optics/c_abg2v.h"

double two_vz_of(double alpha, double beta, double gamma) {
  return Calculate_ABG2V({alpha, beta, gamma, 0}, &BiaxialCrystal::Two_Vx)->Two_Vz;
}

namespace {

bool within(double value, Range range, double tolerance) {
  return value >= range.low - tolerance && value <= range.high + tolerance;
}

// Whether a 2Vz (0 to 180) fits a 2V about the acute bisectrix of that sign:
// a positive one is 2Vz itself, a negative one 180 - 2Vz.
bool two_vz_agrees(double two_vz, const Range& two_v, OpticSign sign) {
  bool positive = within(two_vz, two_v, kTwoVCheckTolerance);
  bool negative = within(180 - two_vz, two_v, kTwoVCheckTolerance);
  if (sign == OpticSign::Positive)
    return positive;
  if (sign == OpticSign::Negative)
    return negative;
  return positive || negative;
}

bool uniaxial_sign_agrees(OpticSign sign, const Range& omega, const Range& epsilon) {
  double difference = epsilon.middle() - omega.middle();
  if (sign == OpticSign::Positive)
    return difference > 0;
  if (sign == OpticSign::Negative)
    return difference < 0;
  // Either sign: the ranges must allow both.
  return epsilon.low <= omega.high && epsilon.high >= omega.low;
}

}  // namespace

RowCheck check_row(const Mineral& mineral) {
  RowCheck check{0, {0, 0}, std::nullopt, true, true, true, true};
  if (mineral.optic == OpticClass::Isotropic)
    return check;
  if (mineral.optic == OpticClass::Uniaxial) {
    const Range& omega = *mineral.n_omega;
    const Range& epsilon = *mineral.n_epsilon;
    check.middle_birefringence = std::fabs(epsilon.middle() - omega.middle());
    double nearest = std::max({0.0, epsilon.low - omega.high, omega.low - epsilon.high});
    double furthest =
        std::max(std::fabs(epsilon.high - omega.low), std::fabs(omega.high - epsilon.low));
    check.possible_birefringence = {nearest, furthest};
    check.sign_agrees = uniaxial_sign_agrees(mineral.sign, omega, epsilon);
  } else {
    const Range& alpha = *mineral.n_alpha;
    const Range& gamma = *mineral.n_gamma;
    check.middle_birefringence = gamma.middle() - alpha.middle();
    check.possible_birefringence = {std::max(0.0, gamma.low - alpha.high), gamma.high - alpha.low};
    check.middle_two_vz = two_vz_of(alpha.middle(), mineral.n_beta->middle(), gamma.middle());
    check.two_v_agrees = two_vz_agrees(*check.middle_two_vz, *mineral.two_v, mineral.sign);
  }
  const Range& stated = mineral.birefringence;
  check.birefringence_possible =
      stated.low >= check.possible_birefringence.low - kBirefringenceCheckTolerance &&
      stated.high <= check.possible_birefringence.high + kBirefringenceCheckTolerance;
  check.birefringence_agrees =
      within(check.middle_birefringence, stated, kBirefringenceCheckTolerance);
  return check;
}

bool agrees(const RowCheck& check) {
  return check.birefringence_agrees && check.two_v_agrees;
}

namespace {

std::string decimal(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::vector<std::string> row_doubts(const Mineral& mineral) {
  RowCheck check = check_row(mineral);
  std::vector<std::string> doubts;
  std::string stated = range_text(mineral.birefringence, 3);
  if (!check.birefringence_possible)
    doubts.push_back("birefringence: " + stated + " is not possible for the index ranges (" +
                     range_text(check.possible_birefringence, 3) + ")");
  if (!check.sign_agrees)
    doubts.push_back("sign: '" + std::string(sign_word(mineral.sign)) +
                     "' disagrees with epsilon - omega of the middle indices");
  if (!mineral.check_note.empty())
    return doubts;
  if (check.birefringence_possible && !check.birefringence_agrees)
    doubts.push_back("birefringence: the middle indices give " +
                     decimal(check.middle_birefringence, 3) + ", outside " + stated +
                     " (a check_note may say why)");
  if (!check.two_v_agrees) {
    double two_vz = *check.middle_two_vz;
    doubts.push_back(
        "two_v: the middle indices give 2V " + decimal(two_vz <= 90 ? two_vz : 180 - two_vz, 0) +
        (two_vz <= 90 ? " (+)" : " (-)") + ", outside " + range_text(*mineral.two_v, 0) + " (" +
        std::string(sign_word(mineral.sign)) + ") (a check_note may say why)");
  }
  return doubts;
}
