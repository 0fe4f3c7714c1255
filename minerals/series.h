// Solid solutions: a series row of the table (olivine, Fo0 to Fo100) and the
// points its sources give properties at (data/series.csv, compiled in).
// Between two points every quantity is interpolated linearly in composition,
// its range's ends each on their own line; 2V as 2Vz, so that the optic sign
// changes where 2Vz passes 90.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "minerals/mineral.h"

// Whether the mineral is a series with points to interpolate between.
bool is_series(const Mineral& mineral);

// The compositions the series' points span: {lowest, highest}.
Range composition_span(const Mineral& series);

// The series at |composition| (within its span) as a mineral of its own: its
// words as the row has them, its numbers interpolated, its sign from 2Vz, and
// |at| set.
Mineral at_composition(const Mineral& series, double composition);

// "Fo78": the composition as identify and mineral name it.
std::string composition_text(const Mineral& mineral);

// "Olivine Fo78", or the name alone for a mineral that is no composition.
std::string composed_name(const Mineral& mineral);

// Reads the points of data/series.csv's kind of text into the series rows of
// |minerals| (the rows with a composition symbol); returns the problem with
// the text, with its line.  With |present_only|, the points of a series the
// rows do not hold are passed over (a laboratory's table of some rows).
std::optional<std::string> attach_series(std::vector<Mineral>& minerals, std::string_view text,
                                         bool present_only = false);
