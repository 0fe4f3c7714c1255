#pragma once

// The angle between two directions of a stereographic projection.
void Menu_I();

// The screen's rules (error 30 when broken).
bool angle_in_range(double phi1, double rho1, double phi2, double rho2);
