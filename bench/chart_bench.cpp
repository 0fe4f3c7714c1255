// Measures the writing of the default Michel-Levy chart: its thousand
// computed colours and the SVG text around them.
//
//   chart_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "chart/computed_chart.h"

int main() {
  const int kRounds = 31;
  std::vector<double> times;
  size_t bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto started = std::chrono::steady_clock::now();
    bytes = michel_levy_chart(ChartOptions{}).size();
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  std::sort(times.begin(), times.end());
  double median = times[times.size() / 2];
  std::printf("default chart (median of %d, %zu bytes of SVG)\n", kRounds, bytes);
  std::printf("  written in                    %8.3f ms (goal < 100)  %s\n", median * 1000,
              median < 0.1 ? "goal met" : "GOAL MISSED");
  return 0;
}
