// The unit a CSV column's name may carry, as spreadsheets write it:
// "Thickness (microns)", "thickness [um]", "Lambda (nm)".  It is checked
// against the unit of the quantity the column names, so that a table in
// millimetres is not read as microns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/commands.h"

// A column's name without the unit in parentheses or brackets at its end,
// and that unit.
struct NamedColumn {
  std::string_view name;
  std::optional<std::string_view> unit;
};
NamedColumn split_unit(std::string_view header);

// The unit of |quantity| as its help says it, after its last comma
// ("the thickness, microns"): "microns", "degrees Celsius"; "" for none.
std::string_view quantity_unit(const Quantity& quantity);

// The problem with a column that gives |quantity| in |written|, or nothing
// when |written| is a spelling of its unit ("um", "µm", "micrometres" are
// microns; "-" or "no unit" for a quantity without one).
std::optional<std::string> unit_problem(const Quantity& quantity, std::string_view written);
