#pragma once

// The Michel-Levy chart as SVG text: retardation along the bottom painted
// with the interference colours, thickness up the side, straight lines of
// constant birefringence from the origin, the order boundaries, the usual
// 30-micron thin section and, if asked, one plate marked on it.  The writer
// only draws: the colour at each retardation comes from its caller.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/mineral_marks.h"
#include "optics/birefringence_dispersion.h"
#include "optics/interference_colour.h"

struct ChartPlate {
  double birefringence;  // for a dispersed plate, the magnitude at the D line
  double thickness_um;
  // A birefringence that changes with the wavelength: the chart then draws a
  // band of the plate's own colours beside the chart's.
  std::optional<SectionBirefringence> dispersion = std::nullopt;
};

struct ChartOptions {
  double max_retardation_nm = 2000;
  double max_thickness_um = 50;
  Illuminant illuminant = Illuminant::D65;
  bool parallel = false;  // between parallel polars instead of crossed ones
  std::optional<ChartPlate> plate;
  // Minerals named along the edges by their range of birefringence.
  std::vector<ChartMineral> minerals;
};

// The limits a chart can be drawn for.  At most 20000 nm and 1000 microns:
// the band keeps a colour per 2 nm, so its size grows with the retardation.
// At least 1 nm and 0.1 micron: a smaller chart has nothing left to show (its
// band is black and its lines meet at the origin), and its scales would need
// steps too fine for a number to hold.  A marked plate's birefringence and
// thickness are held to bounds of their own.
inline constexpr double kChartSmallestRetardation_nm = 1;
inline constexpr double kChartLargestRetardation_nm = 20000;
inline constexpr double kChartSmallestThickness_um = 0.1;
inline constexpr double kChartLargestThickness_um = 1000;
inline constexpr double kPlateLargestBirefringence = 1;
inline constexpr double kPlateLargestThickness_um = 100000;
inline constexpr size_t kChartMostMinerals = 60;

// Why a chart cannot be drawn with |options|, naming the limit broken; nothing
// when it can.  Every loop of the writer has a count fixed by these limits, so
// any chart they allow is drawn in bounded time and memory: at most
// kChartMostMinerals minerals, each of a birefringence from 0 (not all 0) to
// at most kPlateLargestBirefringence.
std::optional<std::string> chart_options_problem(const ChartOptions& options);

// "1 to 20000": limits from |least| to |most|, as help and messages write them.
std::string chart_limits(double least, double most);

bool chart_options_valid(const ChartOptions& options);

// What the chart shows of one retardation: its colour and the words for it.
struct Swatch {
  std::string srgb;   // "#rrggbb"
  std::string label;  // "first-order white"
};
using SwatchAt = std::function<Swatch(double retardation_nm)>;

// The colour of a dispersed plate's section of this thickness.
using PlateSwatchAt = std::function<Swatch(double thickness_um)>;

ChartLayout chart_layout(const ChartOptions& options);

// The band is cut into this many equal stripes, one colour each, taken at
// the stripe's middle: at most 2 nm wide, and a whole pixel at the default
// size.
int band_stripes(const ChartOptions& options);

// The lines of constant birefringence drawn on a chart: 0.001 to 0.180 on
// every one, and on to 0.300 and beyond where they leave the plot apart.
std::vector<double> chart_birefringences(const ChartOptions& options);

// The two bands of a dispersed plate beside the plot, from thickness 0 at
// the bottom to the chart's top: its own colours, and the chart's colours of
// its retardation at the D line.
struct PlateBands {
  double plate_left, normal_left, width;
};
PlateBands plate_bands(const ChartOptions& options);

// The SVG document, for options that chart_options_valid accepts; a
// dispersed plate takes its colours from |plate_swatch_at|.
std::string michel_levy_svg(const ChartOptions& options, const SwatchAt& swatch_at,
                            const PlateSwatchAt& plate_swatch_at = nullptr);

// |text| as SVG's text takes it: &, < and > written as entities.
std::string svg_escaped(const std::string& text);
