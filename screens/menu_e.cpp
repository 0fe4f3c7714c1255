#include "screens/menu_e.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool dispersion_lambda_in_range(double Lambda) {
  return !(Lambda < 300 || Lambda > 1050);
}

bool sellmeier_lambda_in_range(double Lambda) {
  return !(Lambda <= 300 || Lambda >= 1050);
}

Outcome<CauchyEquation> cauchy_outcome(CauchyEquation fields) {
  if (!dispersion_lambda_in_range(fields.Lambda))
    return Failure{16};
  return Calculate_Cauchy(fields);
}

Outcome<GunterEquation> gunter_outcome(GunterEquation fields) {
  if (!dispersion_lambda_in_range(fields.Lambda))
    return Failure{16};
  return Calculate_Gunter(fields);
}

Outcome<SellmeierEquation> sellmeier_outcome(SellmeierEquation fields) {
  if (!sellmeier_lambda_in_range(fields.Lambda))
    return Failure{16};
  return Calculate_Sellmeier(fields);
}

// Each equation reads every field it uses before its call, so the screen needs
// neither a run flag nor starting values; its only rule is the wavelength's,
// tested inside the branch, so Q or a bad selection never meets it.
void Menu_E() {
  char Echoice;
  EntryBuffer Escan;
  do {
    show_screen(12, {
                        "\tMenu E:  Dispersion Equations.\n\n",
                        "\tWhich would you like to use?\n\n",
                        "\t(1) Cauchy.\n\n",
                        "\t(2) Gunter.\n\n",
                        "\t(3) Linearized Sellmeier.\n\n",
                    });
    Echoice = read_selection();
    switch (Echoice) {
      case '1': {
        print("\n\tYou have selected the Cauchy equation:\n");
        double C1 = ask_number("\n\tEnter C1           (n.nnnnnnnn) -> ", Escan);
        double C2 = ask_number("\tEnter C2          (n.nnnnnnE-n) -> ", Escan);
        double C3 = ask_number("\tEnter C3           (n.nnnnnnnn) -> ", Escan);
        // Typed in microns; only an accepted entry becomes nanometres.
        double Lambda = 1000 * ask_number("\tEnter lambda (microns) (nnn.nn) -> ", Escan);
        show_outcome(cauchy_outcome({C1, C2, C3, Lambda}), cauchy_lines());
        break;
      }
      case '2': {
        print("\n\tYou have selected the Gunter equation:\n");
        double b0 = ask_number("\n\tEnter b0      (n.nnnnnnnn) -> ", Escan);
        double b1 = ask_number("\tEnter b1     (n.nnnnnnE-n) -> ", Escan);
        double b2 = ask_number("\tEnter b2      (n.nnnnnnnn) -> ", Escan);
        double b3 = ask_number("\tEnter b3      (nnnn.nnnnn) -> ", Escan);
        double Lambda = ask_number("\tEnter lambda (nm) (nnn.nn) -> ", Escan);
        show_outcome(gunter_outcome({b0, b1, b2, b3, Lambda}), gunter_lines());
        break;
      }
      case '3': {
        print("\n\tYou have selected the Linearized Sellmeier equation:\n");
        double a0 = ask_number("\n\tEnter a0        (n.nnnnnn) -> ", Escan);
        double a1 = ask_number("\tEnter a1         (nnnn.nn) -> ", Escan);
        double Lambda = ask_number("\tEnter lambda (nm) (nnn.nn) -> ", Escan);
        show_outcome(sellmeier_outcome({a0, a1, Lambda}), sellmeier_lines());
        break;
      }
      default:
        leave_or_reject(Echoice);  // Q: the return message; else error 1
        break;
    }
  } while (!is_quit(Echoice));
}
