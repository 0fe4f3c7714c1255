// The drawing of PNG and PDF as a module of its own, which the command line
// loads only when a chart is asked for as one: librsvg, cairo and glib are
// some forty libraries and 8 MB at start-up, which no calculation and no
// batch should pay for.
#include "image/svg_image.h"

extern "C" __attribute__((visibility("default"))) SvgDrawer prismel_svg_drawer() {
  return draw_svg;
}
