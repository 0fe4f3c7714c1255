#include "shell/dialogue.h"

#include "screens/menu_a.h"
#include "screens/menu_b.h"
#include "screens/menu_c.h"
#include "screens/menu_d.h"
#include "screens/menu_e.h"
#include "screens/menu_f.h"
#include "screens/menu_g.h"
#include "screens/menu_h.h"
#include "screens/menu_i.h"
#include "screens/menu_j.h"
#include "shell/console.h"
#include "shell/main_me.h"
#include "shell/report_e.h"

namespace {

void main_loop() {
  char choice;
  do {
    choice = Main_Menu();
    switch (choice) {
      case 'A':
      case 'a':
        Menu_A();
        break;
      case 'B':
      case 'b':
        Menu_B();
        break;
      case 'C':
      case 'c':
        Menu_C();
        break;
      case 'D':
      case 'd':
        Menu_D();
        break;
      case 'E':
      case 'e':
        Menu_E();
        break;
      case 'F':
      case 'f':
        Menu_F();
        break;
      case 'G':
      case 'g':
        Menu_G();
        break;
      case 'H':
      case 'h':
        Menu_H();
        break;
      case 'I':
      case 'i':
        Menu_I();
        break;
      case 'J':
      case 'j':
        Menu_J();
        break;
      case 'Q':
      case 'q':
        print("\nQuit Prismel\n");
        break;
      default:
        Report_Error(1);
        break;
    }
  } while (choice != 'Q' && choice != 'q');
}

}  // namespace

int run_dialogue() {
  try {
    try {
      main_loop();
    } catch (const EndOfInput&) {
      // The input ran out at some read: end the last line and stop there.
      print("\n");
    }
    flush_output();
  } catch (const OutputFailed&) {
    return 1;
  }
  return 0;
}
