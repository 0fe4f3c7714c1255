#include "screens/menu_a.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_A() {}
