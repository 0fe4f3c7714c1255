#pragma once

// Snell's law: ni, nt, theta i or theta t from the other three.  Q returns to
// the interface laws screen.
void Menu_Snell();
