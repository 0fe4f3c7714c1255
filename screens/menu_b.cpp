#include "screens/menu_b.h"

#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/result_lines.h"

namespace {

// Asks for the plate material until the answer is one of the three: the
// question offers no way back, so Q is as invalid as any other key.
char ask_material() {
  char Mchoice;
  short MenuFlag2;
  do {
    MenuFlag2 = 1;
    print_texts({
        "\n\n\tWhich material would you like?\n\n",
        "\t(1) Quartz.\n\n",
        "\t(2) Calcite.\n\n",
        "\t(3) MAG.\n\n",
        kSelectionPrompt,
    });
    Mchoice = read_selection();
    if (Mchoice != '1' && Mchoice != '2' && Mchoice != '3') {
      MenuFlag2 = 0;
      Report_Error(1);
    }
  } while (MenuFlag2 == 0);
  return Mchoice;
}

}  // namespace

bool compensator_in_range(double Thick, double Lambda, double T_angle) {
  return Thick > 0.1 && Thick < 5.0 && Lambda > 300 && Lambda < 1200 && T_angle > 0.0 &&
         T_angle < 90.0;
}

Outcome<CompensatorPlate> compensator_outcome(CompensatorPlate plate) {
  if (!compensator_in_range(plate.Thick, plate.Lambda, plate.T_angle))
    return Failure{5};
  return Calculate_Compensator(plate);
}

void Menu_B() {
  char Bchoice;
  char Mchoice = '1';
  EntryBuffer Bscan;
  do {
    short MenuFlag1 = 1;
    // Set afresh at every pass; a pass that reads no numbers computes nothing.
    double Thick = 1.0, Lambda = 500.0, T_angle = 45.0;
    show_screen(14, {
                        "\tMenu B:  Compensator Plate Equations.\n\n",
                        "\tWhich type would you like?\n\n",
                        "\t(1) Berek.\n\n",
                        "\t(2) Ehringhaus.\n\n",
                    });
    Bchoice = read_selection();
    if (Bchoice == '1' || Bchoice == '2') {
      // The type only travels to the calculation: both ask the same.
      Mchoice = ask_material();
      Thick = ask_number("\n\n\tEnter plate thickness (mm) (nnn.n) -> ", Bscan);
      Lambda = ask_number("\tEnter Lambda (nm)          (nnn.n) -> ", Bscan);
      T_angle = ask_number("\tEnter tilt angle (degrees) (nn.nn) -> ", Bscan);
    } else {
      leave_or_reject(Bchoice);
      MenuFlag1 = 0;
    }
    if (MenuFlag1 != 0)
      show_outcome(compensator_outcome({Thick, Lambda, T_angle, Bchoice, Mchoice}),
                   compensator_lines());
  } while (!is_quit(Bchoice));
}
