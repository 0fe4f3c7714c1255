// What topic C prints, written out as in the description of its screen.
#pragma once

#include <string>

#include "tests/texts.h"

inline const std::string kMenuC = line_breaks(12) +
                                  "\tMenu C:  Retardation/Birefringence Calculations\n\n"
                                  "\tWhich would you like to calculate?\n\n"
                                  "\t(1) Retardation (nm).\n\n"
                                  "\t(2) Birefringence.\n\n"
                                  "\t(3) Thickness (microns).\n\n"
                                  "\t(Q) Return to Main Menu.\n\n"
                                  "\tEnter Selection and press 'Return':  ";

// The two prompts of each selection, in the order they are asked.
inline const std::string kRetardationPrompts[] = {
    "\n\tEnter Birefringence          (n.nnnn) -> ",
    "\tEnter Thickness (in microns)  (nnn.n) -> ",
};
inline const std::string kBirefringencePrompts[] = {
    "\n\tEnter Retardation (in nm)   (nnnnnnn) -> ",
    "\tEnter Thickness (in microns)  (nnn.n) -> ",
};
inline const std::string kThicknessPrompts[] = {
    "\n\tEnter Retardation (in nm) (nnnnnnn) -> ",
    "\tEnter Birefringence        (n.nnnn) -> ",
};

// The three result lines and the closing wait.
inline std::string plate(const char* retardation, const char* birefringence,
                         const char* thickness) {
  return std::string("\n\tRetardation    = ") + retardation + " nm.\n" +
         "\tBirefringence  = " + birefringence + "\n" + "\tThickness      = " + thickness +
         " microns.\n" + kPause;
}

// The keys of one plate from the main menu: 0.01 and 30 microns, then Q
// twice.
inline const std::string kPlateSession = "C\n1\n0.01\n30\n\nQ\nQ\n";
