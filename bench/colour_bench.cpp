// Measures one interference colour, on average over retardations spread
// evenly from 0 to 2000000 nm, the name and sRGB text included.
//
//   colour_bench
#include <chrono>
#include <cstdio>

#include "optics/interference_colour.h"

int main() {
  const int kColours = 200000;
  size_t letters = 0;  // keeps the work from being optimised away
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kColours; ++i) {
    double nm = kLargestRetardation_nm * i / (kColours - 1);
    letters +=
        interference_colour(nm, i % 2 ? Illuminant::A : Illuminant::D65, i % 4 >= 2).srgb.size();
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double each_us = seconds / kColours * 1e6;
  std::printf("interference colours (%d from 0 to 2000000 nm, %zu letters)\n", kColours, letters);
  std::printf("  one colour on average         %8.3f us (goal <= 20)  %s\n", each_us,
              each_us <= 20 ? "goal met" : "GOAL MISSED");
  return 0;
}
