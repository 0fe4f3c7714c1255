#include "optics/c_compen.h"

#include <cmath>

#include "optics/c_gunter.h"
#include "optics/radian.h"
#include "optics/sqr.h"

namespace {

// One index of one material, from its coefficients in the form of the Gunter
// equation: n = sqrt(1 / D + 1).
double dispersion_index(double k1, double k2, double k3, double k4, double Lambda) {
  return std::sqrt(1 / gunter_denominator(k1, k2, k3, k4, Lambda) + 1);
}

}  // namespace

PlateIndices plate_indices(double Lambda, char Mchoice) {
  // Quartz.
  const double qw1 = 0.71966632, qw2 = 1.7111015e-05, qw3 = 7.64024834, qw4 = -7134.65530769;
  const double qe1 = 0.7049117, qe2 = 1.7335126e-05, qe3 = 7.7738238, qe4 = -7144.89756715;
  // Calcite.
  const double cw1 = 0.56943676, cw2 = 1.6530905e-05, cw3 = 10.87078737, cw4 = -9111.7430608;
  const double ce1 = 0.83572236, ce2 = 6.4330579e-06, ce3 = 4.93666362, ce4 = -7305.53330349;
  // MAG.
  const double mw1 = 1.1137441, mw2 = 1.4344653e-05, mw3 = 6.51423376, mw4 = -6874.44695109;
  const double me1 = 1.07436028, me2 = 1.4362171e-05, me3 = 6.41284774, me4 = -6720.96676898;
  switch (Mchoice) {
    case '1':
      return {dispersion_index(qw1, qw2, qw3, qw4, Lambda),
              dispersion_index(qe1, qe2, qe3, qe4, Lambda)};
    case '2':
      return {dispersion_index(cw1, cw2, cw3, cw4, Lambda),
              dispersion_index(ce1, ce2, ce3, ce4, Lambda)};
    case '3':
      return {dispersion_index(mw1, mw2, mw3, mw4, Lambda),
              dispersion_index(me1, me2, me3, me4, Lambda)};
  }
  return {0, 0};
}

Outcome<CompensatorPlate> Calculate_Compensator(CompensatorPlate plate) {
  // Any other pair has no formula and no indices: a retardation of 0 rather
  // than a quotient by zero.
  bool known = (plate.Bchoice == '1' || plate.Bchoice == '2') &&
               (plate.Mchoice >= '1' && plate.Mchoice <= '3');
  if (!known)
    return plate;
  PlateIndices indices = plate_indices(plate.Lambda, plate.Mchoice);
  double Omega = indices.Omega, Epsilon = indices.Epsilon;
  double s = sqr(std::sin(plate.T_angle / Radian));
  double d = plate.Thick * 1000000;  // millimetres to nanometres
  // Calcite is the one material with Omega above Epsilon, so its roots stand
  // in the opposite order to keep the retardation positive.
  bool calcite = plate.Mchoice == '2';
  double Delta = 0;
  if (plate.Bchoice == '1') {
    if (1 - s / sqr(Epsilon) < 0 || 1 - s / sqr(Omega) < 0)
      return Failure{19};
    if (calcite)
      Delta = (d * Omega) * (std::sqrt(1 - s / sqr(Omega)) - std::sqrt(1 - s / sqr(Epsilon)));
    else
      Delta = (d * Omega) * (std::sqrt(1 - s / sqr(Epsilon)) - std::sqrt(1 - s / sqr(Omega)));
  } else if (plate.Bchoice == '2') {
    if (sqr(Epsilon) - s < 0 || sqr(Omega) - s < 0)
      return Failure{19};
    if (calcite)
      Delta = d * ((Epsilon / Omega) * std::sqrt(sqr(Omega) - s) - std::sqrt(sqr(Epsilon) - s));
    else
      Delta = d * (std::sqrt(sqr(Epsilon) - s) - (Epsilon / Omega) * std::sqrt(sqr(Omega) - s));
  }
  plate.Delta = Delta;
  return plate;
}

bool lacks_reference_table(char Bchoice, char Mchoice) {
  return (Bchoice == '1' && Mchoice != '3') || (Bchoice == '2' && Mchoice == '3');
}

namespace {

bool lacks_table(const CompensatorPlate& plate) {
  return lacks_reference_table(plate.Bchoice, plate.Mchoice);
}

// The notice is these lines as one text, for the outputs that print none.
constexpr ResultKey kNotice = {"notice", "text", "or null when a table checks the pair"};

constexpr ResultLine<CompensatorPlate> kCompensatorLines[] = {
    {"\tRetardation = %.1f nm at %.1f lambda\n",
     &CompensatorPlate::Delta,
     &CompensatorPlate::Lambda,
     {"retardation", "nanometres"}},
    {"\n\tI do not have access to tables for your selection of\n", lacks_table, kNotice},
    {"\tmaterial and compensator type.  The results the program\n", lacks_table, kNotice},
    {"\tprints should be checked with your manual.  Please send me\n", lacks_table, kNotice},
    {"\ta copy of your manual so I can check the program in more\n", lacks_table, kNotice},
    {"\tdepth.\n", lacks_table, kNotice},
};

}  // namespace

ResultLines<CompensatorPlate> compensator_lines() {
  return kCompensatorLines;
}
