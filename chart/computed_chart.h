#pragma once

// The chart painted with the interference colours that optics/ computes.

#include <functional>
#include <string>

#include "chart/michel_levy.h"

// The computed colour and its described name at each retardation.
SwatchAt computed_swatches(Illuminant illuminant, bool parallel);

// Lets a caller look in between the colours a drawing takes, as the Python
// module does to handle Ctrl-C: it returns the function the chart calls.
using SwatchWrapper = std::function<SwatchAt(SwatchAt)>;

// michel_levy_svg with the computed colours of the options' light.
std::string michel_levy_chart(const ChartOptions& options, const SwatchWrapper& wrap = nullptr);
