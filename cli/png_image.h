// A picture as PNG bytes, for the command line to write as a file.
#pragma once

#include <optional>
#include <string>

#include "chart/rgb_image.h"

// The PNG of |image|; nothing when libpng cannot make it.
std::optional<std::string> png_bytes(const RgbImage& image);
