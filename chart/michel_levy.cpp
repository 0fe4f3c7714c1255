#include "chart/michel_levy.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// The page around a plot of 1000 x 500: room for the title and the
// birefringence labels above, the thickness scale on the left, the steep
// lines' labels on the right, the retardation scale, orders and plate below.
constexpr double kLeft = 80, kTop = 120, kPlotWidth = 1000, kPlotHeight = 500;
constexpr double kPageWidth = kLeft + kPlotWidth + 80, kPageHeight = kTop + kPlotHeight + 110;
constexpr double kThinSection_um = 30;
constexpr double kWidestStripe_nm = 2;

constexpr double kBirefringences[] = {0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007,
                                      0.008, 0.009, 0.010, 0.012, 0.015, 0.018, 0.020,
                                      0.025, 0.030, 0.035, 0.040, 0.050, 0.060, 0.070,
                                      0.080, 0.090, 0.100, 0.120, 0.150, 0.180};

__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...) {
  va_list args, again;
  va_start(args, pattern);
  va_copy(again, args);
  std::string text(std::vsnprintf(nullptr, 0, pattern, args), '\0');
  std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  va_end(again);
  va_end(args);
  return text;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A tick spacing of 1, 2 or 5 times a power of ten giving about ten ticks.
double tick_step(double span) {
  double rough = span / 10, power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough)
      return factor * power;
  return 10 * power;
}

std::string ordinal(int n) {
  int last = n % 10;
  const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th"
                       : last == 1                      ? "st"
                       : last == 2                      ? "nd"
                       : last == 3                      ? "rd"
                                                        : "th";
  return std::to_string(n) + suffix;
}

class Writer {
 public:
  Writer(const ChartOptions& options, const SwatchAt& swatch_at)
      : options_(options), layout_(chart_layout(options)), swatch_at_(swatch_at) {}

  std::string document() {
    header();
    band();
    order_boundaries();
    thin_section();
    birefringence_lines();
    frame_and_scales();
    if (options_.plate)
      plate(*options_.plate);
    svg_ += "</svg>\n";
    return svg_;
  }

