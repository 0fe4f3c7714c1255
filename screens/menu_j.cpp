#include "screens/menu_j.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_J() {}
