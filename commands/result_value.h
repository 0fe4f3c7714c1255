#pragma once

#include <string>
#include <variant>

// A result: a number, a whole number (an order), a text ("AB"), or nothing
// (no critical angle).
using ResultValue = std::variant<std::monostate, double, int, std::string>;
