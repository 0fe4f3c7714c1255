#include "optics/screen_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Matrix = double[3][3];

// XYZ to linear sRGB, and the Bradford cone responses, as their standards
// give them; the white every screen is adapted to is sRGB's own D65.
constexpr Matrix kTristimulusToLinearSrgb = {
    {3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
constexpr Matrix kBradford = {
    {0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
constexpr Matrix kBradfordInverse = {{0.9869929, -0.1470543, 0.1599627},
                                     {0.4323053, 0.5183603, 0.0492912},
                                     {-0.0085287, 0.0400428, 0.9684867}};
constexpr Tristimulus kScreenWhite = {0.95047, 1.0, 1.08883};

Tristimulus times(const Matrix& m, Tristimulus v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// How one illuminant's light becomes linear sRGB: the scale that makes its
// white Y = 1, and the Bradford adaptation of that white to the screen's.
struct Viewing {
  double scale;
  double cone_gain[3];

  explicit Viewing(Tristimulus white) {
    scale = 1 / white.y;
    Tristimulus w = {white.x * scale, white.y * scale, white.z * scale};
    Tristimulus from = times(kBradford, w), to = times(kBradford, kScreenWhite);
    cone_gain[0] = to.x / from.x;
    cone_gain[1] = to.y / from.y;
    cone_gain[2] = to.z / from.z;
  }

  Tristimulus linear_srgb(Tristimulus light) const {
    Tristimulus xyz = {light.x * scale, light.y * scale, light.z * scale};
    Tristimulus cones = times(kBradford, xyz);
    cones = {cones.x * cone_gain[0], cones.y * cone_gain[1], cones.z * cone_gain[2]};
    return times(kTristimulusToLinearSrgb, times(kBradfordInverse, cones));
  }
};

const Viewing& viewing(Illuminant illuminant) {
  static const Viewing d65(illuminant_white(Illuminant::D65)), a(illuminant_white(Illuminant::A));
  return illuminant == Illuminant::A ? a : d65;
}

// The sRGB transfer curve, after clipping to the screen's range.
double encoded(double linear) {
  double c = std::clamp(linear, 0.0, 1.0);
  double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return std::clamp(v, 0.0, 1.0);
}

}  // namespace

std::string srgb_hex(double red, double green, double blue) {
  auto byte = [](double channel) { return static_cast<int>(std::lround(channel * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(red), byte(green), byte(blue));
  return text;
}

Srgb srgb_of_light(Tristimulus light, Tristimulus white) {
  Tristimulus linear = Viewing(white).linear_srgb(light);
  return {encoded(linear.x), encoded(linear.y), encoded(linear.z)};
}

Srgb light_srgb(Tristimulus light, Illuminant illuminant) {
  Tristimulus linear = viewing(illuminant).linear_srgb(light);
  return {encoded(linear.x), encoded(linear.y), encoded(linear.z)};
}

Srgb plate_srgb(double retardation_nm, Illuminant illuminant, bool parallel) {
  return light_srgb(plate_light(retardation_nm, illuminant, parallel), illuminant);
}

Srgb plate_srgb(const RetardationSpectrum& retardation, Illuminant illuminant, bool parallel) {
  return light_srgb(plate_light(retardation, illuminant, parallel), illuminant);
}
