#include "screens/menu_d.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_D() {}
