// Texts of the interface laws screens that both their unit tests and their
// transcripts expect, written out as a reader checks them.
#pragma once

#include <string>

#include "tests/texts.h"

// Degrees in a radian, as the laws' expected angles are worked out.
inline const double Radian = 57.29577951;

inline const std::string kMenuD = line_breaks(12) +
                                  "\tMenu D:  Snell's, Brewster's, & Fresnel's Laws.\n\n"
                                  "\tWhich would you like?\n\n"
                                  "\t(1) Snell's Law.\n\n"
                                  "\t(2) Brewster's Law.\n\n"
                                  "\t(3) Fresnel's Law.\n\n"
                                  "\t(Q) Return to Main Menu.\n\n"
                                  "\tEnter Selection and press 'Return':  ";

inline const std::string kSnellScreen = line_breaks(12) +
                                        "\tSnell's Law: Which would you like to calculate?\n\n"
                                        "\t(1) ni.\n\n"
                                        "\t(2) nt.\n\n"
                                        "\t(3) theta i.\n\n"
                                        "\t(4) theta t.\n\n"
                                        "\t(Q) Return to Menu D.\n\n"
                                        "\tEnter Selection and press 'Return':  ";
inline const std::string kBackToMenuD = "\n\nReturn to Menu D.\n\n\n";

// The Snell's law entries; the first one asked opens with a line break.
inline const std::string kPromptNi = "\n\tEnter ni      (n.nnnn) -> ";
inline const std::string kPromptNtFirst = "\n\tEnter nt      (n.nnnn) -> ";
inline const std::string kPromptNt = "\tEnter nt      (n.nnnn) -> ";
inline const std::string kPromptThetaI = "\tEnter Theta i (nnn.nn) -> ";
inline const std::string kPromptThetaT = "\tEnter Theta t (nnn.nn) -> ";

inline const std::string kBrewsterPrompts = "\n\tEnter ni (n.nnnn) -> \tEnter nt (n.nnnn) -> ";
inline const std::string kFresnelPrompts =
    "\n\tEnter ni      (n.nnnn) -> "
    "\tEnter nt      (n.nnnn) -> "
    "\tEnter Theta i (nnn.nn) -> "
    "\tEnter Alpha   (nnn.nn) -> ";
