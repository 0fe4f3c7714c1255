#include "optics/c_retard.h"

#include <cmath>

namespace {

constexpr ResultLine<PlateRetardation> kRetardationLines[] = {
    {"\tRetardation    = %.1f nm.\n", &PlateRetardation::Retdn, {"retardation"}},
    {"\tBirefringence  = %.4f\n", &PlateRetardation::Biref, {"birefringence"}},
    {"\tThickness      = %.1f microns.\n", &PlateRetardation::Thick, {"thickness"}},
};

}  // namespace

Outcome<PlateRetardation> Calculate_Retardation(PlateRetardation plate,
                                                Sought<PlateRetardation> sought) {
  if (sought == &PlateRetardation::Retdn)
    plate.Retdn = (plate.Biref * plate.Thick) * 1000;
  else if (sought == &PlateRetardation::Biref)
    plate.Biref = plate.Retdn / (plate.Thick * 1000);
  else if (sought == &PlateRetardation::Thick)
    plate.Thick = plate.Retdn / (plate.Biref * 1000);
  // A tiny typed divisor can carry the quotient past the largest double.
  if (!std::isfinite(plate.Biref) || !std::isfinite(plate.Thick))
    return Failure{3};
  return plate;
}

ResultLines<PlateRetardation> retardation_lines() {
  return kRetardationLines;
}
