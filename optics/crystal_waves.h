#pragma once

// The two waves a crystal carries along any wave normal: the section of its
// indicatrix normal to the wave normal is an ellipse whose semi-axes are the
// two indices and the vibration (D) directions of the waves.  The ellipse's
// axes are those of a symmetric 2 x 2 matrix, found in closed form, so every
// direction, an optic axis included, gives its answer at once.

struct Vector3 {
  double x, y, z;
};

double dot(Vector3 a, Vector3 b);
Vector3 cross(Vector3 a, Vector3 b);
Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator*(double s, Vector3 v);
double length(Vector3 v);
// |v| made one long; a zero vector stays zero.
Vector3 normalized(Vector3 v);

// The indices of the waves vibrating along the crystal's three axes: for a
// biaxial crystal Alpha, Beta, Gamma along X, Y, Z; for a uniaxial one Omega,
// Omega, Epsilon, the optic axis c along Z.
struct Indicatrix {
  double n_x, n_y, n_z;
};

struct Waves {
  double fast_index, slow_index;
  // slow_index - fast_index, computed without the loss of digits of the
  // subtraction, so that a small birefringence keeps its own digits.
  double birefringence;
  // Unit vibration directions, normal to the wave normal and to each other.
  // Along an optic axis the section is a circle and these are any pair.
  Vector3 fast_vibration, slow_vibration;
};

// The waves along the unit |wave_normal|, in the crystal's axes.
Waves waves_along(const Indicatrix& indicatrix, Vector3 wave_normal);
