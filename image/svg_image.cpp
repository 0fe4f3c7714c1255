#include "image/svg_image.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct HandleFree {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

std::string taken_message(GError* error) {
  std::string message = error != nullptr ? error->message : "librsvg could not draw it";
  if (error != nullptr)
    g_error_free(error);
  return message;
}

// Draws the SVG of |handle| over all of |surface|'s |width| x |height|.
std::optional<std::string> draw_on(RsvgHandle* handle, cairo_surface_t* surface, double width,
                                   double height) {
  Context context(cairo_create(surface));
  RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle, context.get(), &viewport, &error))
    return taken_message(error);
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS)
    return std::string(cairo_status_to_string(cairo_status(context.get())));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> draw_svg(std::string_view svg, ImageFormat format, const ImageSize& size,
                                    std::string& bytes) {
  bytes.clear();
  GError* error = nullptr;
  Handle handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle)
    return taken_message(error);
  // The chart's SVG gives its size in pixels, 96 to the inch.
  rsvg_handle_set_dpi(handle.get(), 96);
  double svg_width = 0, svg_height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &svg_width, &svg_height) ||
      !(svg_width > 0) || !(svg_height > 0))
    return std::string("the SVG has no size of its own");
  if (format == ImageFormat::Pdf) {
    double width = size.width.value_or(svg_width * 72 / 96);
    double height = width * svg_height / svg_width;
    Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &bytes, width, height));
    if (auto problem = draw_on(handle.get(), surface.get(), width, height))
      return problem;
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      return std::string(cairo_status_to_string(cairo_surface_status(surface.get())));
    return std::nullopt;
  }
  double scale = size.width ? *size.width / svg_width : size.dpi.value_or(96) / 96;
  double width = std::ceil(svg_width * scale), height = std::ceil(svg_height * scale);
  if (!(width >= 1 && height >= 1 && width <= kLargestImagePixels && height <= kLargestImagePixels))
    return "a PNG of " + std::to_string(static_cast<long long>(std::min(width, 1e12))) + " x " +
           std::to_string(static_cast<long long>(std::min(height, 1e12))) + " pixels: at most " +
           std::to_string(static_cast<int>(kLargestImagePixels)) + " on either side";
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                             static_cast<int>(height)));
  if (auto problem = draw_on(handle.get(), surface.get(), svg_width * scale, svg_height * scale))
    return problem;
  if (cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes) !=
      CAIRO_STATUS_SUCCESS)
    return std::string("cairo could not write the PNG");
  return std::nullopt;
}
