#pragma once

#include <optional>

#include "optics/outcome.h"
#include "optics/result_line.h"

// 2V by Kamb's method, from the numerical aperture NA of the objective, the
// index Beta and the stage rotation SR (degrees): with
// T = 0.5 + sin(2 SR) ((Beta / NA)^2 - 0.5), sin V = 1 / sqrt(T).
struct KambMethod {
  double NA;
  double Beta;
  double SR;
  // Computed:
  std::optional<double> Two_V = std::nullopt;  // degrees; none when 2V is imaginary (T below 1)
  const char* Figure = "";  // "AB" below 90 degrees, "OB" up to 180, "ON" for an imaginary 2V
};

// 2V and the kind of interference figure; error 29 when T is not positive.
Outcome<KambMethod> Calculate_Kamb(KambMethod typed);

// The inputs, 2V (or that it is imaginary) and the kind of interference figure.
ResultLines<KambMethod> kamb_lines();
