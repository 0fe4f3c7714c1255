#include "screens/menu_c.h"

#include "optics/c_retard.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

bool retardation_in_range(const RetardationFields& fields) {
  double Retdn = fields.Retdn, Biref = fields.Biref, Thick = fields.Thick;
  return Retdn > 0 && Retdn <= 2000000 && Biref > 0 && Biref <= 2 && Thick > 0 && Thick <= 1000;
}

void Menu_C() {
  char Cchoice;
  EntryBuffer Cscan;
  do {
    short MenuFlag = 1;
    RetardationFields f;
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
        f.Biref = ask_number("\n\tEnter Birefringence          (n.nnnn) -> ", Cscan);
        f.Thick = ask_number("\tEnter Thickness (in microns)  (nnn.n) -> ", Cscan);
        break;
      case '2':
        f.Retdn = ask_number("\n\tEnter Retardation (in nm)   (nnnnnnn) -> ", Cscan);
        f.Thick = ask_number("\tEnter Thickness (in microns)  (nnn.n) -> ", Cscan);
        break;
      case '3':
        f.Retdn = ask_number("\n\tEnter Retardation (in nm) (nnnnnnn) -> ", Cscan);
        f.Biref = ask_number("\tEnter Birefringence        (n.nnnn) -> ", Cscan);
        break;
      default:
        leave_or_reject(Cchoice);
        MenuFlag = 0;
        break;
    }
    if (!retardation_in_range(f))
      Report_Error(6);
    else if (MenuFlag != 0)
      Calculate_Retardation(f.Retdn, f.Biref, f.Thick, Cchoice);
  } while (!is_quit(Cchoice));
}
