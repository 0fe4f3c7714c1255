// The table checked against the program's own calculations: each row's
// birefringence against its indices, a uniaxial sign against epsilon - omega,
// and the 2V that the indices give (by the calculation of the indices and 2V
// topic) against the stated 2V and sign.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "minerals/mineral.h"

// Index ranges are printed to three decimals and a composition's indices do
// not all sit at the middle of their ranges together, so the checks allow for
// this much.
constexpr double kBirefringenceCheckTolerance = 0.003;
constexpr double kTwoVCheckTolerance = 10;  // degrees

struct RowCheck {
  // Gamma - alpha (or |epsilon - omega|) of the middle indices.
  double middle_birefringence;
  // The birefringence the index ranges allow at all, from the lowest to the
  // highest difference of their ends.
  Range possible_birefringence;
  // 2Vz (0 to 180 degrees) of the middle indices, for a biaxial mineral.
  std::optional<double> middle_two_vz;
  // The stated birefringence lies within what the ranges allow: a fault in
  // a row, whatever its note.
  bool birefringence_possible;
  // The middle indices' birefringence agrees with the stated range.
  bool birefringence_agrees;
  // A uniaxial sign agrees with epsilon - omega of the middle indices: a
  // fault in a row, whatever its note.
  bool sign_agrees;
  // The middle indices' 2Vz lies within the stated 2V and sign.
  bool two_v_agrees;
};

RowCheck check_row(const Mineral& mineral);

// Whether every check that a note may explain agrees.
bool agrees(const RowCheck& check);

// What the checks find in a row, in words, one problem a line: the faults,
// and the disagreements its check_note does not explain; none for a sound
// row.
std::vector<std::string> row_doubts(const Mineral& mineral);

// 2Vz (0 to 180) of the indices, by the same calculation as the dialogue's.
double two_vz_of(double alpha, double beta, double gamma);
