#pragma once

// Alpha, Beta, Gamma and 2V of a biaxial crystal.
void Menu_A();
