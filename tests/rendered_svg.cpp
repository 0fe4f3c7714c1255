#include "tests/rendered_svg.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/test_tools.h"

namespace {

int exit_status(int system_result) {
  return WIFEXITED(system_result) ? WEXITSTATUS(system_result) : -1;
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

}  // namespace

Rgb RenderedImage::at(int x, int y) const {
  const std::uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {pixel[0], pixel[1], pixel[2]};
}

int xmllint_status(const std::filesystem::path& path) {
  return exit_status(std::system((kXmllint.command() + " --noout " + quoted(path)).c_str()));
}

std::optional<RenderedImage> render_svg(const std::string& svg, const std::string& name) {
  std::filesystem::path svg_path = scratch_file(name + ".svg");
  std::filesystem::path png_path = scratch_file(name + ".png");
  write_file(svg_path, svg);
  std::string command = kRsvgConvert.command() + " -o " + quoted(png_path) + " " + quoted(svg_path);
  bool rendered = exit_status(std::system(command.c_str())) == 0;
  std::filesystem::remove(svg_path);
  if (!rendered)
    return std::nullopt;
  std::optional<RenderedImage> image = read_png(png_path);
  std::filesystem::remove(png_path);
  return image;
}

std::optional<RenderedImage> read_png(const std::filesystem::path& png_path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  std::optional<RenderedImage> image;
  if (png_image_begin_read_from_file(&png, png_path.c_str())) {
    png.format = PNG_FORMAT_RGBA;
    RenderedImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr))
      image = std::move(read);
  }
  png_image_free(&png);
  return image;
}
