#include "commands/finite.h"

#include <cmath>

namespace {

size_t non_finite_numbers = 0;

}  // namespace

void count_if_not_finite(double value) {
  if (!std::isfinite(value))
    ++non_finite_numbers;
}

size_t non_finite_numbers_written() {
  return non_finite_numbers;
}
