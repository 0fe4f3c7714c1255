#include "chart/michel_levy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "optics/formatted.h"

namespace {

// The page around a plot of 1000 x 500: room for the title and the
// birefringence labels above, the thickness scale on the left, the steep
// lines' labels on the right, the retardation scale, orders and plate below.
constexpr double kLeft = 80, kTop = 120, kPlotWidth = 1000, kPlotHeight = 500;
constexpr double kPageWidth = kLeft + kPlotWidth + 80, kPageHeight = kTop + kPlotHeight + 110;
constexpr double kThinSection_um = 30;
constexpr double kWidestStripe_nm = 2;
// Beside the plot, right of the steep lines' labels, room for a dispersed
// plate's two bands.
constexpr double kBandsGap = 90, kBandWidth = 36, kBandsApart = 10;
constexpr double kBandsRoom = kBandsGap + 2 * kBandWidth + kBandsApart;

bool has_bands(const ChartOptions& options) {
  return options.plate && options.plate->dispersion;
}

constexpr double kBirefringences[] = {0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007,
                                      0.008, 0.009, 0.010, 0.012, 0.015, 0.018, 0.020,
                                      0.025, 0.030, 0.035, 0.040, 0.050, 0.060, 0.070,
                                      0.080, 0.090, 0.100, 0.120, 0.150, 0.180};
// Past 0.180, lines for the high birefringences of carbonates and rutile, on
// a chart wide enough for them, where they leave the plot apart from the
// lines before them.
constexpr double kHighBirefringences[] = {0.200, 0.250, 0.300, 0.400, 0.500, 0.700, 1.000};
// Along the edge, in units of the page: room for a label between two lines.
constexpr double kLinesApart = 14;

// A tick spacing of 1, 2 or 5 times a power of ten giving about ten ticks.
double tick_step(double span) {
  double rough = span / 10, power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough)
      return factor * power;
  return 10 * power;
}

// The ticks of a scale from 0 to |span|: how far apart and how many, fixed
// before the first is drawn.
struct Ticks {
  double step;
  int count;
};

Ticks scale_ticks(double span) {
  double step = tick_step(span);
  // A scale has about ten ticks; the bound keeps a step that rounded away
  // from drawing more.
  constexpr int kMostTicks = 12;
  double count = std::floor(span * (1 + 1e-9) / step) + 1;
  if (!(count >= 1))
    return {step, 1};
  return {step, static_cast<int>(std::min<double>(count, kMostTicks))};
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

// A birefringence label: its text starts at (x, y), read upwards when it is
// upright (a line leaving through the top).
struct BirefringenceLabel {
  double birefringence, x, y;
  bool upright;
};

struct Box {
  double left, top, right, bottom;
  bool meets(const Box& other, double gap) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
           other.top < bottom + gap;
  }
};

// The room the text of a label takes, at the chart's 12-unit font: at most
// 7.6 units a character, 12 above the baseline and 3 below.
Box label_box(const BirefringenceLabel& label) {
  constexpr double kCharacter = 7.6, kAbove = 12, kBelow = 3;
  double length = 5 * kCharacter;  // "0.001"
  if (label.upright)
    return {label.x - kAbove, label.y - length, label.x + kBelow, label.y};
  return {label.x, label.y - kAbove, label.x + length, label.y + kBelow};
}

// How round a birefringence is, the roundest least: by its significant
// digits in thousandths, then 1 before 5 before 2 before the rest (0.010
// before 0.050 before 0.020), then the larger first, as the small ones
// crowd together near the origin.
struct Roundness {
  int digits, lead;
  double value;
  bool operator<(const Roundness& other) const {
    if (digits != other.digits)
      return digits < other.digits;
    if (lead != other.lead)
      return lead < other.lead;
    return value > other.value;
  }
};

