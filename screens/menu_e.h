#pragma once

// The Cauchy, Gunter and linearized Sellmeier dispersion equations.
void Menu_E();
