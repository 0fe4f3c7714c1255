// The words of an interference colour: its fields by name and its lines, as
// the colour command, the retardation command and Python give them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/result_value.h"
#include "optics/interference_colour.h"

// retardation, order, name, srgb and illuminant, in that order.
const std::vector<std::string_view>& colour_field_names();

// The colour's fields by name, as `colour --json` gives them.
std::vector<std::pair<std::string, ResultValue>> colour_fields(const InterferenceColour& colour);

// The fields that describe a plate's retardation: all but the retardation.
std::vector<std::string_view> described_field_names();
std::vector<ResultValue> described_fields(const InterferenceColour& colour);

// The word of an illuminant as the user types it and the outputs echo it,
// "d65".
std::string illuminant_word(Illuminant illuminant);

// The words --illuminant takes, "d65" and "a", and the names Python takes,
// "'D65'" and "'A'"; the default first.
std::vector<std::string> illuminant_words();
std::vector<std::string> quoted_illuminant_names();

// "d65 (daylight, the default) or a (a tungsten-halogen lamp)".
std::string illuminant_choices();

// "0 to 2000000 nanometres": the retardations a colour is given for.
std::string retardation_range();

// The line the retardation command adds to the dialogue's result lines:
// "\tColour         = first-order white (#f2fefb)".
std::string retardation_colour_line(const InterferenceColour& colour);

// The line of one colour: "650 nm<TAB>order 2<TAB>second-order blue<TAB>#009fff".
std::string colour_line(const InterferenceColour& colour);
