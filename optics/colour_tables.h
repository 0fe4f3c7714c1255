#pragma once

// The standard tables behind the interference colours, one row per
// wavelength: the CIE 1931 2-degree colour-matching functions and the
// relative spectral power of CIE illuminants D65 and A.  The numbers live in
// colour_tables.cpp, which says where each column comes from.
struct SpectralRow {
  int wavelength_nm;
  double x_bar, y_bar, z_bar;
  double d65, a;
};

// 380 to 780 nm in 10 nm steps.
constexpr int kSpectralRowCount = 41;
extern const SpectralRow kSpectralRows[kSpectralRowCount];
