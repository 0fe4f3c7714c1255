#include "screens/menu_g.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "optics/c_ref_in.h"
#include "shell/protocol.h"
#include "shell/report_e.h"
#include "shell/sqr.h"

void Menu_G() {
  const double Radian = 57.29577951;
  char Gchoice;
  EntryBuffer Gscan;
  do {
    // Three angles of 54.73 degrees lie close enough to the diagonal to pass
    // the direction rule, so a pass without entries reports nothing.
    double Alpha = 1.5;
    short MenuFlag = 2;
    double N = 2.0, Beta = 2.0, Gamma = 2.5;
    double Theta_z = 54.73, Theta_y = 54.73, Theta_x = 54.73;
    show_screen(11, {
                        "\tMenu G:  Random Refractive Index Calculations\n\n",
                        "\tWhich would you like to calculate?\n\n",
                        "\t(1) Alpha.\n\n",
                        "\t(2) Beta.\n\n",
                        "\t(3) Gamma.\n\n",
                        "\t(4) n.\n\n",
                    });
    Gchoice = read_selection();
    // The index to be computed is not asked; it gets a value that lets the
    // order rules pass whenever the typed indices allow it.
    switch (Gchoice) {
      case '1':
        Beta = ask_number("\n\tEnter Beta    (n.nnnn) -> ", Gscan);
        Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        Alpha = 1.00001;
        break;
      case '2':
        Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        Beta = (Alpha + Gamma) / 2;
        break;
      case '3':
        Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        Beta = ask_number("\tEnter Beta    (n.nnnn) -> ", Gscan);
        N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        Gamma = 2.999999;
        break;
      case '4':
        Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        Beta = ask_number("\tEnter Beta    (n.nnnn) -> ", Gscan);
        Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        N = (Alpha + Gamma) / 2;
        break;
      default:
        leave_or_reject(Gchoice);
        MenuFlag = 0;
        break;
    }
    // The direction is the same for every index, so its angles follow the
    // index fields of whichever selection was made.
    if (MenuFlag != 0) {
      Theta_x = ask_number("\n\tEnter Theta_x (nnn.nn) -> ", Gscan);
      Theta_y = ask_number("\tEnter Theta_y (nnn.nn) -> ", Gscan);
      Theta_z = ask_number("\tEnter Theta_z (nnn.nn) -> ", Gscan);
    }
    double Temp1 =
        sqr(cos(Theta_x / Radian)) + sqr(cos(Theta_y / Radian)) + sqr(cos(Theta_z / Radian));
    // Equal indices pass the order rules; n may lie on either side of Beta.
    // The squared cosines of a direction add up to 1, here within 0.001.
    const bool rules[] = {
        (Alpha > 1.0 && Alpha < 3.0),
        (Beta > 1.0 && Beta < 3.0),
        (Gamma > 1.0 && Gamma < 3.0),
        (N > 1.0 && N < 3.0),
        N <= Gamma,
        Beta <= Gamma,
        Alpha <= N,
        Alpha <= Beta,
        (Theta_x >= 0.0 && Theta_x <= 90.0),
        (Theta_y >= 0.0 && Theta_y <= 90.0),
        (Theta_z >= 0.0 && Theta_z <= 90.0),
        fabs(Temp1 - 1) <= 0.001,
    };
    bool in_range = std::all_of(std::begin(rules), std::end(rules), [](bool held) { return held; });
    if (!in_range)
      Report_Error(24);
    else if (MenuFlag != 0)
      Calculate__Ref_Index(Alpha, Beta, Gamma, N, Theta_x, Theta_y, Theta_z, Gchoice);
  } while (!is_quit(Gchoice));
}
