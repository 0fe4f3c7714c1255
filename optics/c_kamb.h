#pragma once

// 2V by Kamb's method, from the numerical aperture NA of the objective, the
// index Beta and the stage rotation SR (degrees): with
// T = 0.5 + sin(2 SR) ((Beta / NA)^2 - 0.5), sin V = 1 / sqrt(T).
struct KambResult {
  // 0, or 29 when T is not positive and 2V is undefined.
  short Error_Code;
  // 2V in degrees; 200 marks an imaginary 2V (T below 1).
  double Two_V;
};

KambResult kamb_two_v(double NA, double Beta, double SR);

// The kind of interference figure: "AB" below 90 degrees, "OB" up to 180,
// "ON" for an imaginary 2V.
const char* kamb_figure(const KambResult& kamb);

// Prints the inputs, 2V and the kind of interference figure.
void print_kamb(double NA, double Beta, double SR, const KambResult& kamb);

// Computes, prints the inputs, 2V and the kind of interference figure, and
// waits for Return; or reports an undefined 2V.
void Calculate_Kamb(double NA, double Beta, double SR);
