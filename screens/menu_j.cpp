#include "screens/menu_j.h"

#include "shell/protocol.h"
#include "shell/result_lines.h"

bool liquid_in_range(double N_oil, double T_bot, double T_room, double dndt_bot) {
  return N_oil > 1.0 && N_oil < 3.0 && T_bot > 0.0 && T_bot < 300.0 && T_room > 0.0 &&
         T_room < 300.0 && dndt_bot > 0.00001 && dndt_bot < 0.1;
}

Outcome<ImmersionLiquid> liquid_outcome(ImmersionLiquid fields) {
  if (!liquid_in_range(fields.N_oil, fields.T_bot, fields.T_room, fields.dndt_bot))
    return Failure{32};
  return Calculate_Ref_Liquid(fields);
}

void Menu_J() {
  char Jchoice;
  EntryBuffer Jscan;
  do {
    short MenuFlag = 2;
    double T_room = 2.0, T_bot = 2.0, N_oil = 2.0;
    double dndt_bot = 0.01;
    show_screen(16, {
                        "\tMenu J:  Temperature Corrections for Refractive Index Liquids.\n\n",
                        "\tWhich would you like?\n\n",
                        "\t(1) Enter refractive index liquid data.\n\n",
                    });
    Jchoice = read_selection();
    if (Jchoice == '1') {
      // Printed once: a rejected number repeats only its own prompt.
      print_texts({
          "\n\tEnter the refractive index of the liquid, the\n",
          "\ttemperature at which the index was determined,\n",
          "\tthe change in index with temperature, (all three\n",
          "\tof these are printed on the bottle) and\n",
          "\troom temperature:\n",
      });
      N_oil = ask_number("\n\tEnter n_oil      (n.nnn) -> ", Jscan);
      T_bot = ask_number("\tEnter T_bot       (nn.n) -> ", Jscan);
      dndt_bot = ask_number("\tEnter dndt_bot (n.nnnnn) -> ", Jscan);
      T_room = ask_number("\tEnter T_room      (nn.n) -> ", Jscan);
    } else {
      leave_or_reject(Jchoice);
      MenuFlag = 0;
    }
    if (MenuFlag != 0)
      show_outcome(liquid_outcome({N_oil, T_bot, T_room, dndt_bot}), ref_liquid_lines());
  } while (!is_quit(Jchoice));
}
