#include "optics/crystal_waves.h"

#include <cmath>

double dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 operator*(double s, Vector3 v) {
  return {s * v.x, s * v.y, s * v.z};
}

double length(Vector3 v) {
  return std::sqrt(dot(v, v));
}

Vector3 normalized(Vector3 v) {
  double size = length(v);
  return size > 0 ? (1 / size) * v : v;
}

namespace {

// A pair of unit vectors spanning the plane normal to |k|: the first lies
// across the axis of the crystal that |k| is least near, so it never
// vanishes.
void plane_normal_to(Vector3 k, Vector3& u, Vector3& v) {
  double ax = std::abs(k.x), ay = std::abs(k.y), az = std::abs(k.z);
  Vector3 axis = ax <= ay && ax <= az ? Vector3{1, 0, 0}
                 : ay <= az           ? Vector3{0, 1, 0}
                                      : Vector3{0, 0, 1};
  u = normalized(cross(k, axis));
  v = cross(k, u);
}

}  // namespace

Waves waves_along(const Indicatrix& n, Vector3 k) {
  // The indicatrix x^2 / n_x^2 + ... = 1 on the plane normal to k, in the
  // plane's own axes u and v: the quadratic form [[a, b], [b, d]], whose
  // eigenvalues are 1 / n^2 of the two waves and whose eigenvectors are their
  // vibration directions.  Each 1 / n_i^2 is written as 1 / n_x^2 plus a
  // difference taken from the indices' own difference; the common part adds
  // nothing to a - d or to b, so the birefringence is as exact as those
  // differences, however small.
  Vector3 u, v;
  plane_normal_to(k, u, v);
  double base = 1 / (n.n_x * n.n_x);
  auto beyond_base = [&](double index) {
    return (n.n_x - index) * (n.n_x + index) / (n.n_x * n.n_x * index * index);
  };
  double dy = beyond_base(n.n_y), dz = beyond_base(n.n_z);
  double middle = base + (dy * (u.y * u.y + v.y * v.y) + dz * (u.z * u.z + v.z * v.z)) / 2;
  double half = (dy * (u.y * u.y - v.y * v.y) + dz * (u.z * u.z - v.z * v.z)) / 2;
  double b = dy * u.y * v.y + dz * u.z * v.z;
  double radius = std::sqrt(half * half + b * b);
  double fast_value = middle + radius, slow_value = middle - radius;
  // The eigenvector of the larger eigenvalue (the fast wave), taken from
  // whichever of its two forms adds rather than cancels.
  double p = half >= 0 ? half + radius : b;
  double r = half >= 0 ? b : radius - half;
  double size = std::sqrt(p * p + r * r);
  if (size > 0) {
    p /= size;
    r /= size;
  } else {
    p = 1;
    r = 0;
  }
  Waves waves;
  double root_fast = std::sqrt(fast_value), root_slow = std::sqrt(slow_value);
  waves.fast_index = 1 / root_fast;
  waves.slow_index = 1 / root_slow;
  // 1 / root_slow - 1 / root_fast = (fast_value - slow_value) / (root_fast
  // root_slow (root_fast + root_slow)).
  waves.birefringence = 2 * radius / (root_fast * root_slow * (root_fast + root_slow));
  waves.fast_vibration = p * u + r * v;
  waves.slow_vibration = (-r) * u + p * v;
  return waves;
}
