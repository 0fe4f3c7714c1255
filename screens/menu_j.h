#pragma once

// The temperature correction of a refractive-index immersion liquid.
void Menu_J();
