#include "optics/refractive_index.h"

bool is_possible_index(double n) {
  return n >= 1.0 && n <= 3.0;
}
