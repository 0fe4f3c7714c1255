#include "optics/colour_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "optics/cielab.h"
#include "optics/letter_case.h"

namespace {

// Each named range, in order, and the high-order white beyond them.
std::vector<RetardationRange> named_ranges(Illuminant illuminant, bool parallel) {
  auto table = colour_name_table(illuminant, parallel);
  double white_from = high_order_white_from_nm(illuminant, parallel);
  std::vector<RetardationRange> ranges;
  for (size_t i = 0; i < table.size(); ++i) {
    double to = i + 1 < table.size() ? table[i + 1].from_nm : white_from;
    ranges.push_back({table[i].from_nm, to, colour_name(to, illuminant, parallel), table[i].word});
  }
  ranges.push_back({white_from, kLargestRetardation_nm, kHighOrderWhite, kHighOrderWhite, true});
  return ranges;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = lower_letter(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<RetardationRange> retardations_named(std::string_view name, Illuminant illuminant,
                                                 bool parallel) {
  std::vector<RetardationRange> found;
  for (const RetardationRange& range : named_ranges(illuminant, parallel))
    if (same_but_case(name, range.name) || same_but_case(name, range.word) ||
        (range.open_ended && same_but_case(name, "white")))
      found.push_back(range);
  return found;
}

std::vector<ColourMatch> retardations_like(Srgb seen, Illuminant illuminant, bool parallel,
                                           int most) {
  Lab sought = lab_of_srgb(seen);
  int last = static_cast<int>(high_order_white_from_nm(illuminant, parallel));
  std::vector<double> difference(last + 1);
  for (int nm = 0; nm <= last; ++nm)
    difference[nm] = ciede2000(sought, lab_of_srgb(plate_srgb(double(nm), illuminant, parallel)));
  // The least of each valley: no smaller difference on either side before
  // the difference rises again.
  std::vector<ColourMatch> valleys;
  for (int nm = 0; nm <= last; ++nm) {
    bool below_left = nm == 0 || difference[nm] < difference[nm - 1];
    bool not_above_right = nm == last || difference[nm] <= difference[nm + 1];
    if (below_left && not_above_right)
      valleys.push_back({double(nm), difference[nm]});
  }
  valleys.push_back({high_order_white_from_nm(illuminant, parallel),
                     ciede2000(sought, lab_of_srgb(high_order_white_srgb(illuminant))), true});
  std::stable_sort(valleys.begin(), valleys.end(), [](const ColourMatch& a, const ColourMatch& b) {
    return a.difference < b.difference;
  });
  if (static_cast<int>(valleys.size()) > most)
    valleys.resize(std::max(most, 0));
  return valleys;
}

Srgb high_order_white_srgb(Illuminant illuminant) {
  Tristimulus white = illuminant_white(illuminant);
  return srgb_of_light({white.x / 2, white.y / 2, white.z / 2}, white);
}

std::optional<Srgb> srgb_from_hex(std::string_view text) {
  // "#09f" is CSS's short form of "#0099ff": each digit twice.
  bool short_form = text.size() == 4;
  if ((text.size() != 7 && !short_form) || text[0] != '#')
    return std::nullopt;
  double channel[3];
  for (int c = 0; c < 3; ++c) {
    size_t first = short_form ? 1 + c : 1 + 2 * c;
    int high = hex_digit(text[first]), low = hex_digit(text[short_form ? first : first + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    channel[c] = (high * 16 + low) / 255.0;
  }
  return Srgb{channel[0], channel[1], channel[2]};
}
