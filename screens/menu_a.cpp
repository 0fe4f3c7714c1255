#include "screens/menu_a.h"

#include "optics/c_abg2v.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

void assume_sought_index(IndicesFields& fields, char Achoice) {
  if (Achoice == '2')
    fields.Beta = (fields.Alpha + fields.Gamma) / 2;
}

bool indices_in_range(const IndicesFields& fields) {
  double Alpha = fields.Alpha, Beta = fields.Beta, Gamma = fields.Gamma;
  double Two_Vx = fields.Two_Vx;
  double Two_Vz = two_vz(Two_Vx);
  return Alpha > 1 && Alpha < 3 && Beta > 1 && Beta < 3 && Gamma > 1 && Gamma < 3 && Two_Vx > 0 &&
         Two_Vx < 180 && Two_Vz > 0 && Two_Vz < 180 && Alpha < Beta && Beta < Gamma;
}

void Menu_A() {
  char Achoice;
  EntryBuffer Ascan;
  do {
    short MenuFlag = 2;
    IndicesFields f;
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
    assume_sought_index(f, Achoice);
    if (!indices_in_range(f))
      Report_Error(4);
    else if (MenuFlag != 0)
      Calculate_ABG2V(f.Alpha, f.Beta, f.Gamma, f.Two_Vx, Achoice);
  } while (!is_quit(Achoice));
}
