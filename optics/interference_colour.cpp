#include "optics/interference_colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "optics/colour_tables.h"

namespace {

struct Xyz {
  double x, y, z;
};

using Matrix = double[3][3];

// XYZ to linear sRGB, and the Bradford cone responses, as their standards
// give them; the white every screen is adapted to is sRGB's own D65.
constexpr Matrix kXyzToLinearSrgb = {
    {3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
constexpr Matrix kBradford = {
    {0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
constexpr Matrix kBradfordInverse = {{0.9869929, -0.1470543, 0.1599627},
                                     {0.4323053, 0.5183603, 0.0492912},
                                     {-0.0085287, 0.0400428, 0.9684867}};
constexpr Xyz kScreenWhite = {0.95047, 1.0, 1.08883};

Xyz times(const Matrix& m, Xyz v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

double power(const SpectralRow& row, Illuminant illuminant) {
  return illuminant == Illuminant::A ? row.a : row.d65;
}

// What the observer sees of the illuminant through a transmission, one table
// row per wavelength, unscaled.
template <typename Transmission>
Xyz seen(Illuminant illuminant, Transmission transmission) {
  Xyz sum = {0, 0, 0};
  for (const SpectralRow& row : kSpectralRows) {
    double light = transmission(row.wavelength_nm) * power(row, illuminant);
    sum.x += light * row.x_bar;
    sum.y += light * row.y_bar;
    sum.z += light * row.z_bar;
  }
  return sum;
}

// How one illuminant's spectra become linear sRGB: the scale that makes its
// white Y = 1, and the Bradford adaptation of that white to the screen's.
struct Viewing {
  double scale;
  double cone_gain[3];

  explicit Viewing(Illuminant illuminant) {
    Xyz white = seen(illuminant, [](int) { return 1.0; });
    scale = 1 / white.y;
    white = {white.x * scale, white.y * scale, white.z * scale};
    Xyz from = times(kBradford, white), to = times(kBradford, kScreenWhite);
    cone_gain[0] = to.x / from.x;
    cone_gain[1] = to.y / from.y;
    cone_gain[2] = to.z / from.z;
  }

  Xyz linear_srgb(Xyz spectrum_sum) const {
    Xyz xyz = {spectrum_sum.x * scale, spectrum_sum.y * scale, spectrum_sum.z * scale};
    Xyz cones = times(kBradford, xyz);
    cones = {cones.x * cone_gain[0], cones.y * cone_gain[1], cones.z * cone_gain[2]};
    return times(kXyzToLinearSrgb, times(kBradfordInverse, cones));
  }
};

const Viewing& viewing(Illuminant illuminant) {
  static const Viewing d65(Illuminant::D65), a(Illuminant::A);
  return illuminant == Illuminant::A ? a : d65;
}

// The sRGB transfer curve, after clipping to the screen's range.
double encoded(double linear) {
  double c = std::clamp(linear, 0.0, 1.0);
  double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return std::clamp(v, 0.0, 1.0);
}

// The ranges were read off the computed colours under D65 and agree with the
// names printed charts give them; the tests hold the landmarks to them.
constexpr ColourNameRange kColourNames[] = {
    // First order.
    {0, "black"},
    {40, "grey"},
    {200, "white"},
    {290, "yellow"},
    {420, "orange"},
    {480, "red"},
    {530, "violet"},
    // Second order, from the sensitive tint's 550 nm.
    {565, "indigo"},
    {590, "blue"},
    {710, "green"},
    {820, "yellow"},
    {930, "orange"},
    {990, "red"},
    {1060, "violet"},
    // Third order, from 1100 nm.
    {1120, "indigo"},
    {1150, "blue"},
    {1230, "green"},
    {1340, "greenish yellow"},
    {1440, "pink"},
    {1500, "magenta"},
    {1640, "violet"},
    // Fourth order, from 1650 nm.
    {1700, "greyish blue"},
    {1740, "green"},
    {1950, "grey"},
    {2010, "pink"},
};

// The named range that holds |retardation_nm| (of the named orders).
const ColourNameRange& crossed_colour_range(double retardation_nm) {
  const ColourNameRange* found = &kColourNames[0];
  for (const ColourNameRange& range : kColourNames)
    if (retardation_nm >= range.from_nm)
      found = &range;
  return *found;
}

}  // namespace

std::span<const IlluminantName> illuminant_names() {
  static constexpr IlluminantName kNames[] = {{Illuminant::D65, "D65", "daylight"},
                                              {Illuminant::A, "A", "a tungsten-halogen lamp"}};
  return kNames;
}

const char* illuminant_name(Illuminant illuminant) {
  for (const IlluminantName& named : illuminant_names()) {
    if (named.illuminant == illuminant)
      return named.name;
  }
  return "";
}

std::string described_colour(const InterferenceColour& colour) {
  static const char* const kOrdinals[] = {"first", "second", "third", "fourth"};
  if (colour.order < 1 || colour.order > kHighestNamedOrder)
    return colour.name;
  // A tint that straddles the end of an order, as the violet of the 550 nm
  // sensitive-tint plate does, is called by the order it begins in: the
  // sensitive tint is the first-order red/violet.
  int order = colour.order;
  if (colour.crossed)
    order = interference_order(crossed_colour_range(colour.retardation_nm).from_nm);
  return std::string(kOrdinals[order - 1]) + "-order " + colour.name;
}

std::optional<Illuminant> illuminant_from_name(std::string_view name) {
  auto same = [](char a, char b) {
    return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
  };
  for (const IlluminantName& named : illuminant_names()) {
    std::string_view wanted = named.name;
    if (name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), same))
      return named.illuminant;
  }
  return std::nullopt;
}

int interference_order(double retardation_nm) {
  double order = std::floor(retardation_nm / kOrderStep_nm) + 1;
  // Far beyond any plate, but the order must still be an int.
  constexpr double kHighestOrder = 1e9;
  return order < kHighestOrder ? static_cast<int>(order) : static_cast<int>(kHighestOrder);
}

std::span<const ColourNameRange> colour_name_table() {
  return kColourNames;
}

const char* crossed_colour_name(double retardation_nm) {
  if (interference_order(retardation_nm) > kHighestNamedOrder)
    return "high-order white";
  return crossed_colour_range(retardation_nm).name;
}

const char* plain_colour_name(double red, double green, double blue) {
  double high = std::max({red, green, blue}), low = std::min({red, green, blue});
  double chroma = high - low, lightness = (high + low) / 2;
  if (high < 0.12)
    return "black";
  if (chroma < 0.1)
    return lightness > 0.85 ? "white" : "grey";
  double hue;  // degrees
  if (high == red)
    hue = 60 * std::fmod((green - blue) / chroma + 6, 6.0);
  else if (high == green)
    hue = 60 * ((blue - red) / chroma + 2);
  else
    hue = 60 * ((red - green) / chroma + 4);
  bool reddish = hue >= 290 || hue < 15;
  if (reddish && lightness > 0.75)
    return "pink";
  if (hue < 15)
    return "red";
  if (hue < 40)
    return "orange";
  if (hue < 70)
    return "yellow";
  if (hue < 165)
    return "green";
  if (hue < 250)
    return "blue";
  if (hue < 265)
    return "indigo";
  if (hue < 290)
    return "violet";
  if (hue < 335)
    return "magenta";
  return "red";
}

std::string srgb_hex(double red, double green, double blue) {
  auto byte = [](double channel) { return static_cast<int>(std::lround(channel * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(red), byte(green), byte(blue));
  return text;
}

InterferenceColour interference_colour(double retardation_nm, Illuminant illuminant,
                                       bool parallel) {
  auto transmission = [&](int wavelength_nm) {
    double phase = std::numbers::pi * retardation_nm / wavelength_nm;
    double amplitude = parallel ? std::cos(phase) : std::sin(phase);
    return amplitude * amplitude;
  };
  Xyz linear = viewing(illuminant).linear_srgb(seen(illuminant, transmission));
  InterferenceColour colour;
  colour.retardation_nm = retardation_nm;
  colour.order = interference_order(retardation_nm);
  colour.red = encoded(linear.x);
  colour.green = encoded(linear.y);
  colour.blue = encoded(linear.z);
  colour.srgb = srgb_hex(colour.red, colour.green, colour.blue);
  colour.name = parallel ? plain_colour_name(colour.red, colour.green, colour.blue)
                         : crossed_colour_name(retardation_nm);
  colour.crossed = !parallel;
  colour.illuminant = illuminant;
  return colour;
}
