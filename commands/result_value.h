#pragma once

#include <array>
#include <string>
#include <variant>

// Three numbers that go together: a colour's CIELAB [L*, a*, b*] or XYZ.
using Triple = std::array<double, 3>;

// A result: a number, a whole number (an order), a text ("AB"), three
// numbers (a colour's Lab), or nothing (no critical angle).
using ResultValue = std::variant<std::monostate, double, int, std::string, Triple>;
