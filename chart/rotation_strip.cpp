#include "chart/rotation_strip.h"

#include "chart/michel_levy.h"

namespace {

constexpr int kCell = 32, kGap = 2, kLabel = 14, kMargin = 4;

}  // namespace

std::string rotation_strip_svg(const std::vector<StripCell>& cells, const std::string& title) {
  int count = static_cast<int>(cells.size());
  int width = 2 * kMargin + count * kCell + (count > 0 ? (count - 1) * kGap : 0);
  int height = 2 * kMargin + kCell + kLabel;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">\n";
  svg += "<title>" + svg_escaped(title) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (int i = 0; i < count; ++i) {
    int x = kMargin + i * (kCell + kGap);
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kMargin) + "\" width=\"" +
           std::to_string(kCell) + "\" height=\"" + std::to_string(kCell) + "\" fill=\"" +
           svg_escaped(cells[i].srgb) + "\"/>\n";
    svg += "<text x=\"" + std::to_string(x + kCell / 2) + "\" y=\"" +
           std::to_string(kMargin + kCell + kLabel - 3) +
           "\" font-family=\"sans-serif\" font-size=\"10\" text-anchor=\"middle\">" +
           svg_escaped(cells[i].stage) + "</text>\n";
  }
  return svg + "</svg>\n";
}
