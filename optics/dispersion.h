#pragma once

// What the three dispersion equations share: an index, or the error that
// stands in its place.
struct DispersionIndex {
  double n;
  short Error_Code;  // 0, or 17 (out of range) or 18 (undefined)
};

// The index as computed: not a number is error 18, outside 1 to 3 (both
// accepted) error 17.
DispersionIndex checked_index(double n);

// The index n from the right-hand side D = 1 / (n^2 - 1) of the Gunter and
// Sellmeier equations: a D of 0, or one that leaves 1 / D + 1 negative, gives
// no index (error 18).
DispersionIndex index_from_reciprocal(double D);