 private:
  void header() {
    std::string light = std::string("illuminant ") + illuminant_name(options_.illuminant) +
                        (options_.parallel ? ", parallel polars" : ", crossed polars");
    svg_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg_ += format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
        "viewBox=\"0 0 %g %g\" font-family=\"sans-serif\" font-size=\"12\">\n",
        kPageWidth, kPageHeight, kPageWidth, kPageHeight);
    svg_ += "<title>Michel-L\u00e9vy chart, " + light + "</title>\n";
    svg_ +=
        format("<rect width=\"%g\" height=\"%g\" fill=\"#ffffff\"/>\n", kPageWidth, kPageHeight);
    svg_ +=
        format("<text x=\"%g\" y=\"30\" text-anchor=\"middle\" font-size=\"18\">", kPageWidth / 2);
    svg_ += "Michel-L\u00e9vy interference colour chart</text>\n";
    svg_ += format("<text x=\"%g\" y=\"50\" text-anchor=\"middle\">", kPageWidth / 2);
    svg_ += "Colours computed for " + light + "</text>\n";
  }

  // Vertical stripes, each painted with the colour at its middle.  Edges are
  // kept crisp so that neighbouring stripes neither blend nor leave seams.
  void band() {
    int stripes = band_stripes(options_);
    double nm = options_.max_retardation_nm / stripes;
    svg_ += "<g shape-rendering=\"crispEdges\">\n";
    for (int i = 0; i < stripes; ++i) {
      double from = layout_.x_of(i * nm), to = layout_.x_of((i + 1) * nm);
      svg_ +=
          format("<rect x=\"%.3f\" y=\"%g\" width=\"%.3f\" height=\"%g\" fill=\"%s\"/>\n", from,
                 layout_.top, to - from, layout_.height, swatch_at_((i + 0.5) * nm).srgb.c_str());
    }
    svg_ += "</g>\n";
  }

  void order_boundaries() {
    double bottom = layout_.top + layout_.height;
    svg_ += "<g stroke=\"#000000\" stroke-width=\"1\" stroke-dasharray=\"5 3\">\n";
    for (double nm = kOrderStep_nm; nm < options_.max_retardation_nm; nm += kOrderStep_nm)
      svg_ += format("<line x1=\"%.2f\" y1=\"%g\" x2=\"%.2f\" y2=\"%g\"/>\n", layout_.x_of(nm),
                     layout_.top, layout_.x_of(nm), bottom);
    svg_ += "</g>\n";
    svg_ += "<g text-anchor=\"middle\" font-style=\"italic\">\n";
    for (int order = 1; (order - 1) * kOrderStep_nm < options_.max_retardation_nm; ++order) {
      double from = (order - 1) * kOrderStep_nm;
      double to = std::min(order * kOrderStep_nm, options_.max_retardation_nm);
      if (layout_.x_of(to) - layout_.x_of(from) < 60)
        continue;
      svg_ +=
          format("<text x=\"%.2f\" y=\"%g\">%s order</text>\n",
                 (layout_.x_of(from) + layout_.x_of(to)) / 2, bottom + 40, ordinal(order).c_str());
    }
    svg_ += "</g>\n";
  }

  void thin_section() {
    if (kThinSection_um > options_.max_thickness_um)
      return;
    double y = layout_.y_of(kThinSection_um);
    svg_ += format(
        "<line x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\" stroke=\"#000000\" "
        "stroke-width=\"1.5\"/>\n",
        layout_.left, y, layout_.left + layout_.width, y);
    // A white outline keeps the words legible over the dark lines near the origin.
    svg_ += format(
        "<text x=\"%g\" y=\"%.2f\" stroke=\"#ffffff\" stroke-width=\"3\" "
        "paint-order=\"stroke\">thin section, 30 \u00b5m</text>\n",
        layout_.left + 6, y - 5);
  }

  // Each line runs from the origin to where it leaves the plot, through the
  // top if it is shallow enough, else through the right edge; its value is
  // written there.
  void birefringence_lines() {
    svg_ += "<g stroke=\"#202020\" stroke-width=\"0.7\">\n";
    std::string labels;
    for (double biref : kBirefringences) {
      double top_nm = biref * options_.max_thickness_um * 1000;
      double end_nm = std::min(top_nm, options_.max_retardation_nm);
      double end_um = end_nm / (biref * 1000);
      double x = layout_.x_of(end_nm), y = layout_.y_of(end_um);
      svg_ += format("<line x1=\"%g\" y1=\"%g\" x2=\"%.2f\" y2=\"%.2f\"/>\n", layout_.x_of(0),
                     layout_.y_of(0), x, y);
      if (top_nm <= options_.max_retardation_nm)
        labels +=
            format("<text x=\"%.2f\" y=\"%.2f\" transform=\"rotate(-90 %.2f %.2f)\">%.3f</text>\n",
                   x + 4, y - 4, x + 4, y - 4, biref);
      else
        labels += format("<text x=\"%.2f\" y=\"%.2f\">%.3f</text>\n", x + 4, y + 4, biref);
    }
    svg_ += "</g>\n" + labels;
    svg_ += format("<text x=\"%g\" y=\"%g\" text-anchor=\"end\">birefringence</text>\n",
                   kPageWidth - 8, layout_.top - 52);
  }

  void frame_and_scales() {
    double bottom = layout_.top + layout_.height;
    svg_ += format(
        "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"#000000\"/>\n",
        layout_.left, layout_.top, layout_.width, layout_.height);
    svg_ += "<g stroke=\"#000000\">\n";
    std::string labels;
    double step = tick_step(options_.max_retardation_nm);
    for (double nm = 0; nm <= options_.max_retardation_nm * (1 + 1e-9); nm += step) {
      double x = layout_.x_of(nm);
      svg_ +=
          format("<line x1=\"%.2f\" y1=\"%g\" x2=\"%.2f\" y2=\"%g\"/>\n", x, bottom, x, bottom + 6);
      labels += format("<text x=\"%.2f\" y=\"%g\" text-anchor=\"middle\">%g</text>\n", x,
                       bottom + 20, nm);
    }
    step = tick_step(options_.max_thickness_um);
    for (double um = 0; um <= options_.max_thickness_um * (1 + 1e-9); um += step) {
      double y = layout_.y_of(um);
      svg_ += format("<line x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\"/>\n", layout_.left - 6, y,
                     layout_.left, y);
      labels += format("<text x=\"%g\" y=\"%.2f\" text-anchor=\"end\">%g</text>\n",
                       layout_.left - 9, y + 4, um);
    }
    svg_ += "</g>\n" + labels;
    svg_ += format("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">Retardation (nm)</text>\n",
                   layout_.left + layout_.width / 2, bottom + 62);
    double middle = layout_.top + layout_.height / 2;
    svg_ += format(
        "<text x=\"24\" y=\"%g\" text-anchor=\"middle\" transform=\"rotate(-90 24 %g)\">"
        "Thickness (\u00b5m)</text>\n",
        middle, middle);
  }

  // A dark dot ringed in white shows on every colour of the band; the words
  // beside it and the caption below say what the plate is.
  void plate(const ChartPlate& plate) {
    double nm = plate.birefringence * plate.thickness_um * 1000;
    Swatch swatch = swatch_at_(nm);
    std::string words = format("%.0f nm, ", nm) + escaped(swatch.label);
    bool on_chart =
        nm <= options_.max_retardation_nm && plate.thickness_um <= options_.max_thickness_um;
    if (on_chart) {
      double x = layout_.x_of(nm), y = layout_.y_of(plate.thickness_um);
      bool room_on_right = x + 200 < layout_.left + layout_.width;
      svg_ += format(
          "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"5\" fill=\"#000000\" stroke=\"#ffffff\" "
          "stroke-width=\"2\"/>\n",
          x, y);
      svg_ += format(
          "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\" font-weight=\"bold\" stroke=\"#ffffff\" "
          "stroke-width=\"3\" paint-order=\"stroke\">%s</text>\n",
          room_on_right ? x + 10 : x - 10, y - 8, room_on_right ? "start" : "end", words.c_str());
    }
    svg_ += format(
        "<text x=\"%g\" y=\"%g\">Plate: birefringence %.4f, thickness %g \u00b5m: %s "
        "(%s)%s</text>\n",
        layout_.left, layout_.top + layout_.height + 88, plate.birefringence, plate.thickness_um,
        words.c_str(), swatch.srgb.c_str(), on_chart ? "" : ", beyond this chart");
  }

  const ChartOptions& options_;
  ChartLayout layout_;
  const SwatchAt& swatch_at_;
  std::string svg_;
};

}  // namespace

