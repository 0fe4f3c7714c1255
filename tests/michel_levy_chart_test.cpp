// The Michel-Levy chart: valid SVG, a band that shows the computed colours
// where they belong when a real renderer draws it, and a plate marked where
// it lies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/computed_chart.h"
#include "chart/michel_levy.h"
#include "optics/birefringence_dispersion.h"
#include "optics/interference_colour.h"
#include "tests/rendered_svg.h"
#include "tests/test_tools.h"

namespace {

Rgb bytes_of(Srgb colour) {
  auto byte = [](double channel) { return static_cast<int>(std::lround(channel * 255)); };
  return {byte(colour.red), byte(colour.green), byte(colour.blue)};
}

Rgb bytes_of(const InterferenceColour& colour) {
  return bytes_of(Srgb{colour.red, colour.green, colour.blue});
}

void expect_close(Rgb seen, Rgb wanted, int units, const std::string& where) {
  EXPECT_NEAR(seen.red, wanted.red, units) << where;
  EXPECT_NEAR(seen.green, wanted.green, units) << where;
  EXPECT_NEAR(seen.blue, wanted.blue, units) << where;
}

int brightness(Rgb pixel) {
  return pixel.red + pixel.green + pixel.blue;
}

ChartOptions with_plate(double birefringence, double thickness_um) {
  ChartOptions options;
  options.plate = ChartPlate{birefringence, thickness_um};
  return options;
}

TEST(MichelLevyChart, DefaultsAreTheUsualChart) {
  ChartOptions options;
  EXPECT_EQ(options.max_retardation_nm, 2000);
  EXPECT_EQ(options.max_thickness_um, 50);
  EXPECT_EQ(options.illuminant, Illuminant::D65);
  EXPECT_FALSE(options.parallel);
  EXPECT_FALSE(options.plate);
}

TEST(MichelLevyChart, IsValidXml) {
  PRISMEL_SKIP_WITHOUT(kXmllint);
  for (Illuminant light : {Illuminant::D65, Illuminant::A}) {
    ChartOptions options = with_plate(0.009, 30);
    options.illuminant = light;
    std::filesystem::path path = scratch_file(std::string(illuminant_name(light)) + ".svg");
    write_file(path, michel_levy_chart(options));
    EXPECT_EQ(xmllint_status(path), 0) << path;
    std::filesystem::remove(path);
  }
}

TEST(MichelLevyChart, TitleStatesTheLight) {
  ChartOptions options;
  options.illuminant = Illuminant::A;
  options.parallel = true;
  std::string svg = michel_levy_chart(options);
  EXPECT_NE(svg.find("illuminant A, parallel polars"), std::string::npos);
  EXPECT_NE(michel_levy_chart({}).find("illuminant D65, crossed polars"), std::string::npos);
}

TEST(MichelLevyChart, BandAsksForAColourEveryTwoNanometres) {
  for (double most : {2000.0, 3001.0, 500.0}) {
    ChartOptions options;
    options.max_retardation_nm = most;
    std::vector<double> asked;
    michel_levy_svg(options, [&](double nm) {
      asked.push_back(nm);
      return Swatch{"#808080", "grey"};
    });
    ASSERT_EQ(static_cast<int>(asked.size()), band_stripes(options)) << most;
    EXPECT_LE(asked.front(), 1.0);
    EXPECT_GE(asked.back(), most - 1.0);
    for (size_t i = 1; i < asked.size(); ++i)
      ASSERT_LE(asked[i] - asked[i - 1], 2.0) << most << " at " << asked[i];
  }
}

// The retardation whose stripe paints the pixel column |x|.
double stripe_middle(const ChartLayout& layout, int x) {
  return (x + 0.5 - layout.left) / layout.width * layout.max_retardation_nm;
}

// A pixel row at retardation |nm| at least 4 pixels from every line drawn
// over the band, counting from the bottom, so that it shows the band alone.
int clear_row(const ChartOptions& options, const ChartLayout& layout, double nm) {
  int bottom = static_cast<int>(layout.top + layout.height) - 3;
  for (int y = bottom; y > layout.top; --y) {
    double um = (layout.top + layout.height - (y + 0.5)) / layout.height * layout.max_thickness_um;
    bool clear = std::abs(layout.y_of(30) - (y + 0.5)) > 4;
    for (double biref : chart_birefringences(options))
      clear = clear && std::abs(layout.x_of(biref * um * 1000) - layout.x_of(nm)) > 4;
    if (clear)
      return y;
  }
  ADD_FAILURE() << "no clear row at " << nm << " nm";
  return bottom;
}

TEST(MichelLevyChart, RenderedBandHasTheComputedColours) {
  PRISMEL_SKIP_WITHOUT(kRsvgConvert);
  for (Illuminant light : {Illuminant::D65, Illuminant::A}) {
    ChartOptions options;
    options.illuminant = light;
    std::optional<RenderedImage> image = render_svg(michel_levy_chart(options), "band");
    ASSERT_TRUE(image) << "rsvg-convert could not render the chart";
    ChartLayout layout = chart_layout(options);
    for (double nm : {101.0, 251.0, 401.0, 533.0, 651.0, 901.0, 1301.0, 1997.0}) {
      int x = static_cast<int>(layout.x_of(nm));
      ASSERT_EQ(stripe_middle(layout, x), nm);
      expect_close(image->at(x, clear_row(options, layout, nm)),
                   bytes_of(interference_colour(nm, light)), 3,
                   std::string(illuminant_name(light)) + " " + std::to_string(nm) + " nm");
    }
  }
}

TEST(MichelLevyChart, PlateIsMarkedWhereItLies) {
  PRISMEL_SKIP_WITHOUT(kRsvgConvert);
  // 0.011 x 40 microns = 440 nm: midway between the lines of 0.010 and 0.012.
  ChartOptions options = with_plate(0.011, 40);
  std::optional<RenderedImage> marked = render_svg(michel_levy_chart(options), "plate");
  ASSERT_TRUE(marked);
  ChartLayout layout = chart_layout(options);
  int x = static_cast<int>(layout.x_of(440)), y = static_cast<int>(layout.y_of(40));
  EXPECT_LT(brightness(marked->at(x, y)), 100);
  Rgb beside = bytes_of(interference_colour(stripe_middle(layout, x - 10)));
  expect_close(marked->at(x - 10, y), beside, 3, "left of the plate");
  std::optional<RenderedImage> plain = render_svg(michel_levy_chart({}), "no-plate");
  ASSERT_TRUE(plain);
  expect_close(plain->at(x, y), bytes_of(interference_colour(stripe_middle(layout, x))), 3,
               "where no plate is");
}

TEST(MichelLevyChart, PlateIsLabelledWithItsRetardationAndColour) {
  std::string svg = michel_levy_chart(with_plate(0.009, 30));
  EXPECT_NE(svg.find(">270 nm, first-order white<"), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"215.00\" cy=\"320.00\""), std::string::npos);
}

