#include "chart/computed_chart.h"

SwatchAt computed_swatches(Illuminant illuminant, bool parallel) {
  return [=](double retardation_nm) {
    InterferenceColour colour = interference_colour(retardation_nm, illuminant, parallel);
    return Swatch{colour.srgb, described_colour(colour)};
  };
}

std::string michel_levy_chart(const ChartOptions& options) {
  return michel_levy_svg(options, computed_swatches(options.illuminant, options.parallel));
}
