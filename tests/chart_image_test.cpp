// The chart as PNG and PDF, by the output's name: drawn by librsvg, the
// PNG is the SVG as rsvg-convert renders it, at the size asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/rendered_svg.h"
#include "tests/run_binary.h"
#include "tests/source_files.h"
#include "tests/test_tools.h"

namespace chart_image_test {
namespace {

using Arguments = std::vector<std::string>;

const Arguments kPlate = {"--birefringence", "0.009", "--thickness", "30"};

// Runs chart with |more| into a scratch file named |name|; its bytes.
std::string chart_file(const std::string& name, const Arguments& more = kPlate) {
  std::filesystem::path path = scratch_file(name);
  Arguments arguments = {"chart", "--output", path.string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  BinaryRun run = run_command(arguments);
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::filesystem::remove(path);
  return bytes.str();
}

std::optional<RenderedImage> chart_png(const std::string& name, const Arguments& more) {
  std::filesystem::path path = scratch_file(name);
  write_file(path, chart_file(name, more));
  std::optional<RenderedImage> image = read_png(path);
  std::filesystem::remove(path);
  return image;
}

TEST(ChartImage, APngIsTheSvgAsRsvgConvertRendersIt) {
  PRISMEL_SKIP_WITHOUT(kRsvgConvert);
  std::optional<RenderedImage> png = chart_png("chart.png", kPlate);
  Arguments svg_arguments = {"chart", "--output", "-"};
  svg_arguments.insert(svg_arguments.end(), kPlate.begin(), kPlate.end());
  std::optional<RenderedImage> svg = render_svg(run_command(svg_arguments).output, "chart-svg");
  ASSERT_TRUE(png && svg);
  ASSERT_EQ(png->width, svg->width);
  ASSERT_EQ(png->height, svg->height);
  // The colours of the plot, along the plate's line and across the scale.
  for (int x = 90; x < 1070; x += 7) {
    for (int y : {150, 330, 600}) {
      Rgb a = png->at(x, y), b = svg->at(x, y);
      EXPECT_LE(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue),
                3)
          << x << "," << y;
    }
  }
}

TEST(ChartImage, WidthAndDpiSizeThePng) {
  std::optional<RenderedImage> own = chart_png("own.PNG", kPlate);
  ASSERT_TRUE(own);
  Arguments wide = kPlate;
  wide.insert(wide.end(), {"--width", "580"});
  std::optional<RenderedImage> half = chart_png("half.png", wide);
  Arguments fine = kPlate;
  fine.insert(fine.end(), {"--dpi", "192"});
  std::optional<RenderedImage> twice = chart_png("twice.png", fine);
  ASSERT_TRUE(half && twice);
  EXPECT_EQ(half->width, 580);
  EXPECT_EQ(half->height, (own->height + 1) / 2);
  EXPECT_EQ(twice->width, 2 * own->width);
  EXPECT_EQ(twice->height, 2 * own->height);
}

// A PDF page has the chart's size at 96 pixels to the inch, in points.
TEST(ChartImage, APdfIsOnePageOfTheChartsSize) {
  std::string own = chart_file("chart.pdf");
  EXPECT_EQ(own.rfind("%PDF-", 0), 0u);
  EXPECT_NE(own.find("/MediaBox [ 0 0 870 547.5 ]"), std::string::npos);
  std::string narrow = chart_file("narrow.pdf", {"--width", "435"});
  EXPECT_NE(narrow.find("/MediaBox [ 0 0 435 273.75 ]"), std::string::npos);
}

TEST(ChartImage, ASizeThatCannotBeIsAUsageError) {
  struct Case {
    Arguments arguments;
    const char* problem;
  };
  const Case kCases[] = {
      {{"--output", "size-refused.svg", "--width", "500"}, "--width and --dpi size a PNG or a PDF"},
      {{"--output", "size-refused.pdf", "--dpi", "300"}, "--dpi sizes a PNG"},
      {{"--output", "size-refused.png", "--width", "0"}, "--width must be 1 to 10000"},
      {{"--output", "size-refused.png", "--width", "10001"}, "--width must be 1 to 10000"},
      {{"--output", "size-refused.png", "--dpi", "601"}, "--dpi must be 1 to 600"},
      {{"--output", "size-refused.png", "--width", "9", "--dpi", "9"}, "give --width or --dpi"},
  };
  for (const Case& c : kCases) {
    Arguments arguments = {"chart"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    BinaryRun run = run_command(arguments);
    EXPECT_EQ(run.exit_status, 2) << c.problem;
    EXPECT_NE(run.error_output.find(c.problem), std::string::npos) << run.error_output;
    EXPECT_FALSE(std::filesystem::exists(c.arguments[1])) << c.arguments[1];
  }
}

}  // namespace
}  // namespace chart_image_test
