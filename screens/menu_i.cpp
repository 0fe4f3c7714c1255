#include "screens/menu_i.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_I() {}
