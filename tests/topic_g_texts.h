// The result lines of the random section screen, as both its unit tests and
// its transcripts expect them.
#pragma once

#include <string>

#include "tests/texts.h"

// Alpha 1.5, Beta 1.6 and Gamma 1.7 with n along Theta_x 60, Theta_y 60 and
// Theta_z 45, then the wait.
inline const std::string kIndices6060_45 =
    "\n\tAlpha   = 1.5000\n"
    "\tBeta    = 1.6000\n"
    "\tGamma   = 1.7000\n"
    "\tn       = 1.6184\n"
    "\n\tTheta_x = 60.00\n"
    "\tTheta_y = 60.00\n"
    "\tTheta_z = 45.00\n" +
    kPause;
