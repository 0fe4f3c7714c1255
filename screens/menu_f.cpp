#include "screens/menu_f.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool uniaxial_in_range(const UniaxialIndices& fields) {
  double Epsilon = fields.Epsilon, Epsilon_P = fields.Epsilon_P, Omega = fields.Omega;
  double Theta = fields.Theta;
  return Epsilon > 1.0 && Epsilon < 3.0 && Epsilon_P > 1.0 && Epsilon_P < 3.0 && Omega > 1.0 &&
         Omega < 3.0 && Theta >= 0.0 && Theta <= 90.0;
}

Outcome<UniaxialIndices> uniaxial_outcome(UniaxialIndices fields, Sought<UniaxialIndices> sought) {
  if (!uniaxial_in_range(fields))
    return Failure{20};
  return Calculate_EEpOT(fields, sought);
}

void Menu_F() {
  constexpr Sought<UniaxialIndices> kSelections[] = {
      &UniaxialIndices::Epsilon, &UniaxialIndices::Epsilon_P, &UniaxialIndices::Omega,
      &UniaxialIndices::Theta};
  char Fchoice;
  EntryBuffer Fscan;
  do {
    short MenuFlag = 2;
    UniaxialIndices f = kUniaxialStart;
    show_screen(11, {
                        "\tMenu F:  Epsilon, Epsilon Prime, ",
                        "Omega & Theta Calculations\n\n",
                        "\tWhich would you like to calculate?\n\n",
                        "\t(1) Epsilon.\n\n",
                        "\t(2) Epsilon Prime.\n\n",
                        "\t(3) Omega.\n\n",
                        "\t(4) Theta.\n\n",
                    });
    Fchoice = read_selection();
    switch (Fchoice) {
      case '1':
        f.Epsilon_P = ask_number("\n\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        f.Omega = ask_number("\tEnter Omega         (n.nnnn) -> ", Fscan);
        f.Theta = ask_number("\tEnter Theta          (nn.nn) -> ", Fscan);
        break;
      case '2':
        f.Epsilon = ask_number("\n\tEnter Epsilon (n.nnnn) -> ", Fscan);
        f.Omega = ask_number("\tEnter Omega   (n.nnnn) -> ", Fscan);
        f.Theta = ask_number("\tEnter Theta    (nn.nn) -> ", Fscan);
        break;
      case '3':
        f.Epsilon = ask_number("\n\tEnter Epsilon       (n.nnnn) -> ", Fscan);
        f.Epsilon_P = ask_number("\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        f.Theta = ask_number("\tEnter Theta          (nn.nn) -> ", Fscan);
        break;
      case '4':
        f.Epsilon = ask_number("\n\tEnter Epsilon       (n.nnnn) -> ", Fscan);
        f.Epsilon_P = ask_number("\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        f.Omega = ask_number("\tEnter Omega         (n.nnnn) -> ", Fscan);
        break;
      default:
        leave_or_reject(Fchoice);  // Q: the return message; else error 1
        MenuFlag = 0;
        break;
    }
    if (MenuFlag != 0)
      show_outcome(uniaxial_outcome(f, selected(Fchoice, kSelections)), eepot_lines());
  } while (!is_quit(Fchoice));
}
