#include "screens/menu_i.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool angle_in_range(double phi1, double rho1, double phi2, double rho2) {
  return phi1 >= -360 && phi1 <= 360 && rho1 >= 0 && rho1 <= 90 && phi2 >= -360 && phi2 <= 360 &&
         rho2 >= 0 && rho2 <= 90;
}

Outcome<StereographicAngle> angle_outcome(StereographicAngle fields) {
  if (!angle_in_range(fields.phi1, fields.rho1, fields.phi2, fields.rho2))
    return Failure{30};
  return Calculate_Stereographic(fields);
}

void Menu_I() {
  char Ichoice;
  EntryBuffer Iscan;
  do {
    short MenuFlag = 1;
    double phi1 = 1.0, rho1 = 1.0, phi2 = 1.0, rho2 = 1.0;
    show_screen(16, {
                        "\tMenu I:  Stereographic Calculations.\n\n",
                        "\tWhich would you like?\n\n",
                        "\t(1) Enter spherical unit vector data.\n\n",
                    });
    Ichoice = read_selection();
    if (Ichoice == '1') {
      phi1 = ask_number("\n\tEnter phi1 (nnn.n) -> ", Iscan);
      rho1 = ask_number("\tEnter rho1 (nnn.n) -> ", Iscan);
      phi2 = ask_number("\tEnter phi2 (nnn.n) -> ", Iscan);
      rho2 = ask_number("\tEnter rho2 (nnn.n) -> ", Iscan);
    } else {
      leave_or_reject(Ichoice);
      MenuFlag = 0;
    }
    // Checked only once all four values are in, so a bad first direction is
    // reported after the second has been typed.
    if (MenuFlag != 0)
      show_outcome(angle_outcome({phi1, rho1, phi2, rho2}), stereographic_lines());
  } while (!is_quit(Ichoice));
}
