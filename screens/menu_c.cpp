#include "screens/menu_c.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool retardation_in_range(const PlateRetardation& fields) {
  double Retdn = fields.Retdn, Biref = fields.Biref, Thick = fields.Thick;
  return Retdn > 0 && Retdn <= kLargestRetardation_nm && Biref > 0 && Biref <= 2 && Thick > 0 &&
         Thick <= 1000;
}

Outcome<PlateRetardation> retardation_outcome(PlateRetardation fields,
                                              Sought<PlateRetardation> sought) {
  if (!retardation_in_range(fields))
    return Failure{6};
  return Calculate_Retardation(fields, sought);
}

void Menu_C() {
  constexpr Sought<PlateRetardation> kSelections[] = {
      &PlateRetardation::Retdn, &PlateRetardation::Biref, &PlateRetardation::Thick};
  char Cchoice;
  EntryBuffer Cscan;
  do {
    short MenuFlag = 1;
    PlateRetardation f = kRetardationStart;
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
    if (MenuFlag != 0)
      show_outcome(retardation_outcome(f, selected(Cchoice, kSelections)), retardation_lines());
  } while (!is_quit(Cchoice));
}
