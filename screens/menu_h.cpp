#include "screens/menu_h.h"

// Not built yet: the letter returns to the main menu at once.
void Menu_H() {}
