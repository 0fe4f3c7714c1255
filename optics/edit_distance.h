// How far one word is from another, for every "did you mean" of the program:
// commands, options, their words and the names of minerals.
#pragma once

#include <cstddef>
#include <string_view>

// The number of single-letter edits (an insertion, a deletion, a change or a
// swap of two neighbours) that turn |a| into |b|: "qaurtz" is one from
// "quartz", as a slip of two fingers is one slip.
size_t edit_distance(std::string_view a, std::string_view b);