Roundness roundness(double birefringence) {
  long thousandths = std::lround(birefringence * 1000);
  while (thousandths % 10 == 0 && thousandths > 0)
    thousandths /= 10;
  int digits = thousandths < 10 ? 1 : thousandths < 100 ? 2 : 3;
  long lead = thousandths;
  while (lead >= 10)
    lead /= 10;
  int rank = lead == 1 ? 0 : lead == 5 ? 1 : lead == 2 ? 2 : 3;
  return {digits, rank, birefringence};
}

// The labels that find room, in the order given: the roundest placed first,
// each kept only if it stays 2 units clear of every label kept before it.
std::vector<BirefringenceLabel> labels_with_room(const std::vector<BirefringenceLabel>& labels) {
  constexpr double kGap = 2;
  std::vector<size_t> order(labels.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return roundness(labels[a].birefringence) < roundness(labels[b].birefringence);
  });
  std::vector<bool> kept(labels.size(), false);
  std::vector<Box> taken;
  for (size_t i : order) {
    Box box = label_box(labels[i]);
    bool free = std::none_of(taken.begin(), taken.end(),
                             [&](const Box& other) { return box.meets(other, kGap); });
    if (free) {
      taken.push_back(box);
      kept[i] = true;
    }
  }
  std::vector<BirefringenceLabel> placed;
  for (size_t i = 0; i < labels.size(); ++i)
    if (kept[i])
      placed.push_back(labels[i]);
  return placed;
}

class Writer {
 public:
  Writer(const ChartOptions& options, const SwatchAt& swatch_at,
         const PlateSwatchAt& plate_swatch_at)
      : options_(options),
        layout_(chart_layout(options)),
        swatch_at_(swatch_at),
        plate_swatch_at_(plate_swatch_at) {}

  std::string document() {
    header();
    band();
    order_boundaries();
    thin_section();
    birefringence_lines();
    frame_and_scales();
    if (options_.plate)
      plate(*options_.plate);
    if (has_bands(options_) && plate_swatch_at_)
      plate_bands(*options_.plate);
    minerals(mineral_marks(options_.minerals, layout_));
    svg_ += "</svg>\n";
    return svg_;
  }

