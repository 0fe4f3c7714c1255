// A picture as PNG bytes, for the command line to write as a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

// 8-bit sRGB pixels, row by row from the top, three bytes a pixel.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

// The PNG of |image|, tagged as sRGB; nothing when libpng cannot make it.
std::optional<std::string> png_bytes(const RgbImage& image);
