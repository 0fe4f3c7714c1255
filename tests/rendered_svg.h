// Writes SVG text to a file and runs the real tools on it: xmllint to check
// it, rsvg-convert to render it, as CMake found them (tests/test_tools.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/source_files.h"

struct Rgb {
  int red, green, blue;
};

struct RenderedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Rgb at(int x, int y) const;
};

// The exit status of `xmllint --noout PATH`.
int xmllint_status(const std::filesystem::path& path);

// The pixels of a PNG file, read by libpng; nothing if it is not one.
std::optional<RenderedImage> read_png(const std::filesystem::path& path);

// The SVG rendered at its own size by rsvg-convert; nothing if it failed.
std::optional<RenderedImage> render_svg(const std::string& svg, const std::string& name);
