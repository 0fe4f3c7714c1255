// Minerals along the chart's edges, as printed charts name them: each
// mineral's range of birefringence is a bar beside the edge where those lines
// leave the plot (the top for the shallow ones, the right for the steep), and
// its name is written beyond the bars, with a leader to its bar.  The names
// are spread apart so that none overlaps another.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_layout.h"

// A rectangle on the page, in SVG user units.
struct MarkBox {
  double x, y, width, height;
};

struct Segment {
  double x1, y1, x2, y2;
};

// A name of a mineral beside one edge.
struct MarkLabel {
  bool on_top;            // above the plot, else right of it
  Segment leader;         // from the bar to the name
  double text_x, text_y;  // where the name's baseline starts
  MarkBox box;            // the room the name takes
};

struct MineralMark {
  std::string name;
  bool on_top;               // named above the plot, else right of it
  std::vector<Segment> bar;  // one piece per edge it runs along
  Segment leader;            // from the bar to the name
  double text_x, text_y;     // where the name's baseline starts
  MarkBox box;               // the room the name takes
  // A bar that runs round the corner is named beside its other edge too.
  std::vector<MarkLabel> also;
};

// The room the marks need beyond a plot of |plot|'s size: above it, to its
// right and, for many steep lines, below.
struct MarkMargins {
  double top = 0, right = 0, bottom = 0;
};
MarkMargins mineral_mark_margins(const std::vector<ChartMineral>& minerals,
                                 const ChartLayout& plot);

// The marks placed for |layout|, which must leave the margins above.
std::vector<MineralMark> mineral_marks(const std::vector<ChartMineral>& minerals,
                                       const ChartLayout& layout);
