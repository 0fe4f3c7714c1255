#include "screens/menu_sne.h"

#include "optics/c_snell.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

void Menu_Snell() {
  char SNchoice;
  EntryBuffer SNscan;
  do {
    short MenuFlag = 1;
    // The quantity to be computed is not asked, so it must pass the rules.
    double N_incd = 2.0, N_tran = 2.0, Theta_incd = 1.0, Theta_tran = 1.0;
    show_screen(12,
                {
                    "\tSnell's Law: Which would you like to calculate?\n\n",
                    "\t(1) ni.\n\n",
                    "\t(2) nt.\n\n",
                    "\t(3) theta i.\n\n",
                    "\t(4) theta t.\n\n",
                },
                "\t(Q) Return to Menu D.\n\n");
    SNchoice = read_selection();
    switch (SNchoice) {
      case '1':
        N_tran = ask_number("\n\tEnter nt      (n.nnnn) -> ", SNscan);
        Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '2':
        N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '3':
        N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        N_tran = ask_number("\tEnter nt      (n.nnnn) -> ", SNscan);
        Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '4':
        N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        N_tran = ask_number("\tEnter nt      (n.nnnn) -> ", SNscan);
        Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        break;
      default:
        leave_or_reject(SNchoice, "\n\nReturn to Menu D.\n\n\n");
        MenuFlag = 0;
        break;
    }
    bool in_range = N_incd > 1.0 && N_incd < 3.0 && N_tran > 1.0 && N_tran < 3.0 &&
                    Theta_incd >= 0.0 && Theta_incd <= 90.0 && Theta_tran >= 0.0 &&
                    Theta_tran <= 90.0;
    if (!in_range)
      Report_Error(7);
    else if (MenuFlag != 0)
      Calculate_Snell(N_incd, N_tran, Theta_incd, Theta_tran, SNchoice);
  } while (!is_quit(SNchoice));
}
