#pragma once

// The index of an immersion liquid carried from the temperature on its bottle
// to the room temperature, falling by |dndt_bot| per degree of warming.
double corrected_index(double N_oil, double T_bot, double T_room, double dndt_bot);

// Prints the bottle's data, the room temperature and the corrected index.
void print_ref_liquid(double N_oil, double T_bot, double T_room, double dndt_bot, double N_corr);

// Prints the bottle's data, the room temperature and the corrected index, and
// waits for Return.
void Calculate_Ref_Liquid(double N_oil, double T_bot, double T_room, double dndt_bot);
