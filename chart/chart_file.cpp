#include "chart/chart_file.h"

namespace {

bool ends_in_any_case(std::string_view text, std::string_view end) {
  if (text.size() < end.size())
    return false;
  std::string_view tail = text.substr(text.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i])
      return false;
  }
  return true;
}

}  // namespace

ImageFormat image_format_of(std::string_view path) {
  if (ends_in_any_case(path, ".png"))
    return ImageFormat::Png;
  if (ends_in_any_case(path, ".pdf"))
    return ImageFormat::Pdf;
  return ImageFormat::Svg;
}
