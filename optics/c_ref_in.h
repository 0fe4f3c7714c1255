#pragma once

// The index of a direction in a biaxial crystal, from its index ellipsoid:
// 1 / n^2 = cos^2(Theta_x) / Alpha^2 + cos^2(Theta_y) / Beta^2 + cos^2(Theta_z) / Gamma^2,
// the angles in degrees to the axes of Alpha, Beta and Gamma.
struct SectionIndices {
  double Alpha;
  double Beta;
  double Gamma;
  double N;
  // 0 when the index sought exists; otherwise the error that says it does not
  // (25 Alpha, 26 Beta, 27 Gamma).
  short Error_Code;
};

// Solves the relation for the index that |Gchoice| names ('1' Alpha, '2' Beta,
// '3' Gamma, '4' n); the other three come back as given.
SectionIndices solve_ref_index(double Alpha, double Beta, double Gamma, double N, double Theta_x,
                               double Theta_y, double Theta_z, char Gchoice);

// Prints the four indices and, after a blank line, the three angles.
void print_ref_index(const SectionIndices& section, double Theta_x, double Theta_y, double Theta_z);

// Solves, prints the four indices and the three angles and waits for Return,
// or reports that the index sought does not exist.
void Calculate__Ref_Index(double Alpha, double Beta, double Gamma, double N, double Theta_x,
                          double Theta_y, double Theta_z, char Gchoice);
