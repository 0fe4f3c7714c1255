#include "screens/menu_d.h"

#include "screens/menu_sne.h"
#include "shell/protocol.h"
#include "shell/result_lines.h"

bool brewster_in_range(double N_incd, double N_tran) {
  return N_incd > 1.0 && N_incd < 3.0 && N_tran > 1.0 && N_tran < 3.0 && !(N_incd > N_tran);
}

bool fresnel_in_range(double N_incd, double N_tran, double Theta_incd, double Alpha) {
  return N_incd * N_tran > 1.0 && N_incd * N_tran < 3.0 && Theta_incd >= 0.0 &&
         Theta_incd <= 90.0 && Alpha >= 0.0 && Alpha <= 90.0;
}

Outcome<BrewsterAngle> brewster_outcome(BrewsterAngle fields) {
  if (!brewster_in_range(fields.N_incd, fields.N_tran))
    return Failure{8};
  return Calculate_Brewster(fields);
}

Outcome<FresnelReflection> fresnel_outcome(FresnelReflection fields) {
  if (!fresnel_in_range(fields.N_incd, fields.N_tran, fields.Theta_incd, fields.Alpha))
    return Failure{9};
  return Calculate_Fresnel(fields);
}

// Each law tests its own rules right after its own entries, so neither Q nor
// an invalid selection nor the return from Snell's law meets a range check.
void Menu_D() {
  char Dchoice;
  EntryBuffer Dscan;
  do {
    double N_incd = 1.0, N_tran = 1.0, Theta_incd = 1.0, Alpha = 1.0;
    show_screen(12, {
                        "\tMenu D:  Snell's, Brewster's, & Fresnel's Laws.\n\n",
                        "\tWhich would you like?\n\n",
                        "\t(1) Snell's Law.\n\n",
                        "\t(2) Brewster's Law.\n\n",
                        "\t(3) Fresnel's Law.\n\n",
                    });
    Dchoice = read_selection();
    switch (Dchoice) {
      case '1':
        Menu_Snell();
        break;
      case '2': {
        N_incd = ask_number("\n\tEnter ni (n.nnnn) -> ", Dscan);
        N_tran = ask_number("\tEnter nt (n.nnnn) -> ", Dscan);
        show_outcome(brewster_outcome({N_incd, N_tran}), brewster_lines());
        break;
      }
      case '3': {
        N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", Dscan);
        N_tran = ask_number("\tEnter nt      (n.nnnn) -> ", Dscan);
        Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", Dscan);
        Alpha = ask_number("\tEnter Alpha   (nnn.nn) -> ", Dscan);
        show_outcome(fresnel_outcome({N_incd, N_tran, Theta_incd, Alpha}), fresnel_lines());
        break;
      }
      default:
        leave_or_reject(Dchoice);
        break;
    }
  } while (!is_quit(Dchoice));
}
