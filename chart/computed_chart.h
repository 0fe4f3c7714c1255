#pragma once

// The chart painted with the interference colours that optics/ computes.

#include <string>

#include "chart/michel_levy.h"

// The computed colour and its described name at each retardation.
SwatchAt computed_swatches(Illuminant illuminant, bool parallel);

// michel_levy_svg with the computed colours of the options' light.
std::string michel_levy_chart(const ChartOptions& options);
