#include "shell/report_e.h"

#include <string_view>

#include "shell/console.h"

namespace {

// The messages, by number; each is the concatenation of its texts.
constexpr std::string_view kMessages[] = {
    /* 0 */ "",
    /* 1 */ "Invalid Menu Selection.\n\n",
    /* 2 */ "Bad floating point value.\n\n",
    /* 3 */ "Floating point underflow or overflow.\n\n",
    /* 4 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0   < Alpha, Beta, Gamma < 3.0\n"
    "0.0   <       2Vx, 2Vz     < 180.0 degrees.\n"
    "Alpha <         Beta       < Gamma. \n",
    /* 5 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "0.1 <  Plate Thickness < 5.0 millimeters.\n"
    "300 <= Lambda         <= 1200 nanometers.\n"
    "0.0 <  Tilt Angle      < 90.0 degrees.\n",
    /* 6 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "0.0 < Retardation   <= 2000000 nanometers.\n"
    "0.0 < Birefringence <= 2.0 nanometers.\n"
    "0.0 < Thickness     <= 1000 microns.\n",
    /* 7 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0 < ni, nt < 3.0\n"
    "0.0 <= theta i, theta t <= 90.0\n",
    /* 8 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0 < ni, nt < 3.0\n"
    "ni < nt\n",
    /* 9 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0 < ni * nt < 3.0\n"
    "0.0 <= theta i, theta t, alpha <= 90.0\n",
    /* 10 */ "When calculating 'ni', theta i cannot be zero.\n",
    /* 11 */ "When calculating 'nt', theta t cannot be zero.\n",
    /* 12 */ "The data entered will result in a 'theta i' > 90 degrees.\n",
    /* 13 */ "The data entered will result in a 'theta t' > 90 degrees.\n",
    /* 14 */ "The data entered will result in an undefined 'rp'.\n",
    /* 15 */ "The data entered will result in an undefined 'rs'.\n",
    /* 16 */
    "Lambda value is out of range.\n"
    "Rule:\n"
    "     300 < lambda < 1050 nm.\n"
    " = 0.300 < lambda < 1.050 microns\n",
    /* 17 */
    "Refractive Index out of range:\n"
    "Rule:\n"
    "1.0000 < n < 3.0000\n",
    /* 18 */
    "The entered data will result in an undefined\n"
    "refractive index.\n",
    /* 19 */
    "The entered data will result in an undefined\n"
    "retardation value.\n",
    /* 20 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0 <  Epsilon, Epsilon Prime, Omega <  3.0\n"
    "0.0 <=          Theta                <= 90.0 degrees.\n",
    /* 21 */
    "The entered data will result in an undefined\n"
    "Epsilon value.\n",
    /* 22 */
    "The entered data will result in an undefined\n"
    "Omega value.\n",
    /* 23 */
    "The entered data will result in an undefined\n"
    "Theta value.\n",
    /* 24 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0   <  Alpha, Beta, Gamma, n     < 3.0\n"
    "Alpha <  Beta, n                   < Gamma\n"
    "0.0   <= Theta_x, Theta_y, Theta_z <= 90.0 degrees.\n"
    "sqr(cos(Theta x) + sqr(cos(Theta y) + sqr(cos(Theta z) = 1\n",
    /* 25 */
    "The entered data will result in an undefined\n"
    "Alpha value.\n",
    /* 26 */
    "The entered data will result in an undefined\n"
    "Beta value.\n",
    /* 27 */
    "The entered data will result in an undefined\n"
    "Gamma value.\n",
    /* 28 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "0.2 <  NA   <  0.9\n"
    "1.2 <  Beta <  3.0\n"
    "1.0 <= SR   <= 46.0\n",
    /* 29 */
    "The entered data will result in an undefined\n"
    "'2V' value.\n",
    /* 30 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "-360 <= phi1, phi2  <= 360 degrees.\n"
    "   0 <= rho1, rho2  <=  90 degrees.\n",
    /* 31 */
    "The entered data will result in an undefined\n"
    "angle 'Theta' between vectors.\n",
    /* 32 */
    "Variable out of range for these calculations.\n"
    "Rules:\n"
    "1.0     < N_oil          < 3.0\n"
    "0.0     < T_bot, T_room  <  300 degrees.\n"
    "0.00001 < dndt_bot       < 0.1\n",
};

constexpr short kMessageCount = sizeof kMessages / sizeof kMessages[0];

}  // namespace

std::string_view error_message(short Error_Code) {
  if (Error_Code >= 1 && Error_Code < kMessageCount)
    return kMessages[Error_Code];
  return {};
}

void Report_Error(short Error_Code) {
  print("\nError - ");
  print(error_message(Error_Code));
  // Errors 1 to 3 are followed at once by the screen or prompt they concern.
  if (Error_Code >= 4)
    pause_for_return();
}
