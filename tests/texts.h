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

// The message of error |code|: the texts of that number's entry one after
// the other.
inline std::string error_message_text(int code) {
  static const char* const kMessages[] = {
      // 1
      "Invalid Menu Selection.\n\n",
      // 2
      "Bad floating point value.\n\n",
      // 3
      "Floating point underflow or overflow.\n\n",
      // 4
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0   < Alpha, Beta, Gamma < 3.0\n"
      "0.0   <       2Vx, 2Vz     < 180.0 degrees.\n"
      "Alpha <         Beta       < Gamma. \n",
      // 5
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "0.1 <  Plate Thickness < 5.0 millimeters.\n"
      "300 <= Lambda         <= 1200 nanometers.\n"
      "0.0 <  Tilt Angle      < 90.0 degrees.\n",
      // 6
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "0.0 < Retardation   <= 2000000 nanometers.\n"
      "0.0 < Birefringence <= 2.0 nanometers.\n"
      "0.0 < Thickness     <= 1000 microns.\n",
      // 7
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0 < ni, nt < 3.0\n"
      "0.0 <= theta i, theta t <= 90.0\n",
      // 8
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0 < ni, nt < 3.0\n"
      "ni < nt\n",
      // 9
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0 < ni * nt < 3.0\n"
      "0.0 <= theta i, theta t, alpha <= 90.0\n",
      // 10
      "When calculating 'ni', theta i cannot be zero.\n",
      // 11
      "When calculating 'nt', theta t cannot be zero.\n",
      // 12
      "The data entered will result in a 'theta i' > 90 degrees.\n",
      // 13
      "The data entered will result in a 'theta t' > 90 degrees.\n",
      // 14
      "The data entered will result in an undefined 'rp'.\n",
      // 15
      "The data entered will result in an undefined 'rs'.\n",
      // 16
      "Lambda value is out of range.\n"
      "Rule:\n"
      "     300 < lambda < 1050 nm.\n"
      " = 0.300 < lambda < 1.050 microns\n",
      // 17
      "Refractive Index out of range:\n"
      "Rule:\n"
      "1.0000 < n < 3.0000\n",
      // 18
      "The entered data will result in an undefined\n"
      "refractive index.\n",
      // 19
      "The entered data will result in an undefined\n"
      "retardation value.\n",
      // 20
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0 <  Epsilon, Epsilon Prime, Omega <  3.0\n"
      "0.0 <=          Theta                <= 90.0 degrees.\n",
      // 21
      "The entered data will result in an undefined\n"
      "Epsilon value.\n",
      // 22
      "The entered data will result in an undefined\n"
      "Omega value.\n",
      // 23
      "The entered data will result in an undefined\n"
      "Theta value.\n",
      // 24
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0   <  Alpha, Beta, Gamma, n     < 3.0\n"
      "Alpha <  Beta, n                   < Gamma\n"
      "0.0   <= Theta_x, Theta_y, Theta_z <= 90.0 degrees.\n"
      "sqr(cos(Theta x) + sqr(cos(Theta y) + sqr(cos(Theta z) = 1\n",
      // 25
      "The entered data will result in an undefined\n"
      "Alpha value.\n",
      // 26
      "The entered data will result in an undefined\n"
      "Beta value.\n",
      // 27
      "The entered data will result in an undefined\n"
      "Gamma value.\n",
      // 28
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "0.2 <  NA   <  0.9\n"
      "1.2 <  Beta <  3.0\n"
      "1.0 <= SR   <= 46.0\n",
      // 29
      "The entered data will result in an undefined\n"
      "'2V' value.\n",
      // 30
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "-360 <= phi1, phi2  <= 360 degrees.\n"
      "   0 <= rho1, rho2  <=  90 degrees.\n",
      // 31
      "The entered data will result in an undefined\n"
      "angle 'Theta' between vectors.\n",
      // 32
      "Variable out of range for these calculations.\n"
      "Rules:\n"
      "1.0     < N_oil          < 3.0\n"
      "0.0     < T_bot, T_room  <  300 degrees.\n"
      "0.00001 < dndt_bot       < 0.1\n",
  };
  return code >= 1 && code <= 32 ? kMessages[code - 1] : "";
}

// What an error report prints for |code|: the prefix, the message, and from
// number 4 on the pause.
inline std::string error_report(int code) {
  std::string printed = "\nError - " + error_message_text(code);
  if (code >= 4)
    printed += kPause;
  return printed;
}

inline const std::string kInvalidSelection = error_report(1);
inline const std::string kBadNumber = error_report(2);
inline const std::string kOverflow = error_report(3);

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
