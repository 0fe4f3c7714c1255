// Fresnel's reflection coefficients and the weighted reflectance: the numbers,
// the printed lines, the undefined cases, and the rules of the interface laws
// screen on the product of the indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "optics/c_fresne.h"
#include "optics/unit_arg.h"
#include "screens/menu_d.h"
#include "tests/in_process.h"
#include "tests/texts.h"
#include "tests/topic_d_texts.h"

namespace {

std::string reflection(const char* rp, const char* rs, const char* l) {
  return std::string("\n\trp      = ") + rp + "\n" + "\trs      = " + rs + "\n" +
         "\tl       = " + l + "%\n" + kPause;
}

Outcome<FresnelReflection> fresnel_reflection(double ni, double nt, double theta_i, double alpha) {
  return Calculate_Fresnel({ni, nt, theta_i, alpha});
}

// The error reports in their order; none when the coefficients exist.
std::vector<short> errors(const Outcome<FresnelReflection>& r) {
  std::vector<short> codes;
  if (!r.ok())
    codes.push_back(r.failure().Error_Code);
  if (r.failure().Next_Code != 0)
    codes.push_back(r.failure().Next_Code);
  return codes;
}

std::string fresnel(double ni, double nt, double theta_i, double alpha) {
  return shown(fresnel_reflection(ni, nt, theta_i, alpha), fresnel_lines(), "\n\n");
}

TEST(CalculateFresnel, PrintedCoefficientsAndReflectance) {
  struct Case {
    const char* what;
    double ni, nt, theta_i, alpha;
    std::string printed;
  };
  const Case cases[] = {
      {"normal incidence", 1.0, 1.5, 0, 0, reflection("0.200", "-0.200", "4.00")},
      {"normal incidence, all s", 1.0, 1.5, 0, 90, reflection("0.200", "-0.200", "4.00")},
      {"grazing incidence", 1.0, 1.5, 90, 0, reflection("-1.000", "-1.000", "100.00")},
      {"45 degrees, all p", 1.0, 1.5, 45, 0, reflection("0.092", "-0.303", "0.85")},
      {"45 degrees, all s", 1.0, 1.5, 45, 90, reflection("0.092", "-0.303", "9.20")},
      {"45 degrees, half and half", 1.0, 1.5, 45, 45, reflection("0.092", "-0.303", "5.02")},
      {"from the denser side", 1.5, 1.0, 30, 0, reflection("-0.068", "0.325", "0.46")},
      {"beyond the limiting angle", 1.5, 1.0, 45, 0, error_report(13)},
      {"equal indices", 1.5, 1.5, 60, 0, reflection("0.000", "0.000", "0.00")},
      // arcsine(1) in degrees falls just short of 90.
      {"equal indices at 90", 1.5, 1.5, 90, 0, error_report(13)},
      {"an index below 1", 0.8, 2.0, 30, 0, reflection("0.377", "-0.478", "14.20")},
      {"indices below 1 and above 2", 0.5, 2.5, 90, 45, reflection("-1.000", "-1.000", "100.00")},
      {"an index far below 1, limit", 2.5, 0.5, 5, 0, reflection("-0.638", "0.694", "40.64")},
      // Two negative indices: a refracted ray where the arcsine allows one,
      // none where it does not.
      {"negative pair refracted", -1.5, -1.0, 30, 0, reflection("-0.068", "0.325", "0.46")},
      {"negative pair, mixed", -2, -0.6, 10, 45, reflection("-0.468", "0.602", "29.08")},
      {"negative pair past the arcsine", -1.5, -1.0, 60, 0, error_report(13)},
      {"negative pair without a limiting angle", -1.0, -1.5, 0, 0, error_report(13)},
      // Both denominators are exactly 0: both are reported, in order.
      {"both denominators zero", -1.0, 1.0, 0, 0, error_report(14) + error_report(15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fresnel(c.ni, c.nt, c.theta_i, c.alpha), c.printed) << c.what;
}

TEST(FresnelReflection, FollowsTheFormulas) {
  Outcome<FresnelReflection> r = fresnel_reflection(1.0, 1.5, 45, 30);
  ASSERT_TRUE(r.ok());
  double theta_t = std::asin(1.0 * std::sin(45 / Radian) / 1.5) * Radian;
  double cos_i = std::cos(45 / Radian), cos_t = std::cos(theta_t / Radian);
  EXPECT_EQ(r->Theta_tran, theta_t);
  EXPECT_EQ(r->Rp, (1.5 * cos_i - 1.0 * cos_t) / (1.0 * cos_t + 1.5 * cos_i));
  EXPECT_EQ(r->Rs, (1.0 * cos_i - 1.5 * cos_t) / (1.0 * cos_i + 1.5 * cos_t));
  double c = std::cos(30 / Radian), s = std::sin(30 / Radian);
  EXPECT_EQ(r->L, 100 * ((r->Rp * r->Rp) * (c * c) + (r->Rs * r->Rs) * (s * s)));
}

TEST(FresnelReflection, HalfAndHalfIsTheMeanOfPAndS) {
  double p = fresnel_reflection(1.0, 1.5, 45, 0)->L;
  double s = fresnel_reflection(1.0, 1.5, 45, 90)->L;
  double half = fresnel_reflection(1.0, 1.5, 45, 45)->L;
  EXPECT_LT(p, s);
  EXPECT_NEAR(half, (p + s) / 2, 1e-8);
}

TEST(FresnelReflection, AnArgumentPastOneOnlyByRoundingIsARayAlongTheSurface) {
  // At the limiting angle itself, ni sin(theta i) / nt comes out one
  // rounding above 1.
  const double ni = 1.026, nt = 1.006;
  const double limit = std::asin(nt / ni) * Radian;
  ASSERT_GT(ni * std::sin(limit / Radian) / nt, 1.0);
  Outcome<FresnelReflection> r = fresnel_reflection(ni, nt, limit, 0);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->Theta_tran, std::asin(1.0) * Radian);
  EXPECT_EQ(fresnel(ni, nt, limit, 0), reflection("1.000", "1.000", "100.00"));
}

TEST(FresnelReflection, ReportsItsErrorsInOrder) {
  EXPECT_EQ(errors(fresnel_reflection(1.5, 1.0, 45, 0)), std::vector<short>{13});
  EXPECT_EQ(errors(fresnel_reflection(-1.0, 1.0, 0, 0)), (std::vector<short>{14, 15}));
}

// The refraction as Fresnel's law once computed it on its own, before it took
// theta t from Snell's law: the reference the shared one must match.
std::optional<double> refraction_of_its_own(double ni, double nt, double theta_i) {
  if (!(ni < nt)) {
    std::optional<double> limit = unit_argument(nt / ni);
    if (!limit || theta_i > std::asin(*limit) * Radian)
      return std::nullopt;
  }
  std::optional<double> refraction = unit_argument(ni * std::sin(theta_i / Radian) / nt);
  if (!refraction)
    return std::nullopt;
  return std::asin(*refraction) * Radian;
}

TEST(FresnelReflection, TakesTheRefractionOfSnellsLawUnchanged) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> index(-3.0, 3.0), angle(-10.0, 100.0);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int i = 0; i < 200000; ++i) {
    double ni = index(random), nt = index(random), theta_i = angle(random);
    // A quarter of the cases sit on the limiting angle itself, where the
    // rounding decides between a ray and total reflection.
    if (kind(random) == 0 && std::fabs(nt / ni) <= 1)
      theta_i = std::asin(nt / ni) * Radian;
    std::optional<double> expected = refraction_of_its_own(ni, nt, theta_i);
    Outcome<FresnelReflection> r = fresnel_reflection(ni, nt, theta_i, 45);
    if (!expected) {
      ASSERT_EQ(errors(r), std::vector<short>{13}) << ni << " " << nt << " " << theta_i;
      continue;
    }
    ASSERT_NE(r.error(), 13) << ni << " " << nt << " " << theta_i;
    if (r.ok()) {
      ASSERT_EQ(r->Theta_tran, *expected) << ni << " " << nt << " " << theta_i;
    }
  }
}

