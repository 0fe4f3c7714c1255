#pragma once

// Alpha, Beta, Gamma and 2V of a biaxial crystal.
void Menu_A();

// The screen's fields as a pass starts.  1.01 and 2.99 stand in for an index
// that is not typed: they keep the ordering rules meaningful for the index
// being computed.
struct IndicesFields {
  double Alpha = 1.01;
  double Beta = 2.0;
  double Gamma = 2.99;
  double Two_Vx = 2.0;
};

// Gives the quantity that |Achoice| computes the value it meets the rules
// with: a provisional Beta between Alpha and Gamma, so that the ordering rules
// ask no more than Alpha < Gamma.  The other quantities keep their starting
// values.
void assume_sought_index(IndicesFields& fields, char Achoice);

// The screen's rules, 2Vz = 180 - 2Vx included (error 4 when broken).
bool indices_in_range(const IndicesFields& fields);
