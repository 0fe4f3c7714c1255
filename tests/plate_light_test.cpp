// The light through a plate, against a plain reference: the same integral,
// over the CIE's tables as colord-data ships them, read here on their own,
// summed by Simpson's rule on wavelength steps far finer than the fringes.
#include "optics/plate_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "optics/colour_tables.h"
#include "optics/interference_colour.h"

namespace {

// The sets of numbers of a colord spectral file, by wavelength: its bands
// run from SPECTRAL_START_NM to SPECTRAL_END_NM in equal steps.
std::vector<std::map<int, double>> colord_sets(const std::string& relative) {
  std::ifstream file(std::string(PRISMEL_COLORD_DIR) + "/" + relative);
  double start = 0, end = 0;
  int bands = 0;
  bool in_data = false;
  std::vector<std::map<int, double>> sets;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "SPECTRAL_START_NM")
      words >> start;
    else if (word == "SPECTRAL_END_NM")
      words >> end;
    else if (word == "SPECTRAL_BANDS")
      words >> bands;
    else if (word == "BEGIN_DATA" || word == "END_DATA")
      in_data = word == "BEGIN_DATA";
    else if (in_data && !word.empty()) {
      std::map<int, double> set;
      std::istringstream values(line);
      double value;
      for (int i = 0; values >> value; ++i)
        set[static_cast<int>(std::lround(start + i * (end - start) / (bands - 1)))] = value;
      sets.push_back(set);
    }
  }
  return sets;
}

struct ReferenceRow {
  double nm, x, y, z, d65, a;
};

// Every 5 nm from 360 to 830 nm; A from its defining formula.
const std::vector<ReferenceRow>& reference_rows() {
  static const std::vector<ReferenceRow> rows = [] {
    std::vector<std::map<int, double>> observer = colord_sets("cmf/CIE1931-2deg-XYZ.cmf");
    std::vector<std::map<int, double>> daylight = colord_sets("illuminant/CIE-D65.sp");
    std::vector<ReferenceRow> made;
    if (observer.size() < 3 || daylight.empty())
      return made;
    for (int nm = 360; nm <= 830; nm += 5) {
      double planck = std::exp(1.435e7 / (2848.0 * 560)) - 1;
      double a = 100 * std::pow(560.0 / nm, 5) * planck / (std::exp(1.435e7 / (2848.0 * nm)) - 1);
      made.push_back({double(nm), observer[0].at(nm), observer[1].at(nm), observer[2].at(nm),
                      daylight[0].at(nm), a});
    }
    return made;
  }();
  return rows;
}

// The tables linear between their 5 nm rows, and the transmission, summed by
// Simpson's rule on steps of at most a fortieth of a fringe.
Tristimulus reference_light(const std::function<double(double)>& retardation, double largest_nm,
                            Illuminant light, bool parallel, double fixed_transmission = -1) {
  const std::vector<ReferenceRow>& rows = reference_rows();
  double fringe_nm = 360.0 * 360.0 / std::max(largest_nm, 1.0);
  int per_row = 2 * static_cast<int>(std::ceil(5 / std::min(0.25, fringe_nm / 40) / 2));
  Tristimulus sum = {0, 0, 0};
  for (size_t row = 0; row + 1 < rows.size(); ++row) {
    const ReferenceRow &low = rows[row], &high = rows[row + 1];
    for (int i = 0; i <= per_row; ++i) {
      double t = double(i) / per_row, nm = low.nm + 5 * t;
      auto at = [t](double a, double b) { return a + t * (b - a); };
      double power = light == Illuminant::A ? at(low.a, high.a) : at(low.d65, high.d65);
      double phase = M_PI * retardation(nm) / nm;
      double amplitude = parallel ? std::cos(phase) : std::sin(phase);
      double transmission = fixed_transmission >= 0 ? fixed_transmission : amplitude * amplitude;
      double simpson = i == 0 || i == per_row ? 1 : i % 2 == 1 ? 4 : 2;
      double weight = power * transmission * simpson * 5.0 / per_row / 3;
      sum.x += weight * at(low.x, high.x);
      sum.y += weight * at(low.y, high.y);
      sum.z += weight * at(low.z, high.z);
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

TEST(PlateLight, TheTablesAreTheCiesAndIlluminantAItsFormula) {
  const std::vector<ReferenceRow>& want = reference_rows();
  std::span<const SpectralRow, kSpectralRowCount> rows = spectral_rows();
  ASSERT_EQ(want.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].wavelength_nm, want[i].nm);
    EXPECT_EQ(rows[i].x_bar, want[i].x);
    EXPECT_EQ(rows[i].y_bar, want[i].y);
    EXPECT_EQ(rows[i].z_bar, want[i].z);
    EXPECT_EQ(rows[i].d65, want[i].d65);
    EXPECT_NEAR(rows[i].a, want[i].a, 1e-12 * want[i].a);
  }
  // The CIE's own values of A, to the decimals it prints them with, and
  // colord-data's table of A every nanometre (1 at 560 nm).
  EXPECT_NEAR(illuminant_a_power(360), 6.14462, 5e-6);
  EXPECT_NEAR(illuminant_a_power(560), 100, 1e-12);
  EXPECT_NEAR(illuminant_a_power(830), 261.602, 5e-4);
  std::vector<std::map<int, double>> colord_a = colord_sets("illuminant/CIE-A.sp");
  ASSERT_FALSE(colord_a.empty());
  for (int nm = 360; nm <= 830; nm += 5)
    EXPECT_NEAR(illuminant_a_power(nm) / 100, colord_a[0].at(nm), 6e-6) << nm;
}

// Every 7 nm through the named orders, then every quarter more to the
// largest retardation, and a few landmarks.
std::vector<double> swept_retardations() {
  std::vector<double> swept = {549.9, 550, 34750, 123457, 777777, 1999999.9, 2000000};
  for (double nm = 0; nm <= 4000; nm += 7)
    swept.push_back(nm);
  for (double nm = 4000; nm < 2000000; nm *= 1.25)
    swept.push_back(nm);
  return swept;
}

TEST(PlateLight, AgreesWithAFineReferenceAtEveryRetardation) {
  for (Illuminant light : {Illuminant::D65, Illuminant::A})
    for (bool parallel : {false, true})
      for (double nm : swept_retardations())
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
