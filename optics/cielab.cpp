#include "optics/cielab.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The sRGB transfer curve undone.
double linear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double lab_curve(double ratio) {
  constexpr double kEdge = 216.0 / 24389, kSlope = 24389.0 / 27;
  return ratio > kEdge ? std::cbrt(ratio) : (kSlope * ratio + 16) / 116;
}

double hue_of(double a, double b) {
  if (a == 0 && b == 0)
    return 0;
  double hue = std::atan2(b, a) / kDegree;
  return hue < 0 ? hue + 360 : hue;
}

}  // namespace

double Lab::chroma() const {
  return std::hypot(a, b);
}

double Lab::hue() const {
  return hue_of(a, b);
}

Tristimulus xyz_of_srgb(Srgb colour) {
  double r = linear(colour.red), g = linear(colour.green), b = linear(colour.blue);
  // The inverse of the sRGB matrix.
  return {0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
          0.0193 * r + 0.1192 * g + 0.9505 * b};
}

Lab lab_of_srgb(Srgb colour) {
  Tristimulus xyz = xyz_of_srgb(colour);
  double x = xyz.x, y = xyz.y, z = xyz.z;
  // The screen's white.
  double fx = lab_curve(x / 0.95047), fy = lab_curve(y / 1.0), fz = lab_curve(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// As Sharma, Wu and Dalal set it out (2005), with their rules for the mean
// hue and the hue difference where the hues are 180 degrees apart or a
// chroma is zero.
double ciede2000(const Lab& first, const Lab& second) {
  double c1 = first.chroma(), c2 = second.chroma(), mean_c = (c1 + c2) / 2;
  double mean_c7 = std::pow(mean_c, 7);
  double g = 0.5 * (1 - std::sqrt(mean_c7 / (mean_c7 + std::pow(25.0, 7))));
  double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
  double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
  double hp1 = hue_of(a1, first.b), hp2 = hue_of(a2, second.b);

  double dl = second.lightness - first.lightness, dc = cp2 - cp1, dh = 0;
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    if (dh > 180)
      dh -= 360;
    else if (dh < -180)
      dh += 360;
  }
  double d_big_h = 2 * std::sqrt(cp1 * cp2) * std::sin(dh / 2 * kDegree);

  double mean_l = (first.lightness + second.lightness) / 2, mean_cp = (cp1 + cp2) / 2;
  double mean_hp = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    if (std::abs(hp1 - hp2) <= 180)
      mean_hp /= 2;
    else
      mean_hp = hp1 + hp2 < 360 ? (hp1 + hp2 + 360) / 2 : (hp1 + hp2 - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos((mean_hp - 30) * kDegree) +
             0.24 * std::cos(2 * mean_hp * kDegree) + 0.32 * std::cos((3 * mean_hp + 6) * kDegree) -
             0.20 * std::cos((4 * mean_hp - 63) * kDegree);
  double d_theta = 30 * std::exp(-std::pow((mean_hp - 275) / 25, 2));
  double mean_cp7 = std::pow(mean_cp, 7);
  double rc = 2 * std::sqrt(mean_cp7 / (mean_cp7 + std::pow(25.0, 7)));
  double l50 = (mean_l - 50) * (mean_l - 50);
  double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50), sc = 1 + 0.045 * mean_cp,
         sh = 1 + 0.015 * mean_cp * t;
  double rt = -std::sin(2 * d_theta * kDegree) * rc;
  double l_term = dl / sl, c_term = dc / sc, h_term = d_big_h / sh;
  return std::sqrt(l_term * l_term + c_term * c_term + h_term * h_term + rt * c_term * h_term);
}
