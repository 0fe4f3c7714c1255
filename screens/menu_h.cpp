#include "screens/menu_h.h"

#include "optics/c_kamb.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

bool kamb_in_range(double NA, double Beta, double SR) {
  return NA > 0.2 && NA < 0.9 && Beta > 1.2 && Beta < 3.0 && SR >= 1.0 && SR <= 46.0;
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
    if (!kamb_in_range(NA, Beta, SR))
      Report_Error(28);
    else if (MenuFlag != 0)
      Calculate_Kamb(NA, Beta, SR);
  } while (!is_quit(Hchoice));
}
