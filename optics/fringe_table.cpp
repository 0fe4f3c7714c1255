#include "optics/fringe_table.h"

#include <algorithm>
#include <cmath>

FringeTable::FringeTable(Illuminant illuminant, double largest_nm)
    : illuminant_(illuminant), white_(illuminant_white(illuminant)) {
  double last = std::ceil(std::clamp(largest_nm, 0.0, kLargestTabulated_nm));
  samples_.reserve(static_cast<size_t>(last) + 2);
  for (size_t i = 0; i <= static_cast<size_t>(last) + 1; ++i)
    samples_.push_back(fringe_light(static_cast<double>(i), illuminant));
}

Tristimulus FringeTable::fringe(double retardation_nm) const {
  double place = std::floor(retardation_nm);
  if (!(place >= 0 && place + 1 < static_cast<double>(samples_.size())))
    return fringe_light(retardation_nm, illuminant_);
  size_t i = static_cast<size_t>(place);
  double t = retardation_nm - place;
  const Tristimulus &low = samples_[i], &high = samples_[i + 1];
  return {low.x + t * (high.x - low.x), low.y + t * (high.y - low.y), low.z + t * (high.z - low.z)};
}

Tristimulus FringeTable::light(const Transmission& t) const {
  Tristimulus light = {t.constant * white_.x, t.constant * white_.y, t.constant * white_.z};
  for (int i = 0; i < t.count; ++i) {
    Tristimulus f = fringe(t.retardation_nm[i]);
    light.x += t.weight[i] * f.x;
    light.y += t.weight[i] * f.y;
    light.z += t.weight[i] * f.z;
  }
  return light;
}
