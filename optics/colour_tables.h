#pragma once

// The standard tables behind the interference colours, one row per
// wavelength from 360 to 830 nm every 5 nm: the CIE 1931 2-degree observer's
// colour-matching functions and the relative spectral power of CIE
// illuminants D65 and A.
//
// The observer and D65 are the CIE's tables as Debian's colord-data ships
// them (cmf/CIE1931-2deg-XYZ.cmf, illuminant/CIE-D65.sp), read when the build
// is configured (cmake/cie_tables.cmake); D65 is 1 at 560 nm there.
// Illuminant A is computed from its defining formula, 100 at 560 nm.  Between
// its rows each column is taken as linear in the wavelength.
#include <span>

constexpr int kFirstWavelength_nm = 360, kLastWavelength_nm = 830, kRowStep_nm = 5;
constexpr int kSpectralRowCount = (kLastWavelength_nm - kFirstWavelength_nm) / kRowStep_nm + 1;

// A row as the CIE tables give it.
struct CieRow {
  int wavelength_nm;
  double x_bar, y_bar, z_bar;
  double d65;
};
extern const CieRow kCieRows[kSpectralRowCount];

struct SpectralRow {
  int wavelength_nm;
  double x_bar, y_bar, z_bar;
  double d65, a;
};

// The CIE's rows with illuminant A beside them.
std::span<const SpectralRow, kSpectralRowCount> spectral_rows();

// CIE illuminant A at |wavelength_nm|: Planck's radiator at 2848 K, with
// c2 = 1.435e7 nm K as the CIE defines it, relative to 100 at 560 nm.
double illuminant_a_power(double wavelength_nm);