 private:
  void header() {
    std::string light = std::string("illuminant ") + illuminant_name(options_.illuminant) +
                        (options_.parallel ? ", parallel polars" : ", crossed polars");
    svg_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg_ += formatted(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
        "viewBox=\"0 0 %g %g\" font-family=\"sans-serif\" font-size=\"12\">\n",
        layout_.page_width, layout_.page_height, layout_.page_width, layout_.page_height);
    svg_ += "<title>Michel-L\u00e9vy chart, " + light + "</title>\n";
    svg_ += formatted("<rect width=\"%g\" height=\"%g\" fill=\"#ffffff\"/>\n", layout_.page_width,
                      layout_.page_height);
    svg_ += formatted("<text x=\"%g\" y=\"30\" text-anchor=\"middle\" font-size=\"18\">",
                      layout_.page_width / 2);
    svg_ += "Michel-L\u00e9vy interference colour chart</text>\n";
    svg_ += formatted("<text x=\"%g\" y=\"50\" text-anchor=\"middle\">", layout_.page_width / 2);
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
      svg_ += formatted("<rect x=\"%.3f\" y=\"%g\" width=\"%.3f\" height=\"%g\" fill=\"%s\"/>\n",
                        from, layout_.top, to - from, layout_.height,
                        swatch_at_((i + 0.5) * nm).srgb.c_str());
    }
    svg_ += "</g>\n";
  }

  void order_boundaries() {
    double bottom = layout_.top + layout_.height;
    svg_ += "<g stroke=\"#000000\" stroke-width=\"1\" stroke-dasharray=\"5 3\">\n";
    // The orders the band reaches into, and a boundary between each two.
    int orders = static_cast<int>(std::ceil(options_.max_retardation_nm / kOrderStep_nm));
    for (int boundary = 1; boundary < orders; ++boundary) {
      double nm = boundary * kOrderStep_nm;
      svg_ += formatted("<line x1=\"%.2f\" y1=\"%g\" x2=\"%.2f\" y2=\"%g\"/>\n", layout_.x_of(nm),
                        layout_.top, layout_.x_of(nm), bottom);
    }
    svg_ += "</g>\n";
    svg_ += "<g text-anchor=\"middle\" font-style=\"italic\">\n";
    // Every order is named where its words fit within it; where the orders
    // are narrower, the first and every 5th (or 10th) are, centred on theirs.
    constexpr double kWords = 60;
    double order_width = layout_.x_of(kOrderStep_nm) - layout_.x_of(0);
    int every = order_width >= kWords ? 1 : 5 * order_width >= 1.5 * kWords ? 5 : 10;
    for (int order = 1; order <= orders; ++order) {
      double from = (order - 1) * kOrderStep_nm;
      double to = std::min(order * kOrderStep_nm, options_.max_retardation_nm);
      double middle = (layout_.x_of(from) + layout_.x_of(to)) / 2;
      double room = every == 1 ? layout_.x_of(to) - layout_.x_of(from)
                               : 2 * (layout_.x_of(options_.max_retardation_nm) - middle);
      if ((order != 1 && order % every != 0) || room < kWords)
        continue;
      svg_ += formatted("<text x=\"%.2f\" y=\"%g\">%s order</text>\n",
                        (layout_.x_of(from) + layout_.x_of(to)) / 2, bottom + 40,
                        ordinal(order).c_str());
    }
    svg_ += "</g>\n";
  }

  void thin_section() {
    if (kThinSection_um > options_.max_thickness_um)
      return;
    double y = layout_.y_of(kThinSection_um);
    svg_ += formatted(
        "<line x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\" stroke=\"#000000\" "
        "stroke-width=\"1.5\"/>\n",
        layout_.left, y, layout_.left + layout_.width, y);
    // A white outline keeps the words legible over the dark lines near the origin.
    Box words = thin_section_words(thin_section_words_at_right());
    svg_ += formatted(
        "<text x=\"%g\" y=\"%.2f\" stroke=\"#ffffff\" stroke-width=\"3\" "
        "paint-order=\"stroke\">thin section, 30 \u00b5m</text>\n",
        words.left, y - 5);
  }

  // Each line runs from the origin to where it leaves the plot, through the
  // top if it is shallow enough, else through the right edge; its value is
  // written there, if the words find room: the labels of the roundest values
  // are placed first, and a label that would touch one placed is left out.
  void birefringence_lines() {
    svg_ += "<g stroke=\"#202020\" stroke-width=\"0.7\">\n";
    std::vector<BirefringenceLabel> labels;
    for (double biref : chart_birefringences(options_)) {
      double top_nm = biref * options_.max_thickness_um * 1000;
      double end_nm = std::min(top_nm, options_.max_retardation_nm);
      double end_um = end_nm / (biref * 1000);
      double x = layout_.x_of(end_nm), y = layout_.y_of(end_um);
      svg_ += formatted("<line x1=\"%g\" y1=\"%g\" x2=\"%.2f\" y2=\"%.2f\"/>\n", layout_.x_of(0),
                        layout_.y_of(0), x, y);
      bool upright = top_nm <= options_.max_retardation_nm;
      labels.push_back({biref, x + 4, upright ? y - 4 : y + 4, upright});
    }
    svg_ += "</g>\n<g class=\"birefringence-labels\">\n";
    for (const BirefringenceLabel& label : labels_with_room(labels)) {
      std::string value = formatted("%.3f", label.birefringence);
      if (label.upright)
        svg_ +=
            formatted("<text x=\"%.2f\" y=\"%.2f\" transform=\"rotate(-90 %.2f %.2f)\">%s</text>\n",
                      label.x, label.y, label.x, label.y, value.c_str());
      else
        svg_ +=
            formatted("<text x=\"%.2f\" y=\"%.2f\">%s</text>\n", label.x, label.y, value.c_str());
    }
    svg_ += "</g>\n";
    svg_ += formatted("<text x=\"%g\" y=\"%g\" text-anchor=\"end\">birefringence</text>\n",
                      layout_.left + layout_.width + 72, layout_.top - 52);
  }

  void frame_and_scales() {
    double bottom = layout_.top + layout_.height;
    svg_ += formatted(
        "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"#000000\"/>\n",
        layout_.left, layout_.top, layout_.width, layout_.height);
    svg_ += "<g stroke=\"#000000\">\n";
    std::string labels;
    Ticks ticks = scale_ticks(options_.max_retardation_nm);
    for (int i = 0; i < ticks.count; ++i) {
      double nm = i * ticks.step, x = layout_.x_of(nm);
      svg_ += formatted("<line x1=\"%.2f\" y1=\"%g\" x2=\"%.2f\" y2=\"%g\"/>\n", x, bottom, x,
                        bottom + 6);
      labels += formatted("<text x=\"%.2f\" y=\"%g\" text-anchor=\"middle\">%g</text>\n", x,
                          bottom + 20, nm);
    }
    ticks = scale_ticks(options_.max_thickness_um);
    for (int i = 0; i < ticks.count; ++i) {
      double um = i * ticks.step, y = layout_.y_of(um);
      svg_ += formatted("<line x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\"/>\n", layout_.left - 6,
                        y, layout_.left, y);
      labels += formatted("<text x=\"%g\" y=\"%.2f\" text-anchor=\"end\">%g</text>\n",
                          layout_.left - 9, y + 4, um);
    }
    svg_ += "</g>\n" + labels;
    svg_ += formatted("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">Retardation (nm)</text>\n",
                      layout_.left + layout_.width / 2, bottom + 62);
    double middle = layout_.top + layout_.height / 2;
    svg_ += formatted(
        "<text x=\"24\" y=\"%g\" text-anchor=\"middle\" transform=\"rotate(-90 24 %g)\">"
        "Thickness (\u00b5m)</text>\n",
        middle, middle);
  }

  // Where the thin section's words stand: at the line's left end, or at its
  // right end where a plate's dot would meet them there.
  Box thin_section_words(bool at_right) const {
    constexpr double kLength = 19 * 7.6;
    double baseline = layout_.y_of(kThinSection_um) - 5;
    double start = at_right ? layout_.left + layout_.width - 6 - kLength : layout_.left + 6;
    return {start, baseline - 12, start + kLength, baseline + 3};
  }

  // The dot of a plate at (x, y), ringed: the room it takes.
  static Box plate_dot(double x, double y) { return {x - 7, y - 7, x + 7, y + 7}; }

  bool thin_section_words_at_right() const {
    if (!options_.plate || kThinSection_um > options_.max_thickness_um)
      return false;
    double nm = options_.plate->birefringence * options_.plate->thickness_um * 1000;
    if (nm > options_.max_retardation_nm ||
        options_.plate->thickness_um > options_.max_thickness_um)
      return false;
    Box dot = plate_dot(layout_.x_of(nm), layout_.y_of(options_.plate->thickness_um));
    return dot.meets(thin_section_words(false), 2);
  }

  // Whether bold words of |letters| starting (or ending) at (x, y) would meet
  // the thin section's words.
  bool meets_thin_section_words(double x, double y, size_t letters, bool starting) const {
    if (kThinSection_um > options_.max_thickness_um)
      return false;
    constexpr double kBoldCharacter = 8.4;
    double length = letters * kBoldCharacter;
    Box words = {starting ? x : x - length, y - 12, starting ? x + length : x, y + 3};
    return words.meets(thin_section_words(thin_section_words_at_right()), 2);
  }

  // A dark dot ringed in white shows on every colour of the band; the words
  // beside it and the caption below say what the plate is.
  void plate(const ChartPlate& plate) {
    double nm = plate.birefringence * plate.thickness_um * 1000;
    Swatch swatch = swatch_at_(nm);
    // A dispersed plate is named by its own colour, the chart's given after.
    std::optional<Swatch> own;
    if (plate.dispersion && plate_swatch_at_)
      own = plate_swatch_at_(plate.thickness_um);
    std::string words = formatted("%.0f nm, ", nm) + svg_escaped(own ? own->label : swatch.label);
    bool on_chart =
        nm <= options_.max_retardation_nm && plate.thickness_um <= options_.max_thickness_um;
    if (on_chart) {
      double x = layout_.x_of(nm), y = layout_.y_of(plate.thickness_um);
      bool room_on_right = x + 200 < layout_.left + layout_.width;
      svg_ += formatted(
          "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"5\" fill=\"#000000\" stroke=\"#ffffff\" "
          "stroke-width=\"2\"/>\n",
          x, y);
      // Above the dot, unless the thin section's words are there.
      double words_x = room_on_right ? x + 10 : x - 10, words_y = y - 8;
      if (meets_thin_section_words(words_x, words_y, words.size(), room_on_right))
        words_y = y + 20;
      svg_ += formatted(
          "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\" font-weight=\"bold\" stroke=\"#ffffff\" "
          "stroke-width=\"3\" paint-order=\"stroke\">%s</text>\n",
          words_x, words_y, room_on_right ? "start" : "end", words.c_str());
    }
    std::string shown =
        own ? own->srgb + "; the chart's " + svg_escaped(swatch.label) + " " + swatch.srgb
            : swatch.srgb;
    svg_ += formatted(
        "<text x=\"%g\" y=\"%g\">Plate: birefringence %.4f%s, thickness %g \u00b5m: %s "
        "(%s)%s</text>\n",
        layout_.left, layout_.top + layout_.height + 88, plate.birefringence,
        plate.dispersion ? " at 589.3 nm" : "", plate.thickness_um, words.c_str(), shown.c_str(),
        on_chart ? "" : ", beyond this chart");
  }

  // Rows a pixel high, each painted with the colour at its middle, and a
  // tick at the plate's own thickness.
  void plate_bands(const ChartPlate& plate) {
    PlateBands bands = ::plate_bands(options_);
    int rows = static_cast<int>(layout_.height);
    double um = options_.max_thickness_um / rows;
    svg_ += "<g shape-rendering=\"crispEdges\">\n";
    for (int i = 0; i < rows; ++i) {
      double from = layout_.y_of((i + 1) * um), to = layout_.y_of(i * um);
      double middle_um = (i + 0.5) * um;
      std::string own = plate_swatch_at_(middle_um).srgb;
      std::string normal = swatch_at_(plate.birefringence * middle_um * 1000).srgb;
      svg_ += formatted("<rect x=\"%g\" y=\"%.3f\" width=\"%g\" height=\"%.3f\" fill=\"%s\"/>\n",
                        bands.plate_left, from, bands.width, to - from, own.c_str());
      svg_ += formatted("<rect x=\"%g\" y=\"%.3f\" width=\"%g\" height=\"%.3f\" fill=\"%s\"/>\n",
                        bands.normal_left, from, bands.width, to - from, normal.c_str());
    }
    svg_ += "</g>\n";
    double right = bands.normal_left + bands.width;
    for (double left : {bands.plate_left, bands.normal_left})
      svg_ += formatted(
          "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" "
          "stroke=\"#000000\"/>\n",
          left, layout_.top, bands.width, layout_.height);
    if (plate.thickness_um <= options_.max_thickness_um) {
      double y = layout_.y_of(plate.thickness_um);
      svg_ += formatted(
          "<line x1=\"%g\" y1=\"%.2f\" x2=\"%g\" y2=\"%.2f\" stroke=\"#000000\" "
          "stroke-width=\"2\"/>\n",
          bands.plate_left - 6, y, right + 6, y);
    }
    svg_ += formatted("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">plate</text>\n",
                      bands.plate_left + bands.width / 2, layout_.top - 8);
    svg_ += formatted("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">chart</text>\n",
                      bands.normal_left + bands.width / 2, layout_.top - 8);
  }

  // Each mineral's bar, leader and name in a colour of its own, so that the
  // eye follows a name to its bar across the others.
  void minerals(const std::vector<MineralMark>& marks) {
    static constexpr const char* kColours[] = {"#1f4e9c", "#b02a1a", "#1d7a35", "#7a3f9c",
                                               "#8a6d00", "#0f7c84", "#a3336f", "#454545"};
    if (marks.empty())
      return;
    std::vector<double> lines = chart_birefringences(options_);
    svg_ += "<g font-size=\"11\">\n";
    for (size_t i = 0; i < marks.size(); ++i) {
      const MineralMark& mark = marks[i];
      const char* colour = kColours[i % std::size(kColours)];
      // A mineral whose range holds none of the chart's lines, whatever its
      // birefringence, has lines of its own at each end of its range, dashed
      // in its colour over the chart's.
      const ChartMineral& mineral = options_.minerals[i];
      std::vector<double> ends;
      if (std::none_of(lines.begin(), lines.end(),
                       [&](double b) { return b >= mineral.low && b <= mineral.high; })) {
        ends.push_back(mineral.low);
        if (mineral.high != mineral.low)
          ends.push_back(mineral.high);
      }
      for (double biref : ends) {
        if (!(biref > 0))
          continue;
        double end_nm =
            std::min(biref * options_.max_thickness_um * 1000, options_.max_retardation_nm);
        svg_ += formatted(
            "<line x1=\"%g\" y1=\"%g\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
            "stroke-width=\"1.2\" stroke-dasharray=\"6 3\"/>\n",
            layout_.x_of(0), layout_.y_of(0), layout_.x_of(end_nm),
            layout_.y_of(end_nm / (biref * 1000)), colour);
      }
      for (const Segment& piece : mark.bar)
        svg_ += formatted(
            "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
            "stroke-width=\"4\"/>\n",
            piece.x1, piece.y1, piece.x2, piece.y2, colour);
      std::vector<MarkLabel> labels = {
          {mark.on_top, mark.leader, mark.text_x, mark.text_y, mark.box}};
      labels.insert(labels.end(), mark.also.begin(), mark.also.end());
      for (const MarkLabel& label : labels) {
        const Segment& leader = label.leader;
        svg_ += formatted(
            "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
            "stroke-width=\"0.6\"/>\n",
            leader.x1, leader.y1, leader.x2, leader.y2, colour);
        std::string turned = label.on_top ? formatted(" transform=\"rotate(-90 %.2f %.2f)\"",
                                                      label.text_x, label.text_y)
                                          : "";
        svg_ += formatted("<text x=\"%.2f\" y=\"%.2f\"%s fill=\"%s\">", label.text_x, label.text_y,
                          turned.c_str(), colour) +
                svg_escaped(mark.name) + "</text>\n";
      }
    }
    svg_ += "</g>\n";
  }

  const ChartOptions& options_;
  ChartLayout layout_;
  const SwatchAt& swatch_at_;
  const PlateSwatchAt& plate_swatch_at_;
  std::string svg_;
};

}  // namespace

