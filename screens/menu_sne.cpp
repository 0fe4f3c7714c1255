#include "screens/menu_sne.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool snell_in_range(const SnellLaw& fields) {
  double N_incd = fields.N_incd, N_tran = fields.N_tran;
  double Theta_incd = fields.Theta_incd, Theta_tran = fields.Theta_tran;
  return N_incd > 1.0 && N_incd < 3.0 && N_tran > 1.0 && N_tran < 3.0 && Theta_incd >= 0.0 &&
         Theta_incd <= 90.0 && Theta_tran >= 0.0 && Theta_tran <= 90.0;
}

Outcome<SnellLaw> snell_outcome(SnellLaw fields, Sought<SnellLaw> sought) {
  if (!snell_in_range(fields))
    return Failure{7};
  return Calculate_Snell(fields, sought);
}

void Menu_Snell() {
  constexpr Sought<SnellLaw> kSelections[] = {&SnellLaw::N_incd, &SnellLaw::N_tran,
                                              &SnellLaw::Theta_incd, &SnellLaw::Theta_tran};
  char SNchoice;
  EntryBuffer SNscan;
  do {
    short MenuFlag = 1;
    SnellLaw f = kSnellStart;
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
        f.N_tran = ask_number("\n\tEnter nt      (n.nnnn) -> ", SNscan);
        f.Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        f.Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '2':
        f.N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        f.Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        f.Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '3':
        f.N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        f.N_tran = ask_number("\tEnter nt      (n.nnnn) -> ", SNscan);
        f.Theta_tran = ask_number("\tEnter Theta t (nnn.nn) -> ", SNscan);
        break;
      case '4':
        f.N_incd = ask_number("\n\tEnter ni      (n.nnnn) -> ", SNscan);
        f.N_tran = ask_number("\tEnter nt      (n.nnnn) -> ", SNscan);
        f.Theta_incd = ask_number("\tEnter Theta i (nnn.nn) -> ", SNscan);
        break;
      default:
        leave_or_reject(SNchoice, "\n\nReturn to Menu D.\n\n\n");
        MenuFlag = 0;
        break;
    }
    if (MenuFlag != 0)
      show_outcome(snell_outcome(f, selected(SNchoice, kSelections)), snell_lines());
  } while (!is_quit(SNchoice));
}
