#include "screens/menu_c.h"

#include "optics/c_retard.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

void Menu_C() {
  char Cchoice;
  EntryBuffer Cscan;
  do {
    short MenuFlag = 1;
    double Thick = 1.0, Biref = 1.0, Retdn = 1.0;
    show_screen(12, {
                        "\tMenu C:  Retardation/Birefringence Calculations\n\n",
                        "\tWhich would you like to calculate?\n\n",
                        "\t(1) Retardation (nm).\n\n",
                        "\t(2) Birefringence.\n\n",
                        "\t(3) Thickness (microns).\n\n",
                    });
    Cchoice = read_selection();
    switch (Cchoice) {
      case '1':
        Biref = ask_number("\n\tEnter Birefringence          (n.nnnn) -> ", Cscan);
        Thick = ask_number("\tEnter Thickness (in microns)  (nnn.n) -> ", Cscan);
        break;
      case '2':
        Retdn = ask_number("\n\tEnter Retardation (in nm)   (nnnnnnn) -> ", Cscan);
        Thick = ask_number("\tEnter Thickness (in microns)  (nnn.n) -> ", Cscan);
        break;
      case '3':
        Retdn = ask_number("\n\tEnter Retardation (in nm) (nnnnnnn) -> ", Cscan);
        Biref = ask_number("\tEnter Birefringence        (n.nnnn) -> ", Cscan);
        break;
      default:
        leave_or_reject(Cchoice);
        MenuFlag = 0;
        break;
    }
    bool in_range =
        Retdn > 0 && Retdn <= 2000000 && Biref > 0 && Biref <= 2 && Thick > 0 && Thick <= 1000;
    if (!in_range)
      Report_Error(6);
    else if (MenuFlag != 0)
      Calculate_Retardation(Retdn, Biref, Thick, Cchoice);
  } while (!is_quit(Cchoice));
}
