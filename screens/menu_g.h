#pragma once

// The index of a random direction in a biaxial crystal, or one of its
// principal indices from the index of a direction.
void Menu_G();

// The screen's fields as a pass starts.  Three angles of 54.73 degrees lie
// close enough to the diagonal to pass the direction rule, so a pass without
// entries reports nothing.
struct SectionFields {
  double Alpha = 1.5;
  double Beta = 2.0;
  double Gamma = 2.5;
  double N = 2.0;
  double Theta_x = 54.73;
  double Theta_y = 54.73;
  double Theta_z = 54.73;
};

// The index to be computed is not asked; it gets a value that lets the order
// rules pass whenever the typed indices allow it.
void assume_sought_index(SectionFields& fields, char Gchoice);

// The screen's rules (error 24 when broken).
bool section_in_range(const SectionFields& fields);
