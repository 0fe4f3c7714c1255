// A calculation's result lines as data: the format, the quantities it shows
// and when it applies.  The calculation writes its table once; shell/ prints
// it for the dialogue and the command line alike.
#pragma once

#include <optional>
#include <span>

template <typename Values>
struct ResultLine {
  using Applies = bool (*)(const Values&);

  // A text of its own, with no value.
  constexpr ResultLine(const char* text, Applies when = nullptr) : format(text), applies(when) {}
  constexpr ResultLine(const char* f, double Values::*v, Applies when = nullptr)
      : format(f), value(v), applies(when) {}
  constexpr ResultLine(const char* f, double Values::*v, double Values::*s)
      : format(f), value(v), second(s) {}
  // Printed only when the quantity exists.
  constexpr ResultLine(const char* f, std::optional<double> Values::*m) : format(f), maybe(m) {}
  constexpr ResultLine(const char* f, const char* Values::*t) : format(f), text(t) {}

  const char* format;
  double Values::*value = nullptr;
  double Values::*second = nullptr;
  std::optional<double> Values::*maybe = nullptr;
  const char* Values::*text = nullptr;
  Applies applies = nullptr;  // null: always
};

template <typename Values>
using ResultLines = std::span<const ResultLine<Values>>;
