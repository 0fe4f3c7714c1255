#include "screens/menu_g.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "optics/radian.h"
#include "optics/sqr.h"
#include "shell/protocol.h"
#include "shell/result_lines.h"

void assume_sought_index(SectionIndices& fields, Sought<SectionIndices> sought) {
  if (sought == &SectionIndices::Alpha)
    fields.Alpha = 1.00001;
  else if (sought == &SectionIndices::Beta)
    fields.Beta = (fields.Alpha + fields.Gamma) / 2;
  else if (sought == &SectionIndices::Gamma)
    fields.Gamma = 2.999999;
  else if (sought == &SectionIndices::N)
    fields.N = (fields.Alpha + fields.Gamma) / 2;
}

bool direction_in_range(double Theta_x, double Theta_y, double Theta_z) {
  double Temp1 =
      sqr(cos(Theta_x / Radian)) + sqr(cos(Theta_y / Radian)) + sqr(cos(Theta_z / Radian));
  // The squared cosines of a direction add up to 1, here within 0.001.
  const bool rules[] = {
      (Theta_x >= 0.0 && Theta_x <= 90.0),
      (Theta_y >= 0.0 && Theta_y <= 90.0),
      (Theta_z >= 0.0 && Theta_z <= 90.0),
      fabs(Temp1 - 1) <= 0.001,
  };
  return std::all_of(std::begin(rules), std::end(rules), [](bool held) { return held; });
}

bool section_in_range(const SectionIndices& fields) {
  double Alpha = fields.Alpha, Beta = fields.Beta, Gamma = fields.Gamma, N = fields.N;
  // Equal indices pass the order rules; n may lie on either side of Beta.
  const bool rules[] = {
      (Alpha > 1.0 && Alpha < 3.0),
      (Beta > 1.0 && Beta < 3.0),
      (Gamma > 1.0 && Gamma < 3.0),
      (N > 1.0 && N < 3.0),
      N <= Gamma,
      Beta <= Gamma,
      Alpha <= N,
      Alpha <= Beta,
      direction_in_range(fields.Theta_x, fields.Theta_y, fields.Theta_z),
  };
  return std::all_of(std::begin(rules), std::end(rules), [](bool held) { return held; });
}

Outcome<SectionIndices> section_outcome(SectionIndices fields, Sought<SectionIndices> sought) {
  assume_sought_index(fields, sought);
  if (!section_in_range(fields))
    return Failure{24};
  return Calculate__Ref_Index(fields, sought);
}

void Menu_G() {
  constexpr Sought<SectionIndices> kSelections[] = {&SectionIndices::Alpha, &SectionIndices::Beta,
                                                    &SectionIndices::Gamma, &SectionIndices::N};
  char Gchoice;
  EntryBuffer Gscan;
  do {
    short MenuFlag = 2;
    SectionIndices f = kSectionStart;
    show_screen(11, {
                        "\tMenu G:  Random Refractive Index Calculations\n\n",
                        "\tWhich would you like to calculate?\n\n",
                        "\t(1) Alpha.\n\n",
                        "\t(2) Beta.\n\n",
                        "\t(3) Gamma.\n\n",
                        "\t(4) n.\n\n",
                    });
    Gchoice = read_selection();
    switch (Gchoice) {
      case '1':
        f.Beta = ask_number("\n\tEnter Beta    (n.nnnn) -> ", Gscan);
        f.Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        f.N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        break;
      case '2':
        f.Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        f.Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        f.N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        break;
      case '3':
        f.Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        f.Beta = ask_number("\tEnter Beta    (n.nnnn) -> ", Gscan);
        f.N = ask_number("\tEnter n       (n.nnnn) -> ", Gscan);
        break;
      case '4':
        f.Alpha = ask_number("\n\tEnter Alpha   (n.nnnn) -> ", Gscan);
        f.Beta = ask_number("\tEnter Beta    (n.nnnn) -> ", Gscan);
        f.Gamma = ask_number("\tEnter Gamma   (n.nnnn) -> ", Gscan);
        break;
      default:
        leave_or_reject(Gchoice);
        MenuFlag = 0;
        break;
    }
    // The direction is the same for every index, so its angles follow the
    // index fields of whichever selection was made.
    if (MenuFlag != 0) {
      f.Theta_x = ask_number("\n\tEnter Theta_x (nnn.nn) -> ", Gscan);
      f.Theta_y = ask_number("\tEnter Theta_y (nnn.nn) -> ", Gscan);
      f.Theta_z = ask_number("\tEnter Theta_z (nnn.nn) -> ", Gscan);
    }
    if (MenuFlag != 0)
      show_outcome(section_outcome(f, selected(Gchoice, kSelections)), ref_index_lines());
  } while (!is_quit(Gchoice));
}
