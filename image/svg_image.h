// An SVG drawn as a PNG or PDF by librsvg on cairo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_file.h"

// Draws |svg| as |format| into |bytes|, as an SvgDrawer does.
std::optional<std::string> draw_svg(std::string_view svg, ImageFormat format, const ImageSize& size,
                                    std::string& bytes);
