#pragma once

// Retardation of a Berek or Ehringhaus compensator plate.
void Menu_B();
