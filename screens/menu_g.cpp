#include "screens/menu_g.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_G() {}
