#include "optics/c_snell.h"

#include <cmath>
#include <optional>

#include "shell/console.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/unit_arg.h"

namespace {

// The angle, in degrees, whose sine is |x|; empty when there is none.
std::optional<double> arcsine_degrees(double x) {
  const double Radian = 57.29577951;
  std::optional<double> argument = unit_argument(x);
  if (!argument)
    return std::nullopt;
  return std::asin(*argument) * Radian;
}

}  // namespace

SnellSolution solve_snell(double N_incd, double N_tran, double Theta_incd, double Theta_tran,
                          char SNchoice) {
  const double Radian = 57.29577951;
  short Error_Code = 0;
  switch (SNchoice) {
    case '1':
      if (Theta_incd == 0) {
        Error_Code = 10;
      } else {
        N_incd = N_tran * std::sin(Theta_tran / Radian) / std::sin(Theta_incd / Radian);
        // An angle so small that its sine underflows leaves the quotient
        // infinite (or 0 / 0): as undefined as an angle of exactly 0.
        if (!std::isfinite(N_incd))
          Error_Code = 10;
      }
      break;
    case '2':
      if (Theta_tran == 0) {
        Error_Code = 11;
      } else {
        N_tran = N_incd * std::sin(Theta_incd / Radian) / std::sin(Theta_tran / Radian);
        if (!std::isfinite(N_tran))
          Error_Code = 11;
      }
      break;
    case '3': {
      // Beyond the limit the incident ray would have to lie past 90 degrees.
      if (!(N_tran < N_incd)) {
        std::optional<double> limit = arcsine_degrees(N_incd / N_tran);
        if (!limit || Theta_tran > *limit)
          Error_Code = 12;
      }
      if (Error_Code == 0) {
        std::optional<double> angle =
            arcsine_degrees(N_tran * std::sin(Theta_tran / Radian) / N_incd);
        if (angle)
          Theta_incd = *angle;
        else
          Error_Code = 12;
      }
      break;
    }
    case '4': {
      if (!(N_incd < N_tran)) {
        std::optional<double> limit = arcsine_degrees(N_tran / N_incd);
        if (!limit || Theta_incd > *limit)
          Error_Code = 13;
      }
      if (Error_Code == 0) {
        std::optional<double> angle =
            arcsine_degrees(N_incd * std::sin(Theta_incd / Radian) / N_tran);
        if (angle)
          Theta_tran = *angle;
        else
          Error_Code = 13;
      }
      break;
    }
  }
  // The critical angle comes from the indices as they now stand, a computed
  // index included.
  double Theta_ca = 90;
  if (Error_Code == 0 && N_incd > N_tran)
    Theta_ca = std::asin(N_tran / N_incd) * Radian;
  return {Error_Code, N_incd, N_tran, Theta_incd, Theta_tran, Theta_ca};
}

void Calculate_Snell(double N_incd, double N_tran, double Theta_incd, double Theta_tran,
                     char SNchoice) {
  SnellSolution s = solve_snell(N_incd, N_tran, Theta_incd, Theta_tran, SNchoice);
  if (s.Error_Code != 0) {
    Report_Error(s.Error_Code);
    return;
  }
  print("\n");
  print_snell(s);
  pause_for_return();
}

void print_snell(const SnellSolution& s) {
  print_format("\tni             = %.4f\n", s.N_incd);
  print_format("\tnt             = %.4f\n", s.N_tran);
  print_format("\ttheta i        = %.2f\n", s.Theta_incd);
  if (s.Theta_tran > s.Theta_ca)
    print_format("\ttheta t        = %.2f is past the critical angle\n", s.Theta_tran);
  else
    print_format("\ttheta t        = %.2f\n", s.Theta_tran);
  if (s.N_incd > s.N_tran)
    print_format("\tcritical angle = %.2f\n", s.Theta_ca);
  else
    print("\t-> No critical angle. \n");
}
