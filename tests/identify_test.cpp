// Identification from what is seen: grains described as the textbooks
// describe them rank their mineral first, or among the first three where its
// neighbours are known to look alike; a grain that fits nothing still ranks
// every mineral, and none of them claims to fit.
#include "minerals/identify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minerals/table.h"

namespace {

Measured two_v(double degrees) {
  return {degrees, kDefaultTwoVTolerance};
}
Measured birefringence(double value) {
  return {value, kDefaultBirefringenceTolerance};
}

size_t rank_of(const std::vector<Candidate>& candidates, const std::string& name) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].mineral->name == name)
      return i + 1;
  }
  return 0;
}

struct TextbookGrain {
  const char* mineral;
  size_t within;  // 1: first; 3: among the first three
  Observations seen;
};

Observations grain(OpticClass optic, std::optional<OpticSign> sign, std::optional<Measured> angle,
                   std::optional<Measured> b, Relief relief) {
  Observations seen;
  seen.optic = optic;
  seen.sign = sign;
  seen.two_v = angle;
  seen.birefringence = b;
  seen.relief = relief;
  return seen;
}

std::vector<TextbookGrain> textbook_grains() {
  using O = OpticClass;
  using S = OpticSign;
  std::vector<TextbookGrain> grains;
  auto add = [&](const char* name, size_t within, Observations seen) {
    grains.push_back({name, within, std::move(seen)});
  };
  Observations quartz = grain(O::Uniaxial, S::Positive, {}, birefringence(0.009), Relief::Low);
  quartz.pleochroic = false;
  add("Quartz", 1, quartz);
  Observations calcite =
      grain(O::Uniaxial, S::Negative, {}, birefringence(0.172), Relief::Moderate);
  calcite.extinction = "symmetrical";
  add("Calcite", 1, calcite);
  Observations muscovite =
      grain(O::Biaxial, S::Negative, two_v(40), birefringence(0.040), Relief::Moderate);
  muscovite.pleochroic = false;
  muscovite.elongation = "slow";
  muscovite.extinction = "parallel";
  add("Muscovite", 3, muscovite);  // paragonite and talc look alike
  Observations biotite =
      grain(O::Biaxial, S::Negative, two_v(5), birefringence(0.050), Relief::Moderate);
  biotite.pleochroic = true;
  biotite.elongation = "slow";
  biotite.extinction = "parallel";
  add("Biotite", 3, biotite);  // phlogopite and stilpnomelane look alike
  Observations olivine =
      grain(O::Biaxial, S::Positive, two_v(85), birefringence(0.036), Relief::High);
  olivine.pleochroic = false;
  olivine.extinction = "parallel";
  add("Forsterite", 3, olivine);
  Observations augite =
      grain(O::Biaxial, S::Positive, two_v(50), birefringence(0.025), Relief::High);
  augite.extinction = "inclined";
  add("Augite", 3, augite);  // diopside looks alike
  Observations hornblende =
      grain(O::Biaxial, S::Negative, two_v(70), birefringence(0.020), Relief::Moderate);
  hornblende.pleochroic = true;
  hornblende.elongation = "slow";
  hornblende.extinction = "inclined";
  add("Hornblende", 3, hornblende);  // actinolite looks alike
  Observations labradorite =
      grain(O::Biaxial, S::Positive, two_v(80), birefringence(0.009), Relief::Low);
  labradorite.n = {1.565, kDefaultNTolerance};
  labradorite.extinction = "symmetrical";
  add("Labradorite", 3, labradorite);  // its neighbours in the series
  Observations orthoclase =
      grain(O::Biaxial, S::Negative, two_v(68), birefringence(0.006), Relief::Low);
  orthoclase.pleochroic = false;
  add("Orthoclase", 3, orthoclase);  // microcline looks alike, but for its twins
  Observations garnet = grain(O::Isotropic, {}, {}, {}, Relief::VeryHigh);
  garnet.n = {1.80, kDefaultNTolerance};
  add("Almandine", 1, garnet);
  add("Zircon", 1, grain(O::Uniaxial, S::Positive, {}, birefringence(0.050), Relief::VeryHigh));
  Observations tourmaline =
      grain(O::Uniaxial, S::Negative, {}, birefringence(0.025), Relief::Moderate);
  tourmaline.pleochroic = true;
  tourmaline.elongation = "fast";
  add("Tourmaline", 1, tourmaline);
  Observations apatite =
      grain(O::Uniaxial, S::Negative, {}, birefringence(0.004), Relief::Moderate);
  apatite.elongation = "fast";
  apatite.extinction = "parallel";
  add("Apatite", 1, apatite);
  Observations sillimanite =
      grain(O::Biaxial, S::Positive, two_v(25), birefringence(0.020), Relief::Moderate);
  sillimanite.elongation = "slow";
  sillimanite.extinction = "parallel";
  add("Sillimanite", 3, sillimanite);
  return grains;
}

TEST(Identify, TextbookGrainsRankTheirMineralFirstOrAmongItsLookAlikes) {
  for (const TextbookGrain& textbook : textbook_grains()) {
    std::vector<Candidate> candidates = identify(builtin_minerals(), textbook.seen);
    size_t rank = rank_of(candidates, textbook.mineral);
    EXPECT_GE(rank, 1u) << textbook.mineral;
    EXPECT_LE(rank, textbook.within)
        << textbook.mineral << " ranks " << rank << ", after " << candidates[0].mineral->name;
    EXPECT_EQ(candidates[rank - 1].score, 0) << textbook.mineral << " should fit every observation";
  }
}

