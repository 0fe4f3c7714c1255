#pragma once

#include "optics/outcome.h"
#include "optics/result_line.h"

// The index of a direction in a biaxial crystal, from its index ellipsoid:
// 1 / n^2 = cos^2(Theta_x) / Alpha^2 + cos^2(Theta_y) / Beta^2 + cos^2(Theta_z) / Gamma^2,
// the angles in degrees to the axes of Alpha, Beta and Gamma.
struct SectionIndices {
  double Alpha;
  double Beta;
  double Gamma;
  double N;
  double Theta_x;
  double Theta_y;
  double Theta_z;
};

// Solves the relation for the index |sought| (Alpha, Beta, Gamma or N); the
// other three come back as given.  A principal index that does not exist is
// an error (25 Alpha, 26 Beta, 27 Gamma): the direction leaves nothing for
// it, lies across its axis (its angle exactly 90, where the index plays no
// part), gives one outside 1.0 to 3.0, or gives one out of order with the
// others (Alpha <= Beta <= Gamma, n from Alpha to Gamma).
Outcome<SectionIndices> Calculate__Ref_Index(SectionIndices typed, Sought<SectionIndices> sought);

// The four indices and, after a blank line, the three angles.
ResultLines<SectionIndices> ref_index_lines();