std::string svg_escaped(const std::string& text) {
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

std::optional<std::string> chart_options_problem(const ChartOptions& options) {
  // A limit of least 0 is one above 0.
  struct Limit {
    double value, least, most;
    const char* what;
  };
  std::vector<Limit> limits = {{options.max_retardation_nm, kChartSmallestRetardation_nm,
                                kChartLargestRetardation_nm, "the largest retardation (nm)"},
                               {options.max_thickness_um, kChartSmallestThickness_um,
                                kChartLargestThickness_um, "the largest thickness (microns)"}};
  if (options.plate) {
    limits.push_back(
        {options.plate->birefringence, 0, kPlateLargestBirefringence, "a plate's birefringence"});
    limits.push_back({options.plate->thickness_um, 0, kPlateLargestThickness_um,
                      "a plate's thickness (microns)"});
  }
  for (const Limit& limit : limits) {
    bool above_least = limit.least > 0 ? limit.value >= limit.least : limit.value > 0;
    if (std::isfinite(limit.value) && above_least && limit.value <= limit.most)
      continue;
    if (limit.least > 0)
      return std::string(limit.what) + " must be " + chart_limits(limit.least, limit.most);
    return std::string(limit.what) + " must be above 0 and at most " + formatted("%g", limit.most);
  }
  // A dispersed plate's bands run to the chart's top, and its colours are
  // given for retardations within the bound at every visible wavelength.
  if (options.plate && options.plate->dispersion) {
    double thickest = std::max(options.plate->thickness_um, options.max_thickness_um);
    if (!within_largest_retardation(*options.plate->dispersion, thickest))
      return "a dispersed plate's retardation must stay within " +
             formatted("%.0f", kLargestRetardation_nm) + " nm in the visible, up to " +
             formatted("%g", thickest) + " microns";
  }
  if (options.minerals.size() > kChartMostMinerals)
    return formatted("at most %zu minerals can be named on a chart", kChartMostMinerals);
  for (const ChartMineral& mineral : options.minerals) {
    if (!(mineral.low >= 0 && mineral.low <= mineral.high && mineral.high > 0 &&
          mineral.high <= kPlateLargestBirefringence))
      return mineral.name + "'s birefringence must run from 0 to at most " +
             formatted("%g", kPlateLargestBirefringence) + ", not all 0";
  }
  return std::nullopt;
}

std::string chart_limits(double least, double most) {
  return formatted("%g to %g", least, most);
}

bool chart_options_valid(const ChartOptions& options) {
  return !chart_options_problem(options);
}

ChartLayout chart_layout(const ChartOptions& options) {
  ChartLayout layout{kLeft,
                     kTop,
                     kPlotWidth,
                     kPlotHeight,
                     options.max_retardation_nm,
                     options.max_thickness_um,
                     kPageWidth,
                     kPageHeight};
  // The minerals' names need room beyond the plot; the title keeps the top
  // 60 units of the page.
  MarkMargins margins = mineral_mark_margins(options.minerals, layout);
  layout.top = std::max(kTop, 60 + margins.top);
  layout.page_width = kLeft + kPlotWidth +
                      std::max(kPageWidth - kLeft - kPlotWidth, margins.right) +
                      (has_bands(options) ? kBandsRoom : 0);
  layout.page_height = kPageHeight + layout.top - kTop + margins.bottom;
  return layout;
}

int band_stripes(const ChartOptions& options) {
  return static_cast<int>(std::ceil(options.max_retardation_nm / kWidestStripe_nm));
}

std::vector<double> chart_birefringences(const ChartOptions& options) {
  ChartLayout layout = chart_layout(options);
  // Where a line leaves the plot, along the top and then down the right edge.
  auto exit_at = [&](double biref) {
    double top_nm = biref * options.max_thickness_um * 1000;
    if (top_nm <= options.max_retardation_nm)
      return layout.x_of(top_nm) - layout.left;
    return layout.width + layout.y_of(options.max_retardation_nm / (biref * 1000)) - layout.top;
  };
  std::vector<double> drawn(std::begin(kBirefringences), std::end(kBirefringences));
  // Only where the steepest of those leaves through the top: else the lines
  // after it would crowd into the corner by the origin.
  if (exit_at(drawn.back()) > layout.width)
    return drawn;
  for (double biref : kHighBirefringences)
    if (exit_at(biref) - exit_at(drawn.back()) >= kLinesApart)
      drawn.push_back(biref);
  return drawn;
}

// The bands keep the page's usual margin on their right, and so stand beyond
// the minerals' names when there are any.
PlateBands plate_bands(const ChartOptions& options) {
  double left = chart_layout(options).page_width - (kPageWidth - kLeft - kPlotWidth) -
                2 * kBandWidth - kBandsApart;
  return {left, left + kBandWidth + kBandsApart, kBandWidth};
}

std::string michel_levy_svg(const ChartOptions& options, const SwatchAt& swatch_at,
                            const PlateSwatchAt& plate_swatch_at) {
  return Writer(options, swatch_at, plate_swatch_at).document();
}
