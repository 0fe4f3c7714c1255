#include "screens/menu_f.h"

#include "optics/c_eepot.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

void Menu_F() {
  char Fchoice;
  EntryBuffer Fscan;
  do {
    // 2.0 passes every rule, so the quantity to be computed, which is never
    // asked, and every field of a pass without entries pass the check.
    short MenuFlag = 2;
    double Theta = 2.0, Omega = 2.0, Epsilon_P = 2.0, Epsilon = 2.0;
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
        Epsilon_P = ask_number("\n\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        Omega = ask_number("\tEnter Omega         (n.nnnn) -> ", Fscan);
        Theta = ask_number("\tEnter Theta          (nn.nn) -> ", Fscan);
        break;
      case '2':
        Epsilon = ask_number("\n\tEnter Epsilon (n.nnnn) -> ", Fscan);
        Omega = ask_number("\tEnter Omega   (n.nnnn) -> ", Fscan);
        Theta = ask_number("\tEnter Theta    (nn.nn) -> ", Fscan);
        break;
      case '3':
        Epsilon = ask_number("\n\tEnter Epsilon       (n.nnnn) -> ", Fscan);
        Epsilon_P = ask_number("\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        Theta = ask_number("\tEnter Theta          (nn.nn) -> ", Fscan);
        break;
      case '4':
        Epsilon = ask_number("\n\tEnter Epsilon       (n.nnnn) -> ", Fscan);
        Epsilon_P = ask_number("\tEnter Epsilon Prime (n.nnnn) -> ", Fscan);
        Omega = ask_number("\tEnter Omega         (n.nnnn) -> ", Fscan);
        break;
      default:
        leave_or_reject(Fchoice);  // Q: the return message; else error 1
        MenuFlag = 0;
        break;
    }
    bool in_range = Epsilon > 1.0 && Epsilon < 3.0 && Epsilon_P > 1.0 && Epsilon_P < 3.0 &&
                    Omega > 1.0 && Omega < 3.0 && Theta >= 0.0 && Theta <= 90.0;
    if (!in_range)
      Report_Error(20);
    else if (MenuFlag != 0)
      Calculate_EEpOT(Epsilon, Epsilon_P, Omega, Theta, Fchoice);
  } while (!is_quit(Fchoice));
}
