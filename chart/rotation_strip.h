// The colours of a grain as the stage turns, as an SVG strip: a square of
// each colour with its stage angle beneath.
#pragma once

#include <string>
#include <vector>

struct StripCell {
  std::string stage;  // the angle as the text prints it, "45"
  std::string srgb;   // "#rrggbb"
};

std::string rotation_strip_svg(const std::vector<StripCell>& cells, const std::string& title);
