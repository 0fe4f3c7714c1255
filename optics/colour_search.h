#pragma once

// The chart read backwards: the retardations that carry a colour's name,
// and the retardations whose colour is nearest to one seen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "optics/interference_colour.h"

// The retardations from just above from_nm up to and including to_nm, as the
// names' ranges run, and the whole name they carry.
struct RetardationRange {
  double from_nm, to_nm;
  std::string name;
  const char* word;  // the colour word of the name
  // High-order white runs on past any plate: to_nm is only the program's
  // largest retardation.
  bool open_ended = false;
};

// Where the name holds, lowest first: a whole name ("second-order blue",
// "high-order white") or, between crossed polars, a colour word of any order
// ("blue", each order's range with its own name); "white" is high-order
// white too.  Letters in either case.  Nothing for a name never given.
std::vector<RetardationRange> retardations_named(std::string_view name, Illuminant illuminant,
                                                 bool parallel);

// A retardation whose colour is near the one sought, by CIEDE2000.
struct ColourMatch {
  double retardation_nm;
  double difference;
  // High-order white: every retardation from retardation_nm on, its colour
  // the grey of half the lamp's light that they all tend to.
  bool open_ended = false;
};

// Within the named orders, every whole nanometre, the retardations where the
// difference from |seen| is least, each the best of its neighbourhood, and
// high-order white beyond them, best first; at most |most| of them.
std::vector<ColourMatch> retardations_like(Srgb seen, Illuminant illuminant, bool parallel,
                                           int most = 5);

// The colour every retardation far beyond the orders tends to: half the
// lamp's light, a grey.
Srgb high_order_white_srgb(Illuminant illuminant);

// "#rrggbb" or its short form "#rgb", in either case; nothing for any other
// text.
std::optional<Srgb> srgb_from_hex(std::string_view text);
