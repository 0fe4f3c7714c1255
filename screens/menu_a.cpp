#include "screens/menu_a.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

void assume_sought_index(BiaxialCrystal& fields, Sought<BiaxialCrystal> sought) {
  if (sought == &BiaxialCrystal::Beta)
    fields.Beta = (fields.Alpha + fields.Gamma) / 2;
}

bool indices_in_range(const BiaxialCrystal& fields) {
  double Alpha = fields.Alpha, Beta = fields.Beta, Gamma = fields.Gamma;
  double Two_Vx = fields.Two_Vx;
  double Two_Vz = two_vz(Two_Vx);
  return Alpha > 1 && Alpha < 3 && Beta > 1 && Beta < 3 && Gamma > 1 && Gamma < 3 && Two_Vx > 0 &&
         Two_Vx < 180 && Two_Vz > 0 && Two_Vz < 180 && Alpha < Beta && Beta < Gamma;
}

Outcome<BiaxialCrystal> indices_outcome(BiaxialCrystal fields, Sought<BiaxialCrystal> sought) {
  assume_sought_index(fields, sought);
  if (!indices_in_range(fields))
    return Failure{4};
  return Calculate_ABG2V(fields, sought);
}

void Menu_A() {
  constexpr Sought<BiaxialCrystal> kSelections[] = {&BiaxialCrystal::Alpha, &BiaxialCrystal::Beta,
                                                    &BiaxialCrystal::Gamma,
                                                    &BiaxialCrystal::Two_Vx};
  char Achoice;
  EntryBuffer Ascan;
  do {
    short MenuFlag = 2;
    BiaxialCrystal f = kIndicesStart;
    show_screen(11, {
                        "\tMenu A:  Alpha, Beta, Gamma, & 2V Calculations\n\n",
                        "\tWhich would you like to calculate?\n\n",
                        "\t(1) Alpha.\n\n",
                        "\t(2) Beta.\n\n",
                        "\t(3) Gamma.\n\n",
                        "\t(4) 2Vx.\n\n",
                    });
    Achoice = read_selection();
    switch (Achoice) {
      case '1':
        f.Beta = ask_number("\n\tEnter Beta  (n.nnnn) -> ", Ascan);
        f.Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        f.Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        break;
      case '2':
        f.Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        f.Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        f.Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        break;
      case '3':
        f.Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        f.Beta = ask_number("\tEnter Beta  (n.nnnn) -> ", Ascan);
        f.Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        break;
      case '4':
        f.Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        f.Beta = ask_number("\tEnter Beta  (n.nnnn) -> ", Ascan);
        f.Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        break;
      default:
        leave_or_reject(Achoice);
        MenuFlag = 0;
        break;
    }
    // A pass that read no numbers keeps starting values that pass the rules,
    // so it has nothing to check.
    if (MenuFlag != 0)
      show_outcome(indices_outcome(f, selected(Achoice, kSelections)), abg2v_lines());
  } while (!is_quit(Achoice));
}
