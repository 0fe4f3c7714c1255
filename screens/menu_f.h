#pragma once

// Epsilon, Epsilon Prime, Omega and Theta of a uniaxial crystal.
void Menu_F();