TEST(Identify, EveryObservationOfQuartzFits) {
  Observations seen =
      grain(OpticClass::Uniaxial, OpticSign::Positive, {}, birefringence(0.009), Relief::Low);
  seen.relief.reset();
  seen.n = {1.55, kDefaultNTolerance};
  std::vector<Candidate> candidates = identify(builtin_minerals(), seen);
  ASSERT_EQ(candidates[0].mineral->name, "Quartz");
  ASSERT_EQ(candidates[0].fits.size(), 4u);
  for (const ObservationFit& fit : candidates[0].fits)
    EXPECT_TRUE(fit.fits && fit.miss == 0) << fit.observation;
}

// A miss is counted in the observation's own uncertainties beyond the range:
// quartz's birefringence is 0.009, so 0.015 with 0.002 lies 0.006 away, two
// uncertainties past the one allowed.
TEST(Identify, MissIsCountedInUncertaintiesBeyondTheRange) {
  Observations seen;
  seen.birefringence = birefringence(0.015);
  std::vector<Candidate> candidates = identify(builtin_minerals(), seen);
  const Candidate& quartz = candidates[rank_of(candidates, "Quartz") - 1];
  EXPECT_NEAR(quartz.fits[0].miss, 2, 1e-9);
  EXPECT_NEAR(quartz.score, 2, 1e-9);
  EXPECT_EQ(quartz.fits[0].mineral_value, "0.009");
}

TEST(Identify, FittingEveryObservationRanksAboveAnyMiss) {
  for (const TextbookGrain& textbook : textbook_grains()) {
    std::vector<Candidate> candidates = identify(builtin_minerals(), textbook.seen);
    auto first_miss = std::find_if(candidates.begin(), candidates.end(),
                                   [](const Candidate& c) { return c.score > 0; });
    EXPECT_TRUE(std::all_of(first_miss, candidates.end(), [](const Candidate& c) {
      return std::any_of(c.fits.begin(), c.fits.end(),
                         [](const ObservationFit& f) { return !f.fits; });
    })) << textbook.mineral;
    EXPECT_TRUE(
        std::is_sorted(candidates.begin(), candidates.end(),
                       [](const Candidate& a, const Candidate& b) { return a.score < b.score; }));
  }
}

TEST(Identify, GrainThatFitsNothingStillRanksEveryMineralAndNoneClaimsToFit) {
  Observations seen;
  seen.optic = OpticClass::Isotropic;
  seen.birefringence = birefringence(0.5);
  std::vector<Candidate> candidates = identify(builtin_minerals(), seen);
  ASSERT_EQ(candidates.size(), builtin_minerals().size());
  for (const Candidate& candidate : candidates)
    EXPECT_GT(candidate.score, 0) << candidate.mineral->name;
  // No isotropic mineral has a birefringence, and none anisotropic reaches
  // 0.5: rutile's 0.296 misses least, though rutile is not isotropic.
  EXPECT_EQ(candidates[0].mineral->name, "Rutile");
  EXPECT_EQ(candidates[0].fits.size(), 2u);
  EXPECT_FALSE(candidates[0].fits[0].fits);
}

// 1200 nm in 30 microns is 0.040; 1150 nm in 33 microns and 1250 nm in 27
// bound what the default uncertainties allow.
TEST(Identify, RetardationAndThicknessGiveABirefringenceWithItsUncertainty) {
  Measured b = birefringence_of(Measured{1200, 50}, Measured{30, 3});
  double least = 1150.0 / 33 / 1000, most = 1250.0 / 27 / 1000;
  EXPECT_NEAR(b.value, (least + most) / 2, 1e-12);
  EXPECT_NEAR(b.tolerance, (most - least) / 2, 1e-12);
}

// A colour's retardations, 1150 to 1230 nm, give 1150 nm in 33 microns to
// 1230 nm in 27; a mineral beyond them misses in units of a birefringence's
// uncertainty, however wide the colour: high-order white, from 3684 nm on,
// leaves quartz out by 51 of them.
TEST(Identify, ColourAndThicknessGiveTheBirefringencesOfTheColour) {
  Measured b = birefringence_of_colour({1150, 1230}, {30, 3});
  double least = 1150.0 / 33 / 1000, most = 1230.0 / 27 / 1000;
  EXPECT_NEAR(b.value - b.tolerance, least, 1e-12);
  EXPECT_NEAR(b.value + b.tolerance, most, 1e-12);
  EXPECT_EQ(b.unit, kDefaultBirefringenceTolerance);
  Observations seen;
  seen.birefringence = birefringence_of_colour({3684, 2000000}, {30, 3});
  std::vector<Candidate> candidates = identify(builtin_minerals(), seen);
  auto miss_of = [&](const char* name) {
    return candidates[rank_of(candidates, name) - 1].fits[0].miss;
  };
  EXPECT_NEAR(miss_of("Quartz"), (3684.0 / 33 / 1000 - 0.009) / 0.002, 1e-9);
  EXPECT_EQ(miss_of("Calcite"), 0);
}

TEST(Identify, ReliefBandsAreDistancesFromTheMount) {
  Observations seen;
  seen.relief = Relief::VeryHigh;
  std::vector<Candidate> candidates = identify(builtin_minerals(), seen);
  auto score_of = [&](const char* name) { return candidates[rank_of(candidates, name) - 1].score; };
  EXPECT_EQ(score_of("Zircon"), 0);
  EXPECT_EQ(score_of("Almandine"), 0);
  EXPECT_GT(score_of("Quartz"), 0);
  EXPECT_EQ(relief_of_word("very-high"), Relief::VeryHigh);
  EXPECT_EQ(relief_of_word("steep"), std::nullopt);
}

}  // namespace
