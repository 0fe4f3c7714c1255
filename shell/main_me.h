#pragma once

// Prints the main menu and returns the one character typed.
char Main_Menu();
