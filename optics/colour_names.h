#pragma once

// The names of the interference colours, as a microscopist says them: the
// order and the colour between crossed polars ("second-order blue"), the
// colour alone between parallel ones ("blue"), and "high-order white" where
// the colours have washed out to a pale grey.

#include <span>
#include <string>

// The orders end at the successive reds of the 550 nm sensitive-tint plate,
// and a boundary belongs to the order that it ends: 550 nm is the end of the
// first order, its red; 550.1 nm begins the second.
constexpr double kOrderStep_nm = 550;

// ceil(R / 550), and 1 at R = 0.
int interference_order(double retardation_nm);

// "first", "second", ... for the orders that are named.
const char* order_ordinal(int order);

// A range of one colour word.  Like the orders, a range holds the
// retardation that ends it: it runs from just above its from_nm up to and
// including the next range's from_nm (the first holds 0 itself).  The last
// range ends where the colours wash out for good, beyond which every colour
// is "high-order white".
struct ColourNameRange {
  double from_nm;
  const char* word;
};

// Between crossed polars, each range within one order; between parallel
// polars, plain words without orders.
std::span<const ColourNameRange> colour_name_table(bool parallel);

// Where the named ranges end: from here on the chroma of the colour stays
// below 8, pale enough that the eye takes it for white.
double high_order_white_from_nm(bool parallel);

constexpr const char* kHighOrderWhite = "high-order white";

// The colour word at this retardation: "blue", "high-order white".
const char* colour_word(double retardation_nm, bool parallel);

// The whole name: "second-order blue" between crossed polars, "blue" between
// parallel ones, "high-order white" beyond the named ranges.
std::string colour_name(double retardation_nm, bool parallel);
