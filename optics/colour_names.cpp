#include "optics/colour_names.h"

#include <cmath>
#include <iterator>

namespace {

// The ranges were read off the computed colours under D65, every nanometre,
// in CIELAB; the tests walk them and hold each word to its hue, lightness
// and chroma.  "Red" is the microscopist's red that ends each of the first
// orders: from orange-red to the purplish red of the sensitive tint.
constexpr ColourNameRange kCrossedNames[] = {
    // First order, to 550 nm.
    {0, "black"},
    {30, "grey"},
    {180, "white"},
    {300, "yellow"},
    {455, "orange"},
    {485, "red"},
    // Second order, to 1100 nm.
    {550, "violet"},
    {580, "indigo"},
    {600, "blue"},
    {710, "green"},
    {821, "yellow"},
    {940, "orange"},
    {967, "red"},
    // Third order, to 1650 nm.
    {1100, "violet"},
    {1125, "indigo"},
    {1145, "blue"},
    {1212, "green"},
    {1382, "yellow"},
    {1445, "orange"},
    {1470, "pink"},
    {1540, "magenta"},
    // Fourth order, to 2200 nm.
    {1650, "violet"},
    {1690, "blue"},
    {1715, "green"},
    {1960, "grey"},
    {1995, "pink"},
    // Fifth order, to 2750 nm: pale pinks and greens from here on.
    {2200, "pink"},
    {2240, "grey"},
    {2280, "green"},
    {2520, "grey"},
    {2600, "pink"},
    // Sixth order, to 3300 nm.
    {2750, "pink"},
    {2820, "grey"},
    {2920, "green"},
    {3120, "grey"},
    {3210, "pink"},
    // Seventh order, the last with a visible tint.
    {3300, "pink"},
    {3420, "grey"},
    {3500, "green"},
};
constexpr double kCrossedWhiteFrom_nm = 3684;

// Between parallel polars the colours are the complements, no retardation
// is white, and the darkest (L* below 15) is black.
constexpr ColourNameRange kParallelNames[] = {
    {0, "white"},      {100, "yellow"},  {185, "brown"},   {245, "black"},   {300, "blue"},
    {468, "green"},    {550, "yellow"},  {690, "orange"},  {730, "red"},     {777, "violet"},
    {862, "blue"},     {962, "green"},   {1094, "yellow"}, {1200, "orange"}, {1220, "pink"},
    {1288, "magenta"}, {1394, "violet"}, {1420, "blue"},   {1462, "green"},  {1682, "yellow"},
    {1705, "white"},   {1728, "pink"},   {1965, "grey"},   {1990, "green"},  {2240, "grey"},
    {2295, "pink"},    {2520, "grey"},   {2590, "green"},  {2840, "grey"},   {2900, "pink"},
    {3100, "grey"},    {3200, "green"},  {3430, "grey"},   {3500, "pink"},
};
constexpr double kParallelWhiteFrom_nm = 3680;

}  // namespace

int interference_order(double retardation_nm) {
  double order = std::ceil(retardation_nm / kOrderStep_nm);
  // Far beyond any plate, but the order must still be an int.
  constexpr double kHighestOrder = 1e9;
  if (order < 1)
    return 1;
  return order < kHighestOrder ? static_cast<int>(order) : static_cast<int>(kHighestOrder);
}

const char* order_ordinal(int order) {
  static const char* const kOrdinals[] = {"first", "second", "third",  "fourth",
                                          "fifth", "sixth",  "seventh"};
  if (order < 1 || order > static_cast<int>(std::size(kOrdinals)))
    return "high";
  return kOrdinals[order - 1];
}

std::span<const ColourNameRange> colour_name_table(bool parallel) {
  if (parallel)
    return kParallelNames;
  return kCrossedNames;
}

double high_order_white_from_nm(bool parallel) {
  return parallel ? kParallelWhiteFrom_nm : kCrossedWhiteFrom_nm;
}

const char* colour_word(double retardation_nm, bool parallel) {
  if (retardation_nm > high_order_white_from_nm(parallel))
    return kHighOrderWhite;
  const char* word = nullptr;
  for (const ColourNameRange& range : colour_name_table(parallel))
    if (word == nullptr || retardation_nm > range.from_nm)
      word = range.word;
  return word;
}

std::string colour_name(double retardation_nm, bool parallel) {
  const char* word = colour_word(retardation_nm, parallel);
  if (parallel || word == kHighOrderWhite)
    return word;
  return std::string(order_ordinal(interference_order(retardation_nm))) + "-order " + word;
}