// A plate whose birefringence falls to zero in the red: beside the chart its
// own colours, the Berlin blue at 30 microns, and the chart's dark grey.
TEST(MichelLevyChart, ADispersedPlateShowsItsOwnColoursBeside) {
  std::vector<BirefringenceAt> points = {{400, 0.004}, {650, 0}, {700, -0.0005}};
  SectionBirefringence birefringence = fitted_birefringence(*dispersion_through(points));
  ChartOptions options;
  double at_d = std::abs(birefringence.at(589.3));
  options.plate = ChartPlate{at_d, 30, birefringence};
  std::string svg = michel_levy_chart(options);
  std::optional<RenderedImage> image = render_svg(svg, "dispersed");
  ASSERT_TRUE(image);
  ChartLayout layout = chart_layout(options);
  PlateBands bands = plate_bands(options);
  EXPECT_GT(image->width, bands.normal_left + bands.width);
  int middle = static_cast<int>(bands.width / 2);
  for (double um : {10.5, 25.5, 45.5}) {
    int y = static_cast<int>(layout.y_of(um));
    DispersedColour seen = dispersed_colour(
        birefringence,
        layout.max_thickness_um * (layout.top + layout.height - y - 0.5) / layout.height,
        Illuminant::D65, false);
    expect_close(image->at(static_cast<int>(bands.plate_left) + middle, y), bytes_of(seen.srgb), 3,
                 "own " + std::to_string(um));
    expect_close(image->at(static_cast<int>(bands.normal_left) + middle, y), bytes_of(seen.normal),
                 3, "chart's " + std::to_string(um));
  }
  EXPECT_NE(svg.find("22 nm, anomalous Berlin blue (#003fa6; the chart's first-order black"),
            std::string::npos);
  EXPECT_NE(svg.find("birefringence 0.0007 at 589.3 nm"), std::string::npos);
}

// The y of the <text> element that holds |words|.
double text_y(const std::string& svg, const std::string& words) {
  size_t at = svg.rfind("<text ", svg.find(">" + words + "<"));
  size_t y = svg.find(" y=\"", at);
  return std::stod(svg.substr(y + 4));
}

// The x of the <text> element that holds |words|.
double text_x(const std::string& svg, const std::string& words) {
  size_t at = svg.rfind("<text ", svg.find(">" + words + "<"));
  size_t x = svg.find(" x=\"", at);
  return std::stod(svg.substr(x + 4));
}

