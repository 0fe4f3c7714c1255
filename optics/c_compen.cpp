#include "optics/c_compen.h"

#include <cmath>

#include "optics/c_gunter.h"
#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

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

CompensatorRetardation compensator_retardation(double Thick, double Lambda, double T_angle,
                                               char Bchoice, char Mchoice) {
  const double Radian = 57.29577951;
  PlateIndices indices = plate_indices(Lambda, Mchoice);
  double Omega = indices.Omega, Epsilon = indices.Epsilon;
  double s = sqr(std::sin(T_angle / Radian));
  double d = Thick * 1000000;  // millimetres to nanometres
  // Calcite is the one material with Omega above Epsilon, so its roots stand
  // in the opposite order to keep the retardation positive.
  bool calcite = Mchoice == '2';
  double Delta = 0;
  if (Bchoice == '1') {
    if (1 - s / sqr(Epsilon) < 0 || 1 - s / sqr(Omega) < 0)
      return {0, 19};
    if (calcite)
      Delta = (d * Omega) * (std::sqrt(1 - s / sqr(Omega)) - std::sqrt(1 - s / sqr(Epsilon)));
    else
      Delta = (d * Omega) * (std::sqrt(1 - s / sqr(Epsilon)) - std::sqrt(1 - s / sqr(Omega)));
  } else if (Bchoice == '2') {
    if (sqr(Epsilon) - s < 0 || sqr(Omega) - s < 0)
      return {0, 19};
    if (calcite)
      Delta = d * ((Epsilon / Omega) * std::sqrt(sqr(Omega) - s) - std::sqrt(sqr(Epsilon) - s));
    else
      Delta = d * (std::sqrt(sqr(Epsilon) - s) - (Epsilon / Omega) * std::sqrt(sqr(Omega) - s));
  }
  return {Delta, 0};
}

bool lacks_reference_table(char Bchoice, char Mchoice) {
  return (Bchoice == '1' && Mchoice != '3') || (Bchoice == '2' && Mchoice == '3');
}

void Calculate_Compensator(double Thick, double Lambda, double T_angle, char Bchoice,
                           char Mchoice) {
  // The screen passes nothing else; any other pair has no formula and no
  // indices, so it prints nothing rather than a quotient by zero.
  bool known = (Bchoice == '1' || Bchoice == '2') && (Mchoice >= '1' && Mchoice <= '3');
  if (!known)
    return;
  CompensatorRetardation plate = compensator_retardation(Thick, Lambda, T_angle, Bchoice, Mchoice);
  if (plate.Error_Code != 0) {
    Report_Error(plate.Error_Code);
    return;
  }
  print("\n");
  print_compensator(plate, Lambda, Bchoice, Mchoice);
  pause_for_return();
}

void print_compensator(const CompensatorRetardation& plate, double Lambda, char Bchoice,
                       char Mchoice) {
  print_format("\tRetardation = %.1f nm at %.1f lambda\n", plate.Delta, Lambda);
  if (lacks_reference_table(Bchoice, Mchoice))
    print_texts({
        "\n\tI do not have access to tables for your selection of\n",
        "\tmaterial and compensator type.  The results the program\n",
        "\tprints should be checked with your manual.  Please send me\n",
        "\ta copy of your manual so I can check the program in more\n",
        "\tdepth.\n",
    });
}
