#include "optics/birefringence_dispersion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "optics/c_compen.h"
#include "optics/c_retard.h"
#include "optics/cielab.h"
#include "optics/colour_names.h"
#include "optics/letter_case.h"

namespace {

// The terms in 1, u and u^2, u = (D line / lambda)^2, so that the normal
// equations are well scaled; the coefficients are turned back at the end.
double scaled(double wavelength_nm) {
  double ratio = kSodiumD_nm / wavelength_nm;
  return ratio * ratio;
}

// Solves the n x n system |m| x = |rhs| by Gaussian elimination with
// partial pivoting; nothing when it is singular.
std::optional<std::vector<double>> solved(std::vector<std::vector<double>> m,
                                          std::vector<double> rhs) {
  size_t n = rhs.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t row = col + 1; row < n; ++row)
      if (std::abs(m[row][col]) > std::abs(m[pivot][col]))
        pivot = row;
    if (!(std::abs(m[pivot][col]) > 1e-12))
      return std::nullopt;
    std::swap(m[pivot], m[col]);
    std::swap(rhs[pivot], rhs[col]);
    for (size_t row = col + 1; row < n; ++row) {
      double factor = m[row][col] / m[col][col];
      for (size_t k = col; k < n; ++k)
        m[row][k] -= factor * m[col][k];
      rhs[row] -= factor * rhs[col];
    }
  }
  std::vector<double> x(n);
  for (size_t row = n; row-- > 0;) {
    double sum = rhs[row];
    for (size_t k = row + 1; k < n; ++k)
      sum -= m[row][k] * x[k];
    x[row] = sum / m[row][row];
  }
  return x;
}

}  // namespace

double BirefringenceDispersion::at(double wavelength_nm) const {
  double inverse2 = 1 / (wavelength_nm * wavelength_nm);
  return a + b * inverse2 + c * inverse2 * inverse2;
}

std::optional<BirefringenceDispersion> dispersion_through(std::span<const BirefringenceAt> points) {
  if (points.empty())
    return std::nullopt;
  for (const BirefringenceAt& point : points)
    if (!std::isfinite(point.birefringence) || !std::isfinite(point.wavelength_nm) ||
        !(point.wavelength_nm > 0))
      return std::nullopt;
  size_t terms = std::min<size_t>(points.size(), 3);
  // The normal equations, which for as many points as terms give the exact fit.
  std::vector<std::vector<double>> m(terms, std::vector<double>(terms, 0));
  std::vector<double> rhs(terms, 0);
  for (const BirefringenceAt& point : points) {
    double u = scaled(point.wavelength_nm), power[3] = {1, u, u * u};
    for (size_t i = 0; i < terms; ++i) {
      rhs[i] += power[i] * point.birefringence;
      for (size_t j = 0; j < terms; ++j)
        m[i][j] += power[i] * power[j];
    }
  }
  std::optional<std::vector<double>> x = solved(m, rhs);
  if (!x)
    return std::nullopt;
  x->resize(3, 0);
  double d2 = kSodiumD_nm * kSodiumD_nm;
  return BirefringenceDispersion{(*x)[0], (*x)[1] * d2, (*x)[2] * d2 * d2};
}

std::optional<char> plate_material_from_name(std::string_view name) {
  std::string lower = lower_case(name);
  if (lower == "quartz")
    return '1';
  if (lower == "calcite")
    return '2';
  if (lower == "mag")
    return '3';
  return std::nullopt;
}

SectionBirefringence fitted_birefringence(const BirefringenceDispersion& dispersion) {
  return {[dispersion](double nm) { return dispersion.at(nm); },
          dispersion.b == 0 && dispersion.c == 0};
}

SectionBirefringence material_birefringence(char material) {
  return {[material](double nm) {
            PlateIndices indices = plate_indices(nm, material);
            return indices.Epsilon - indices.Omega;
          },
          false};
}

double birefringence_at_d(const SectionBirefringence& birefringence) {
  return std::abs(birefringence.at(kSodiumD_nm));
}

DispersedColour dispersed_colour(const SectionBirefringence& birefringence, double thickness_um,
                                 Illuminant illuminant, bool parallel) {
  double section_nm = 1000 * thickness_um;
  double at_d = section_nm * birefringence_at_d(birefringence);
  InterferenceColour normal = interference_colour(at_d, illuminant, parallel);
  Srgb normal_srgb = {normal.red, normal.green, normal.blue};
  if (birefringence.constant)
    return {at_d, normal_srgb, normal, described_colour(normal)};
  auto retardation = [&](double nm) { return section_nm * birefringence.at(nm); };
  Srgb own = plate_srgb(retardation, illuminant, parallel);
  return {at_d, own, normal,
          own_colour_name(lab_of_srgb(own), lab_of_srgb(normal_srgb), at_d, illuminant, parallel)};
}

bool within_largest_retardation(const SectionBirefringence& birefringence, double thickness_um) {
  double largest = 0;
  for (double nm = 380; nm <= 780; nm += 1)
    largest = std::max(largest, std::abs(1000 * thickness_um * birefringence.at(nm)));
  return largest <= kLargestRetardation_nm;
}