std::optional<std::string> chart_options_problem(const ChartOptions& options) {
  struct Limit {
    double value, most;
    const char* what;
  };
  std::vector<Limit> limits = {
      {options.max_retardation_nm, kChartLargestRetardation_nm, "the largest retardation (nm)"},
      {options.max_thickness_um, kChartLargestThickness_um, "the largest thickness (microns)"}};
  if (options.plate) {
    limits.push_back(
        {options.plate->birefringence, kPlateLargestBirefringence, "a plate's birefringence"});
    limits.push_back(
        {options.plate->thickness_um, kPlateLargestThickness_um, "a plate's thickness (microns)"});
  }
  for (const Limit& limit : limits) {
    if (!(std::isfinite(limit.value) && limit.value > 0 && limit.value <= limit.most))
      return std::string(limit.what) + " must be above 0 and at most " + format("%g", limit.most);
  }
  return std::nullopt;
}

bool chart_options_valid(const ChartOptions& options) {
  return !chart_options_problem(options);
}

ChartLayout chart_layout(const ChartOptions& options) {
  return {
      kLeft, kTop, kPlotWidth, kPlotHeight, options.max_retardation_nm, options.max_thickness_um};
}

int band_stripes(const ChartOptions& options) {
  return static_cast<int>(std::ceil(options.max_retardation_nm / kWidestStripe_nm));
}

std::span<const double> chart_birefringences() {
  return kBirefringences;
}

std::string michel_levy_svg(const ChartOptions& options, const SwatchAt& swatch_at) {
  return Writer(options, swatch_at).document();
}
