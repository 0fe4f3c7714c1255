// The texts that the tests expect, written out as a reader checks them
// against the description of each screen, not taken from the program.
#pragma once

#include <string>

inline const std::string kMainMenu =
    "\tPrismel Main Menu:  Please Make a Selection:\n\n"
    "\t(A) Alpha, Beta, Gamma & 2V Calculations.\n\n"
    "\t(B) Compensator Plate Equations.\n\n"
    "\t(C) Retardation/Birefringence Calculations.\n\n"
    "\t(D) Snell's, Brewster's, & Fresnel's Laws.\n\n"
    "\t(E) Dispersion Equations.\n\n"
    "\t(F) Epsilon, Epsilon Prime, Omega, & Theta Calculations.\n\n"
    "\t(G) Random Refractive Index Calculations.\n\n"
    "\t(H) Kamb's Method.\n\n"
    "\t(I) Stereographic Calculations.\n\n"
    "\t(J) Temperature Corrections for Refractive Index Liquids.\n\n"
    "\t(Q) Quit Prismel.\n\n"
    "\tEnter Selection and press 'Return':  ";

inline const std::string kQuit = "\nQuit Prismel\n";
inline const std::string kPause = "\nPress 'Return' to continue\n\n";
inline const std::string kBackToMainMenu = "\n\nReturn to Main Menu.\n\n\n";
inline const std::string kSelectionPrompt = "\tEnter Selection and press 'Return':  ";
inline const std::string kInvalidSelection = "\nError - Invalid Menu Selection.\n\n";
inline const std::string kBadNumber = "\nError - Bad floating point value.\n\n";
inline const std::string kOverflow = "\nError - Floating point underflow or overflow.\n\n";

inline std::string line_breaks(int count) {
  return std::string(count, '\n');
}

// Counts the places where |part| stands in |text|.
inline int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}
