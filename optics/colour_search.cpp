#include "optics/colour_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "optics/cielab.h"

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Each named range, in order, and the high-order white beyond them.
std::vector<RetardationRange> named_ranges(Illuminant illuminant, bool parallel) {
  auto table = colour_name_table(illuminant, parallel);
  double white_from = high_order_white_from_nm(illuminant, parallel);
  std::vector<RetardationRange> ranges;
  for (size_t i = 0; i < table.size(); ++i) {
    double to = i + 1 < table.size() ? table[i + 1].from_nm : white_from;
    ranges.push_back({table[i].from_nm, to, colour_name(to, illuminant, parallel), table[i].word});
  }
  ranges.push_back({white_from, kLargestRetardation_nm, kHighOrderWhite, kHighOrderWhite});
  return ranges;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<RetardationRange> retardations_named(std::string_view name, Illuminant illuminant,
                                                 bool parallel) {
  std::vector<RetardationRange> found;
  for (const RetardationRange& range : named_ranges(illuminant, parallel))
    if (same_letters(name, range.name) || same_letters(name, range.word))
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
  std::stable_sort(valleys.begin(), valleys.end(), [](const ColourMatch& a, const ColourMatch& b) {
    return a.difference < b.difference;
  });
  if (static_cast<int>(valleys.size()) > most)
    valleys.resize(std::max(most, 0));
  return valleys;
}

std::optional<Srgb> srgb_from_hex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#')
    return std::nullopt;
  double channel[3];
  for (int c = 0; c < 3; ++c) {
    int high = hex_digit(text[1 + 2 * c]), low = hex_digit(text[2 + 2 * c]);
    if (high < 0 || low < 0)
      return std::nullopt;
    channel[c] = (high * 16 + low) / 255.0;
  }
  return Srgb{channel[0], channel[1], channel[2]};
}
