#include "chart/computed_chart.h"

SwatchAt computed_swatches(Illuminant illuminant, bool parallel) {
  return [=](double retardation_nm) {
    InterferenceColour colour = interference_colour(retardation_nm, illuminant, parallel);
    return Swatch{colour.srgb, described_colour(colour)};
  };
}

std::string michel_levy_chart(const ChartOptions& options, const SwatchWrapper& wrap) {
  PlateSwatchAt plate_swatch_at;
  if (options.plate && options.plate->dispersion) {
    plate_swatch_at = [&options](double thickness_um) {
      DispersedColour colour = dispersed_colour(*options.plate->dispersion, thickness_um,
                                                options.illuminant, options.parallel);
      return Swatch{srgb_hex(colour.srgb.red, colour.srgb.green, colour.srgb.blue), colour.name};
    };
  }
  SwatchAt swatches = computed_swatches(options.illuminant, options.parallel);
  return michel_levy_svg(options, wrap ? wrap(swatches) : swatches, plate_swatch_at);
}