// The Fresnel selection of the interface laws screen.

std::string fresnel_on_screen(const char* ni, const char* nt, const char* theta_i,
                              const char* alpha) {
  return run_piece(std::string("3\n") + ni + "\n" + nt + "\n" + theta_i + "\n" + alpha + "\n\nQ\n",
                   [] { Menu_D(); });
}

TEST(MenuDFresnel, TheProductOfTheIndicesIsHeldToTheRule) {
  struct Rule {
    const char* ni;
    const char* nt;
    const char* theta_i;
    const char* alpha;
    std::string outcome;
  };
  const Rule rules[] = {
      {"1.0", "1.5", "0", "0", reflection("0.200", "-0.200", "4.00")},
      {"0.8", "2.0", "30", "0", reflection("0.377", "-0.478", "14.20")},
      {"1.0", "1.5", "90", "90", reflection("-1.000", "-1.000", "100.00")},
      {"1.5", "2.5", "30", "0", error_report(9)},
      {"0.5", "2", "30", "0", error_report(9)},  // product exactly 1
      {"1.5", "2", "30", "0", error_report(9)},  // product exactly 3
      {"-1.5", "1.0", "30", "0", error_report(9)},
      {"1.0", "1.5", "-0.01", "0", error_report(9)},
      {"1.0", "1.5", "90.01", "0", error_report(9)},
      {"1.0", "1.5", "30", "-0.01", error_report(9)},
      {"1.0", "1.5", "30", "90.01", error_report(9)},
      // A negative pair passes the rule; whether a ray is refracted is the
      // calculation's to say.
      {"-1.5", "-1.0", "30", "0", reflection("-0.068", "0.325", "0.46")},
      {"-1.5", "-1.0", "60", "0", error_report(13)},
      {"-1.0", "-1.5", "0", "0", error_report(13)},
      {"-2", "-0.6", "10", "45", reflection("-0.468", "0.602", "29.08")},
      // Grazing light into an index about 8e-11 of the incident one makes
      // the denominator of rp exactly 0; rs is still tested, and passes.
      {"9.19296176071217e-06", "108788", "90", "0", error_report(14)},
  };
  for (const Rule& r : rules)
    EXPECT_EQ(fresnel_on_screen(r.ni, r.nt, r.theta_i, r.alpha),
              kMenuD + kFresnelPrompts + r.outcome + kMenuD + kBackToMainMenu)
        << r.ni << " " << r.nt << " " << r.theta_i << " " << r.alpha;
}

}  // namespace
