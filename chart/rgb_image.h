// A picture as pixels, for a writer to encode.
#pragma once

#include <vector>

// 8-bit sRGB pixels, row by row from the top, three bytes a pixel.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};
