// The file a chart is written as, by its name: SVG, or a PNG or PDF drawn
// from the SVG for a report or a slide.  The drawing itself is done by
// librsvg on cairo (image/svg_image), which the command line's module hands
// in, so that a program or a test that draws no PNG loads none of its
// libraries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class ImageFormat { Svg, Png, Pdf };

// The format a file's name asks for by its extension, in any case: ".png",
// ".pdf", else SVG (and SVG for "-", standard output).
ImageFormat image_format_of(std::string_view path);

// How large the image is drawn: |width| in pixels for a PNG and in points
// (1/72 inch) for a PDF, the height in proportion; or, for a PNG, |dpi|
// pixels per inch of the SVG's size at 96 pixels per inch.  Neither: the
// SVG's own size.
struct ImageSize {
  std::optional<double> width;
  std::optional<double> dpi;
};

// The largest PNG drawn, on either side: a chart at 600 dpi is some 7300
// pixels wide and takes 200 MB to draw; much beyond would take gigabytes.
constexpr double kLargestImagePixels = 10000;
constexpr double kLargestDpi = 600;

// Draws |svg| as |format| (a PNG or a PDF) into |bytes|; returns the problem
// when it cannot (an SVG it cannot read, a PNG too large).
using SvgDrawer = std::optional<std::string> (*)(std::string_view svg, ImageFormat format,
                                                 const ImageSize& size, std::string& bytes);
