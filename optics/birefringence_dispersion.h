#pragma once

// A birefringence that changes with the wavelength, the source of the
// anomalous interference colours (the "Berlin blue" of some chlorites, the
// leather brown of Mg-chlorite): laid through values measured at a few
// wavelengths, or taken from a compensator plate's material.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "optics/interference_colour.h"

// The wavelength at which a dispersed plate's retardation is given, the
// sodium D line.
constexpr double kSodiumD_nm = 589.3;

struct BirefringenceAt {
  double wavelength_nm, birefringence;
};

// Delta n(lambda) = a + b / lambda^2 + c / lambda^4, lambda in nanometres.
struct BirefringenceDispersion {
  double a, b, c;
  double at(double wavelength_nm) const;
};

// Through the points: one gives a constant, two a and b, three all three
// exactly, more by least squares.  Nothing when the wavelengths cannot fix
// the terms (the same wavelength twice) or a value is not finite.
std::optional<BirefringenceDispersion> dispersion_through(std::span<const BirefringenceAt> points);

// The compensator plates' materials, by name: "quartz", "calcite", "mag", in
// either case.  Their indices are the compensator's own.
std::optional<char> plate_material_from_name(std::string_view name);

// A section's birefringence at each wavelength, and whether it is the same
// at every one.
struct SectionBirefringence {
  std::function<double(double wavelength_nm)> at;
  bool constant;
};

SectionBirefringence fitted_birefringence(const BirefringenceDispersion& dispersion);

// Epsilon - Omega of the material |material| ('1' quartz, '2' calcite,
// '3' MAG) at each wavelength.
SectionBirefringence material_birefringence(char material);

// Its birefringence at the D line, as a magnitude (the sign only says which
// ray is the slow one): the constant birefringence it is charted by.
double birefringence_at_d(const SectionBirefringence& birefringence);

// A section of that birefringence and thickness between polars: its colour,
// its retardation at the D line (as a magnitude: the sign only says which ray
// is the slow one), and the colour a constant birefringence gives at that
// retardation, as every printed chart shows it.
struct DispersedColour {
  double retardation_nm;
  Srgb srgb;
  InterferenceColour normal;
  std::string name;  // of its own colour: "anomalous Berlin blue"
};

DispersedColour dispersed_colour(const SectionBirefringence& birefringence, double thickness_um,
                                 Illuminant illuminant, bool parallel);

// Whether such a section's retardation stays within kLargestRetardation_nm,
// as a magnitude, at every visible wavelength: the colours are given for no
// more.
bool within_largest_retardation(const SectionBirefringence& birefringence, double thickness_um);
