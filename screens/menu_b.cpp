#include "screens/menu_b.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_B() {}
