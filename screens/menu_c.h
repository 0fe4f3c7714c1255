#pragma once

// Retardation, birefringence and thickness of a plate.
void Menu_C();
