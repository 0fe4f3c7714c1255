#include "screens/menu_e.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_E() {}
