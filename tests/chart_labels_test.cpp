// The chart's birefringence labels never overlap, at any limits: their text
// boxes, read from the SVG, are measured with the glyphs of DejaVu Sans,
// the sans-serif font of Debian's renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "chart/computed_chart.h"
#include "chart/michel_levy.h"

namespace {

struct Box {
  double left, top, right, bottom;
};

// DejaVu Sans at 12 units: digits advance 0.636 em, the point 0.318 em, and
// digits stand 0.729 em above the baseline.
Box text_box(double x, double y, bool upright, const std::string& text) {
  constexpr double kEm = 12;
  double length = 0;
  for (char c : text)
    length += (c == '.' ? 0.318 : 0.636) * kEm;
  double height = 0.729 * kEm;
  if (upright)  // rotate(-90) about (x, y): the text runs upwards from it
    return {x - height, y - length, x, y};
  return {x, y - height, x + length, y};
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<Box> birefringence_label_boxes(const std::string& svg,
                                           std::vector<std::string>& texts) {
  size_t from = svg.find("<g class=\"birefringence-labels\">");
  EXPECT_NE(from, std::string::npos);
  std::string group = svg.substr(from, svg.find("</g>", from) - from);
  static const std::regex kText(
      R"re(<text x="([0-9.]+)" y="([0-9.]+)"( transform="rotate\(-90 [0-9.]+ [0-9.]+\)")?>([^<]*)</text>)re");
  std::vector<Box> boxes;
  for (std::sregex_iterator it(group.begin(), group.end(), kText), end; it != end; ++it) {
    const std::smatch& m = *it;
    boxes.push_back(text_box(std::stod(m[1]), std::stod(m[2]), m[3].matched, m[4]));
    texts.push_back(m[4]);
  }
  return boxes;
}

TEST(ChartLabels, NeverOverlapAtAnyLimits) {
  for (double nm : {2000.0, 4000.0, 20000.0})
    for (double um : {10.0, 50.0, 200.0}) {
      ChartOptions options;
      options.max_retardation_nm = nm;
      options.max_thickness_um = um;
      std::vector<std::string> texts;
      std::vector<Box> boxes = birefringence_label_boxes(michel_levy_chart(options), texts);
      std::string where = std::to_string(nm) + " nm, " + std::to_string(um) + " microns";
      EXPECT_GE(boxes.size(), 3u) << where;  // the lines are still named
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(overlap(boxes[i], boxes[j]))
              << where << ": " << texts[i] << ", " << texts[j];
    }
}

TEST(ChartLabels, TheDefaultChartKeepsEveryLabel) {
  std::vector<std::string> texts;
  birefringence_label_boxes(michel_levy_chart({}), texts);
  EXPECT_EQ(texts.size(), chart_birefringences().size());
}

TEST(ChartLabels, TheRoundestValuesAreKept) {
  ChartOptions options;
  options.max_retardation_nm = 20000;
  std::vector<std::string> texts;
  birefringence_label_boxes(michel_levy_chart(options), texts);
  for (const char* round : {"0.001", "0.010", "0.050", "0.100"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), round), texts.end()) << round;
}

}  // namespace
