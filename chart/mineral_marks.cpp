#include "chart/mineral_marks.h"

#include <algorithm>
#include <numeric>

namespace {

// Clear of the birefringence values and their caption, which sit within 60
// units of the plot above it and 45 to its right.
constexpr double kTopGap = 70, kRightGap = 52;
constexpr double kLaneStep = 6, kLeaderRoom = 16;
constexpr double kFontSize = 11, kLabelStep = 14;
// A generous width of one character of the sans-serif face at kFontSize.
constexpr double kCharWidth = 0.62 * kFontSize;
constexpr double kShortestBar = 3;

// Positions along the plot's edge, relative to its top left corner: along the
// top from 0 to its width, then down the right edge to width + height.
struct EdgeGeometry {
  double width, height, max_retardation_nm, max_thickness_um;

  // Where the line of birefringence |b| leaves the plot.
  double exit_of(double b) const {
    double top_nm = b * max_thickness_um * 1000;
    if (top_nm <= max_retardation_nm)
      return top_nm / max_retardation_nm * width;
    double um = max_retardation_nm / (b * 1000);
    return width + height - um / max_thickness_um * height;
  }
};

EdgeGeometry geometry(const ChartLayout& layout) {
  return {layout.width, layout.height, layout.max_retardation_nm, layout.max_thickness_um};
}

struct Placed {
  double from, to, middle;  // along the edge
  int lane;
};

// Lanes for the bars, so that no two share a stretch of the same lane.
std::vector<Placed> placed_bars(const std::vector<ChartMineral>& minerals,
                                const ChartLayout& layout, int& lanes) {
  EdgeGeometry edge = geometry(layout);
  std::vector<Placed> placed;
  for (const ChartMineral& mineral : minerals) {
    double from = edge.exit_of(mineral.low), to = edge.exit_of(mineral.high);
    to = std::max(to, from + kShortestBar);
    placed.push_back({from, to, edge.exit_of((mineral.low + mineral.high) / 2), 0});
  }
  std::vector<size_t> order(placed.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return placed[a].from < placed[b].from; });
  std::vector<double> lane_end;
  for (size_t i : order) {
    size_t lane = 0;
    while (lane < lane_end.size() && lane_end[lane] + kShortestBar > placed[i].from)
      ++lane;
    if (lane == lane_end.size())
      lane_end.push_back(0);
    lane_end[lane] = placed[i].to;
    placed[i].lane = static_cast<int>(lane);
  }
  lanes = static_cast<int>(lane_end.size());
  return placed;
}

double label_length(const std::string& name) {
  return static_cast<double>(name.size()) * kCharWidth;
}

// Spreads |wanted| positions (in their order) at least kLabelStep apart,
// from |lowest| on, moving each as little as the others allow: pushed on from
// the first, pulled back from |highest| where there is room before them.
// Where there is not, they run on past |highest|.
std::vector<double> spread(const std::vector<double>& wanted, double lowest, double highest) {
  std::vector<double> at = wanted;
  for (size_t i = 0; i < at.size(); ++i)
    at[i] = std::max(at[i], i == 0 ? lowest : at[i - 1] + kLabelStep);
  for (size_t i = at.size(); i-- > 0;)
    at[i] = std::min(at[i], i + 1 == at.size() ? highest : at[i + 1] - kLabelStep);
  for (size_t i = 0; i < at.size(); ++i)
    at[i] = std::max(at[i], i == 0 ? lowest : at[i - 1] + kLabelStep);
  return at;
}

}  // namespace

MarkMargins mineral_mark_margins(const std::vector<ChartMineral>& minerals,
                                 const ChartLayout& plot) {
  MarkMargins margins;
  if (minerals.empty())
    return margins;
  int lanes = 0;
  std::vector<Placed> placed = placed_bars(minerals, plot, lanes);
  double longest_top = 0, longest_right = 0;
  size_t on_right = 0;
  EdgeGeometry edge = geometry(plot);
  for (size_t i = 0; i < placed.size(); ++i) {
    double length = label_length(minerals[i].name);
    bool on_top = placed[i].middle <= edge.width;
    bool round_corner = placed[i].from < edge.width && placed[i].to > edge.width;
    if (on_top || round_corner)
      longest_top = std::max(longest_top, length);
    if (!on_top || round_corner) {
      longest_right = std::max(longest_right, length);
      ++on_right;
    }
  }
  // Names on the right that do not fit beside the plot run on below it.
  margins.bottom = std::max(0.0, static_cast<double>(on_right) * kLabelStep - plot.height);
  double lanes_room = lanes * kLaneStep + kLeaderRoom;
  margins.top = kTopGap + lanes_room + longest_top + 8;
  margins.right = kRightGap + lanes_room + longest_right + 8;
  return margins;
}

