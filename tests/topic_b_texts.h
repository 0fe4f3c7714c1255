// Texts of the compensator screen that both its unit tests and its
// transcripts expect, written out as a reader checks them.
#pragma once

#include <string>

inline const std::string kMaterialQuestion =
    "\n\n\tWhich material would you like?\n\n"
    "\t(1) Quartz.\n\n"
    "\t(2) Calcite.\n\n"
    "\t(3) MAG.\n\n"
    "\tEnter Selection and press 'Return':  ";

inline const std::string kThicknessPrompt = "\n\n\tEnter plate thickness (mm) (nnn.n) -> ";
inline const std::string kLambdaPrompt = "\tEnter Lambda (nm)          (nnn.n) -> ";
inline const std::string kTiltPrompt = "\tEnter tilt angle (degrees) (nn.nn) -> ";

// Printed after the retardation for the pairs of material and type whose
// tables the program lacks.
inline const std::string kNotice =
    "\n\tI do not have access to tables for your selection of\n"
    "\tmaterial and compensator type.  The results the program\n"
    "\tprints should be checked with your manual.  Please send me\n"
    "\ta copy of your manual so I can check the program in more\n"
    "\tdepth.\n";
