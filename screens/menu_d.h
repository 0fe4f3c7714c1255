#pragma once

// Snell's, Brewster's and Fresnel's laws.
void Menu_D();

// Brewster's law's rules (error 8 when broken).  Equal indices pass,
// although the printed rule reads "ni < nt".
bool brewster_in_range(double N_incd, double N_tran);

// Fresnel's law's rules (error 9 when broken).  The product of the indices is
// held to the rule, not each index.
bool fresnel_in_range(double N_incd, double N_tran, double Theta_incd, double Alpha);