std::vector<MineralMark> mineral_marks(const std::vector<ChartMineral>& minerals,
                                       const ChartLayout& layout) {
  int lanes = 0;
  std::vector<Placed> placed = placed_bars(minerals, layout, lanes);
  double right = layout.left + layout.width;
  double top_base = layout.top - kTopGap - lanes * kLaneStep - kLeaderRoom;
  double right_base = right + kRightGap + lanes * kLaneStep + kLeaderRoom;
  std::vector<MineralMark> marks(placed.size());
  // Each name to write: its mark, where it stands along its edge, and whether
  // it is the mark's own or the one beside the bar's other edge.
  struct Name {
    size_t mark;
    double along;
    bool primary;
  };
  std::vector<Name> top, side;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& bar = placed[i];
    MineralMark& mark = marks[i];
    mark.name = minerals[i].name;
    mark.on_top = bar.middle <= layout.width;
    double lane_y = layout.top - kTopGap - bar.lane * kLaneStep;
    double lane_x = right + kRightGap + bar.lane * kLaneStep;
    if (bar.from < layout.width)
      mark.bar.push_back(
          {layout.left + bar.from, lane_y, layout.left + std::min(bar.to, layout.width), lane_y});
    if (bar.to > layout.width)
      mark.bar.push_back({lane_x, layout.top + std::max(bar.from, layout.width) - layout.width,
                          lane_x, layout.top + bar.to - layout.width});
    (mark.on_top ? top : side).push_back({i, bar.middle, true});
    if (bar.from < layout.width && bar.to > layout.width) {
      if (mark.on_top)
        side.push_back({i, (layout.width + bar.to) / 2, false});
      else
        top.push_back({i, (bar.from + layout.width) / 2, false});
    }
  }
  auto by_along = [](const Name& a, const Name& b) { return a.along < b.along; };
  std::stable_sort(top.begin(), top.end(), by_along);
  std::stable_sort(side.begin(), side.end(), by_along);
  auto place = [&](const Name& name, const MarkLabel& label) {
    MineralMark& mark = marks[name.mark];
    if (!name.primary) {
      mark.also.push_back(label);
      return;
    }
    mark.leader = label.leader;
    mark.text_x = label.text_x;
    mark.text_y = label.text_y;
    mark.box = label.box;
  };

  std::vector<double> wanted;
  for (const Name& name : top)
    wanted.push_back(layout.left + name.along);
  std::vector<double> at = spread(wanted, layout.left + kFontSize, right);
  for (size_t k = 0; k < top.size(); ++k) {
    double x = layout.left + top[k].along;
    double lane_y = layout.top - kTopGap - placed[top[k].mark].lane * kLaneStep;
    // The name reads upwards, its glyphs to the left of its baseline.
    double length = label_length(marks[top[k].mark].name);
    place(top[k], {true,
                   {x, lane_y - 2, at[k] - kFontSize * 0.35, top_base + 2},
                   at[k],
                   top_base,
                   {at[k] - kFontSize * 0.8, top_base - length, kFontSize, length}});
  }
  wanted.clear();
  for (const Name& name : side)
    wanted.push_back(layout.top + name.along - layout.width);
  at = spread(wanted, layout.top + kFontSize, layout.top + layout.height);
  for (size_t k = 0; k < side.size(); ++k) {
    double y = layout.top + side[k].along - layout.width;
    double lane_x = right + kRightGap + placed[side[k].mark].lane * kLaneStep;
    place(side[k], {false,
                    {lane_x + 2, y, right_base - 2, at[k] - kFontSize * 0.35},
                    right_base,
                    at[k],
                    {right_base, at[k] - kFontSize * 0.8, label_length(marks[side[k].mark].name),
                     kFontSize}});
  }
  return marks;
}
