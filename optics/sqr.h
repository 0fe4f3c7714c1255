#pragma once

// The square of |value|; every calculation squares through it.
double sqr(double value);
