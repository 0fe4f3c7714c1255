#include "optics/c_snell.h"

#include <cmath>
#include <optional>

#include "optics/radian.h"
#include "optics/refractive_index.h"
#include "optics/unit_arg.h"

namespace {

// The angle, in degrees, whose sine is |x|; empty when there is none.
std::optional<double> arcsine_degrees(double x) {
  std::optional<double> argument = unit_argument(x);
  if (!argument)
    return std::nullopt;
  return std::asin(*argument) * Radian;
}

}  // namespace

Outcome<SnellLaw> Calculate_Snell(SnellLaw s, Sought<SnellLaw> sought) {
  if (sought == &SnellLaw::N_incd) {
    if (s.Theta_incd == 0)
      return Failure{10};
    s.N_incd = s.N_tran * std::sin(s.Theta_tran / Radian) / std::sin(s.Theta_incd / Radian);
    // An angle so small that its sine underflows leaves the quotient
    // infinite (or 0 / 0): as undefined as an angle of exactly 0.
    if (!std::isfinite(s.N_incd))
      return Failure{10};
    if (!is_possible_index(s.N_incd))
      return Failure{7};
  } else if (sought == &SnellLaw::N_tran) {
    if (s.Theta_tran == 0)
      return Failure{11};
    s.N_tran = s.N_incd * std::sin(s.Theta_incd / Radian) / std::sin(s.Theta_tran / Radian);
    if (!std::isfinite(s.N_tran))
      return Failure{11};
    if (!is_possible_index(s.N_tran))
      return Failure{7};
  } else if (sought == &SnellLaw::Theta_incd) {
    // Beyond the limit the incident ray would have to lie past 90 degrees.
    if (!(s.N_tran < s.N_incd)) {
      std::optional<double> limit = arcsine_degrees(s.N_incd / s.N_tran);
      if (!limit || s.Theta_tran > *limit)
        return Failure{12};
    }
    std::optional<double> angle =
        arcsine_degrees(s.N_tran * std::sin(s.Theta_tran / Radian) / s.N_incd);
    if (!angle)
      return Failure{12};
    s.Theta_incd = *angle;
  } else if (sought == &SnellLaw::Theta_tran) {
    if (!(s.N_incd < s.N_tran)) {
      std::optional<double> limit = arcsine_degrees(s.N_tran / s.N_incd);
      if (!limit || s.Theta_incd > *limit)
        return Failure{13};
    }
    std::optional<double> angle =
        arcsine_degrees(s.N_incd * std::sin(s.Theta_incd / Radian) / s.N_tran);
    if (!angle)
      return Failure{13};
    s.Theta_tran = *angle;
  }
  // The critical angle comes from the indices as they now stand, a computed
  // index included.
  s.Theta_ca = std::nullopt;
  if (s.N_incd > s.N_tran)
    s.Theta_ca = std::asin(s.N_tran / s.N_incd) * Radian;
  return s;
}

namespace {

bool past_critical(const SnellLaw& s) {
  return s.Theta_ca && s.Theta_tran > *s.Theta_ca;
}

bool within_critical(const SnellLaw& s) {
  return !past_critical(s);
}

bool no_critical_angle(const SnellLaw& s) {
  return !s.Theta_ca;
}

constexpr ResultLine<SnellLaw> kSnellLines[] = {
    {"\tni             = %.4f\n", &SnellLaw::N_incd, {"ni"}},
    {"\tnt             = %.4f\n", &SnellLaw::N_tran, {"nt"}},
    {"\ttheta i        = %.2f\n", &SnellLaw::Theta_incd, {"theta_i"}},
    {"\ttheta t        = %.2f is past the critical angle\n",
     &SnellLaw::Theta_tran,
     past_critical,
     {"theta_t"}},
    {"\ttheta t        = %.2f\n", &SnellLaw::Theta_tran, within_critical, {"theta_t"}},
    {"\tcritical angle = %.2f\n",
     &SnellLaw::Theta_ca,
     {"critical_angle", "degrees", "or null when there is none"}},
    {"\t-> No critical angle. \n", no_critical_angle},
};

}  // namespace

ResultLines<SnellLaw> snell_lines() {
  return kSnellLines;
}
