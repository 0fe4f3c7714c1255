// Measures a 512 x 512 interference figure in white light and in one
// wavelength, whose ratio the table of fringes keeps within 3, and one
// position of the stage, which turning the stage by hand asks in
// microseconds.
//
//   figure_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "chart/interference_figure.h"

namespace {

// The best of a few runs, milliseconds.
double best_ms(const std::function<void()>& work) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    auto started = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                  .count());
  }
  return best;
}

struct Figure {
  const char* name;
  Crystal crystal;
  Cut cut;
  double stage;
  std::optional<double> plate;
};

}  // namespace

int main() {
  const Figure kFigures[] = {
      {"calcite, optic axis, gypsum", uniaxial_crystal(1.658, 1.486), Cut::OpticAxis, 0, 550},
      {"muscovite, Bxa at 45", biaxial_crystal(1.564, 1.5985, 1.6025), Cut::Bxa, 45, std::nullopt},
  };
  const int kSize = 512;
  long sum = 0;  // keeps the work from being optimised away
  std::printf("interference figures, %d x %d, 30 microns, NA 0.85 (best of 3)\n", kSize, kSize);
  bool met = true;
  for (const Figure& f : kFigures) {
    Conoscope scope = conoscope(
        f.crystal, section_normal_to(f.crystal, *cut_normal(f.crystal, f.cut)), 30, f.stage, 0.85);
    FigureView white;
    white.plate_nm = f.plate;
    FigureView line = white;
    line.light.wavelength_nm = 589.3;
    double white_ms = best_ms([&] { sum += interference_figure(scope, white, kSize).pixels[0]; });
    double line_ms = best_ms([&] { sum += interference_figure(scope, line, kSize).pixels[0]; });
    double ratio = white_ms / line_ms;
    met = met && ratio <= 3;
    std::printf("  %-30s white %7.1f ms, one wavelength %7.1f ms, ratio %4.2f (goal <= 3)  %s\n",
                f.name, white_ms, line_ms, ratio, ratio <= 3 ? "goal met" : "GOAL MISSED");
  }
  // A stage position: the section's waves, its transmission and its colour.
  Crystal quartz = uniaxial_crystal(1.544, 1.553);
  Section section = section_normal_to(quartz, *cut_normal(quartz, Cut::Parallel));
  const int kPositions = 20000;
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kPositions; ++i) {
    StageSection stage = stage_section(quartz, section, 30);
    Retarder seen = retarder_at(stage.retardation_nm, *stage.slow_azimuth_deg + i * 0.018);
    Srgb srgb = transmitted_srgb(transmission(Polars::Crossed, seen, nullptr), Illuminant::D65);
    sum += static_cast<long>(srgb.red * 255);
  }
  double each_us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
          .count() /
      kPositions;
  std::printf("  one stage position            %8.2f us (goal <= 100)  %s\n", each_us,
              each_us <= 100 ? "goal met" : "GOAL MISSED");
  std::printf("  (checksum %ld)\n", sum % 10);
  return met ? 0 : 1;
}
