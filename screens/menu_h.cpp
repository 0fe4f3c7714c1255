#include "screens/menu_h.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool kamb_in_range(double NA, double Beta, double SR) {
  return NA > 0.2 && NA < 0.9 && Beta > 1.2 && Beta < 3.0 && SR >= 1.0 && SR <= 46.0;
}

Outcome<KambMethod> kamb_outcome(KambMethod fields) {
  if (!kamb_in_range(fields.NA, fields.Beta, fields.SR))
    return Failure{28};
  return Calculate_Kamb(fields);
}

void Menu_H() {
  char Hchoice;
  EntryBuffer Hscan;
  do {
    double NA = 0.5;
    short MenuFlag = 2;
    double SR = 2.0, Beta = 2.0;
    show_screen(16, {
                        "\tMenu H:  Kamb's Method.\n\n",
                        "\tWhich would you like?\n\n",
                        "\t(1) Enter Kamb's Method data.\n\n",
                    });
    Hchoice = read_selection();
    if (Hchoice == '1') {
      NA = ask_number("\n\tEnter NA     (0.nn) -> ", Hscan);
      Beta = ask_number("\tEnter Beta (n.nnnn) -> ", Hscan);
      SR = ask_number("\tEnter SR     (nn.n) -> ", Hscan);
    } else {
      leave_or_reject(Hchoice);
      MenuFlag = 0;
    }
    if (MenuFlag != 0)
      show_outcome(kamb_outcome({NA, Beta, SR}), kamb_lines());
  } while (!is_quit(Hchoice));
}