TEST(MichelLevyChart, APlatesDotAndWordsMeetNoOtherWords) {
  ChartLayout layout = chart_layout({});
  double line_y = layout.y_of(30), middle_x = layout.left + layout.width / 2;
  // A plate near the origin at 30 microns would sit on the thin section's
  // words: they move to the line's right end, and the plate's stay above.
  std::string near = michel_levy_chart(with_plate(0.0007, 30));
  EXPECT_GT(text_x(near, "thin section, 30 \u00b5m"), middle_x);
  EXPECT_LT(text_y(near, "21 nm, first-order black"), line_y);
  // Elsewhere the thin section's words keep the left end.
  std::string far = michel_levy_chart(with_plate(0.03, 30));
  EXPECT_LT(text_x(far, "thin section, 30 \u00b5m"), middle_x);
  EXPECT_LT(text_y(far, "900 nm, second-order yellow"), line_y);
}

TEST(MichelLevyChart, PlateBeyondTheChartIsOnlyNamed) {
  std::string svg = michel_levy_chart(with_plate(0.2, 30));
  EXPECT_EQ(svg.find("<circle"), std::string::npos);
  EXPECT_NE(svg.find("6000 nm, high-order white (#"), std::string::npos);
  EXPECT_NE(svg.find("beyond this chart"), std::string::npos);
}

TEST(MichelLevyChart, ShowsTheThinSectionAndTheLines) {
  std::string svg = michel_levy_chart({});
  EXPECT_NE(svg.find("thin section, 30 \u00b5m"), std::string::npos);
  for (const char* label : {">0.001<", ">0.010<", ">0.040<", ">0.180<", ">2nd order<",
                            ">Retardation (nm)<", ">Thickness (\u00b5m)<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
}

// Past 2000 nm the lines go on to the carbonates and rutile, the orders keep
// their names where they have room, and a mineral asked for has its lines.
TEST(MichelLevyChart, AWideChartHasItsLinesOrdersAndMineralsLines) {
  ChartOptions options;
  options.max_retardation_nm = 16000;
  options.minerals = {{"Rutile", 0.286, 0.296}};
  std::string svg = michel_levy_chart(options);
  for (const char* label : {">0.180<", ">0.200<", ">0.250<", ">0.300<", ">1st order<",
                            ">5th order<", ">10th order<", ">25th order<", ">Rutile<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_EQ(svg.find(">2nd order<"), std::string::npos);   // every 5th where they crowd
  EXPECT_EQ(svg.find(">30th order<"), std::string::npos);  // past the chart
  // Rutile's own lines, dashed, to where 0.286 and 0.296 leave through the top.
  ChartLayout layout = chart_layout(options);
  for (double biref : {0.286, 0.296}) {
    char line[128];
    std::snprintf(line, sizeof line, "x2=\"%.2f\" y2=\"%.2f\" stroke=\"#1f4e9c\"",
                  layout.x_of(biref * 50000), layout.y_of(50));
    EXPECT_NE(svg.find(line), std::string::npos) << line;
  }
  // The usual chart keeps its lines to 0.180, which would crowd its corner.
  EXPECT_EQ(michel_levy_chart({}).find(">0.200<"), std::string::npos);
}

TEST(MichelLevyChart, OptionsItCanBeDrawnFor) {
  struct Case {
    double max_retardation_nm, max_thickness_um;
    std::optional<ChartPlate> plate;
    bool valid;
  };
  const Case cases[] = {
      {2000, 50, std::nullopt, true},
      {20000, 1000, ChartPlate{0.009, 30}, true},
      {0, 50, std::nullopt, false},
      {-10, 50, std::nullopt, false},
      {20001, 50, std::nullopt, false},
      {2000, 0, std::nullopt, false},
      {NAN, 50, std::nullopt, false},
      {2000, INFINITY, std::nullopt, false},
      {2000, 50, ChartPlate{0, 30}, false},
      {2000, 50, ChartPlate{0.009, -1}, false},
      // The smallest chart that still shows something, and just below it.
      {1, 0.1, std::nullopt, true},
      {0.999, 50, std::nullopt, false},
      {2000, 0.099, std::nullopt, false},
      {2000, 5e-324, std::nullopt, false},
      {5e-324, 50, std::nullopt, false},
      {1e-322, 1e-322, std::nullopt, false},
  };
  for (const Case& c : cases) {
    ChartOptions options;
    options.max_retardation_nm = c.max_retardation_nm;
    options.max_thickness_um = c.max_thickness_um;
    options.plate = c.plate;
    EXPECT_EQ(chart_options_valid(options), c.valid)
        << c.max_retardation_nm << " " << c.max_thickness_um;
  }
}

}  // namespace
