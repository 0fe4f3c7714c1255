// The chart's birefringence labels never overlap, at any limits: their text
// boxes, read from the SVG, are measured with the glyphs of DejaVu Sans,
// the sans-serif font of Debian's renderers.
#include <gtest/gtest.h>

#include <algorithm>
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

bool labels_overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The value of attribute |name| in the element |element|.
double attribute(const std::string& element, const std::string& name) {
  size_t at = element.find(" " + name + "=\"");
  EXPECT_NE(at, std::string::npos) << element;
  return at == std::string::npos ? 0 : std::stod(element.substr(at + name.size() + 3));
}

// Each <text> of the labels' group: where it starts, whether it is turned
// upright, and its words.
std::vector<Box> birefringence_label_boxes(const std::string& svg,
                                           std::vector<std::string>& texts) {
  size_t from = svg.find("<g class=\"birefringence-labels\">");
  EXPECT_NE(from, std::string::npos);
  std::string group = svg.substr(from, svg.find("</g>", from) - from);
  std::vector<Box> boxes;
  for (size_t at = group.find("<text "); at != std::string::npos;
       at = group.find("<text ", at + 1)) {
    size_t close = group.find('>', at), end = group.find("</text>", close);
    std::string element = group.substr(at, close - at);
    std::string text = group.substr(close + 1, end - close - 1);
    bool upright = element.find("transform=\"rotate(-90 ") != std::string::npos;
    boxes.push_back(text_box(attribute(element, "x"), attribute(element, "y"), upright, text));
    texts.push_back(text);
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
          EXPECT_FALSE(labels_overlap(boxes[i], boxes[j]))
              << where << ": " << texts[i] << ", " << texts[j];
    }
}

TEST(ChartLabels, TheDefaultChartKeepsEveryLabel) {
  std::vector<std::string> texts;
  birefringence_label_boxes(michel_levy_chart({}), texts);
  EXPECT_EQ(texts.size(), chart_birefringences({}).size());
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
