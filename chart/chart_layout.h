// Where the chart puts things, and what it names along its edges: the shapes
// the chart writer and the placing of the minerals' marks share.
#pragma once

#include <string>

// Where the chart puts things, in SVG user units (pixels when rendered at
// its own size).
struct ChartLayout {
  double left, top, width, height;  // the plot area
  double max_retardation_nm, max_thickness_um;
  double page_width, page_height;
  double x_of(double retardation_nm) const {
    return left + retardation_nm / max_retardation_nm * width;
  }
  double y_of(double thickness_um) const {
    return top + height - thickness_um / max_thickness_um * height;
  }
};

// A mineral to mark: its name and its range of birefringence.
struct ChartMineral {
  std::string name;
  double low, high;
};
