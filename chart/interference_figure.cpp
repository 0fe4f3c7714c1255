#include "chart/interference_figure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "optics/fringe_table.h"

void figure_point(int size, int row, int column, double& x, double& y) {
  double radius = size / 2.0;
  x = (column + 0.5 - radius) / radius;
  y = (radius - (row + 0.5)) / radius;
}

namespace {

unsigned char channel_byte(double channel) {
  return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

Transmission point_transmission(const Conoscope& scope, const FigureView& view, double x,
                                double y) {
  Retarder section = figure_retarder(scope, x, y);
  if (!view.plate_nm)
    return transmission(view.polars, section, nullptr);
  Retarder plate = accessory_plate(*view.plate_nm);
  return transmission(view.polars, section, &plate);
}

// One line's grey: the fraction passed of the illuminant's own light.
Srgb line_srgb(const Transmission& t, const FigureLight& light, Tristimulus white) {
  double fraction = std::clamp(transmitted_fraction(t, *light.wavelength_nm), 0.0, 1.0);
  return light_srgb({fraction * white.x, fraction * white.y, fraction * white.z}, light.illuminant);
}

// The largest retardation the field holds: the section's birefringence at
// most that of the crystal's extreme indices, over the longest path, the
// plate's added.
double largest_retardation(const Conoscope& scope, const FigureView& view) {
  const Indicatrix& n = scope.crystal.indicatrix;
  double spread = std::max({n.n_x, n.n_y, n.n_z}) - std::min({n.n_x, n.n_y, n.n_z});
  double sine = scope.numerical_aperture / scope.crystal.mean_index;
  double longest = 1 / std::sqrt(1 - sine * sine);
  return 1000 * scope.thickness_um * spread * longest + view.plate_nm.value_or(0) + 1;
}

RgbImage figure_of(int size, const std::function<Srgb(double x, double y)>& colour_at) {
  RgbImage image;
  image.width = image.height = size;
  image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 3, 0);
  unsigned char* pixel = image.pixels.data();
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column, pixel += 3) {
      double x, y;
      figure_point(size, row, column, x, y);
      if (x * x + y * y > 1)
        continue;
      Srgb colour = colour_at(x, y);
      pixel[0] = channel_byte(colour.red);
      pixel[1] = channel_byte(colour.green);
      pixel[2] = channel_byte(colour.blue);
    }
  }
  return image;
}

}  // namespace

Srgb figure_point_srgb(const Conoscope& scope, const FigureView& view, double x, double y) {
  Transmission t = point_transmission(scope, view, x, y);
  if (view.light.wavelength_nm)
    return line_srgb(t, view.light, illuminant_white(view.light.illuminant));
  return transmitted_srgb(t, view.light.illuminant);
}

RgbImage interference_figure(const Conoscope& scope, const FigureView& view, int size) {
  Illuminant illuminant = view.light.illuminant;
  if (view.light.wavelength_nm) {
    Tristimulus white = illuminant_white(illuminant);
    return figure_of(size, [&](double x, double y) {
      return line_srgb(point_transmission(scope, view, x, y), view.light, white);
    });
  }
  FringeTable table(illuminant, largest_retardation(scope, view));
  return figure_of(size, [&](double x, double y) {
    return light_srgb(table.light(point_transmission(scope, view, x, y)), illuminant);
  });
}

RgbImage interference_figure_integrated(const Conoscope& scope, const FigureView& view, int size) {
  return figure_of(size, [&](double x, double y) { return figure_point_srgb(scope, view, x, y); });
}
