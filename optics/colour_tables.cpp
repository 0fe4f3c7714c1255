#include "optics/colour_tables.h"

#include <array>
#include <cmath>

double illuminant_a_power(double wavelength_nm) {
  constexpr double c2 = 1.435e7, temperature = 2848;
  return 100 * std::pow(560 / wavelength_nm, 5) * std::expm1(c2 / (temperature * 560)) /
         std::expm1(c2 / (temperature * wavelength_nm));
}

namespace {

std::array<SpectralRow, kSpectralRowCount> with_illuminant_a() {
  std::array<SpectralRow, kSpectralRowCount> rows{};
  for (int i = 0; i < kSpectralRowCount; ++i) {
    const CieRow& cie = kCieRows[i];
    rows[i] = {cie.wavelength_nm, cie.x_bar, cie.y_bar,
               cie.z_bar,         cie.d65,   illuminant_a_power(cie.wavelength_nm)};
  }
  return rows;
}

}  // namespace

std::span<const SpectralRow, kSpectralRowCount> spectral_rows() {
  static const std::array<SpectralRow, kSpectralRowCount> rows = with_illuminant_a();
  return rows;
}
