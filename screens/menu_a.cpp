#include "screens/menu_a.h"

#include "optics/c_abg2v.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

void Menu_A() {
  char Achoice;
  EntryBuffer Ascan;
  do {
    short MenuFlag = 2;
    // 1.01 and 2.99 stand in for an index that is not typed: they keep the
    // ordering rules meaningful for the index being computed.
    double Two_Vz = 2.0, Two_Vx = 2.0;
    double Alpha = 1.01, Beta = 2.0, Gamma = 2.99;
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
        Beta = ask_number("\n\tEnter Beta  (n.nnnn) -> ", Ascan);
        Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        break;
      case '2':
        Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        // A provisional Beta between the two, so that the ordering rules ask
        // no more than Alpha < Gamma.
        Beta = (Alpha + Gamma) / 2;
        break;
      case '3':
        Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        Beta = ask_number("\tEnter Beta  (n.nnnn) -> ", Ascan);
        Two_Vx = ask_number("\tEnter 2Vx   (nnn.nn) -> ", Ascan);
        break;
      case '4':
        Alpha = ask_number("\n\tEnter Alpha (n.nnnn) -> ", Ascan);
        Beta = ask_number("\tEnter Beta  (n.nnnn) -> ", Ascan);
        Gamma = ask_number("\tEnter Gamma (n.nnnn) -> ", Ascan);
        break;
      default:
        leave_or_reject(Achoice);
        MenuFlag = 0;
        break;
    }
    Two_Vz = 180 - Two_Vx;
    bool in_range = Alpha > 1 && Alpha < 3 && Beta > 1 && Beta < 3 && Gamma > 1 && Gamma < 3 &&
                    Two_Vx > 0 && Two_Vx < 180 && Two_Vz > 0 && Two_Vz < 180 && Alpha < Beta &&
                    Beta < Gamma;
    if (!in_range)
      Report_Error(4);
    else if (MenuFlag != 0)
      Calculate_ABG2V(Alpha, Beta, Gamma, Two_Vx, Achoice);
  } while (!is_quit(Achoice));
}
