#include "optics/sqr.h"

double sqr(double value) {
  double square = value * value;
  return square;
}
