// Text written by a printf format, for every place that needs one: the
// dialogue's lines, the command line's numbers and the chart's drawing.
#pragma once

#include <cstdarg>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// |format| with |arguments| as vsnprintf writes it: in |room| when the text
// fits there, as a line of the program's own does, and otherwise in |spill|,
// which grows to hold it (a value near the largest double takes some 300
// digits in "%.4f").  Nothing when vsnprintf reports an error.
std::optional<std::string_view> vformat_in(std::span<char> room, std::string& spill,
                                           const char* format, va_list arguments);
std::optional<std::string_view> format_in(std::span<char> room, std::string& spill,
                                          const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The same as a string of its own; empty on an error.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
