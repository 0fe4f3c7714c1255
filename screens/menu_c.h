#pragma once

// Retardation, birefringence and thickness of a plate.
void Menu_C();

// The screen's fields as a pass starts: the quantity being computed is not
// asked and keeps its 1.0, which passes the rules.
struct RetardationFields {
  double Retdn = 1.0;
  double Biref = 1.0;
  double Thick = 1.0;
};

// The plate's rules (error 6 when broken).
bool retardation_in_range(const RetardationFields& fields);
