#include "screens/menu_f.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_F() {}
