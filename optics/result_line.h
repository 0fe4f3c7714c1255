// A calculation's result lines as data: the format, the quantities it shows,
// when it applies, and how the results are named outside the dialogue.  The
// calculation writes its table once; shell/ prints it for the dialogue and
// the command line alike, and the command table takes from it the keys and
// units of JSON, CSV, Python, the page and the help.
#pragma once

#include <optional>
#include <span>

// A result value as a script reads it.
struct ResultKey {
  const char* key = nullptr;  // in JSON, CSV and Python: "critical_angle"; null: no result
  // Its unit, "degrees", "no unit" or "text"; empty for a result that is also
  // one of the quantities given, which has the unit of its option.
  const char* unit = "";
  // What else the value may be, "or null when there is none"; or empty.
  const char* description = "";
};

template <typename Values>
struct ResultLine {
  using Applies = bool (*)(const Values&);

  // A text of its own, with no value.  A text that names a result gives it
  // as a text (the lines of that key that apply, joined), or null.
  constexpr ResultLine(const char* text, Applies when = nullptr, ResultKey named = {})
      : format(text), applies(when), named(named) {}
  constexpr ResultLine(const char* f, double Values::*v, ResultKey named = {})
      : format(f), value(v), named(named) {}
  constexpr ResultLine(const char* f, double Values::*v, Applies when, ResultKey named = {})
      : format(f), value(v), applies(when), named(named) {}
  constexpr ResultLine(const char* f, double Values::*v, double Values::*s, ResultKey named = {})
      : format(f), value(v), second(s), named(named) {}
  // Printed only when the quantity exists.
  constexpr ResultLine(const char* f, std::optional<double> Values::*m, ResultKey named = {})
      : format(f), maybe(m), named(named) {}
  constexpr ResultLine(const char* f, const char* Values::*t, ResultKey named = {})
      : format(f), text(t), named(named) {}

  // Null for a result the dialogue does not print.
  const char* format;
  double Values::*value = nullptr;
  double Values::*second = nullptr;
  std::optional<double> Values::*maybe = nullptr;
  const char* Values::*text = nullptr;
  Applies applies = nullptr;  // null: always
  // The result the line's (first) value is, or that its text is a part of;
  // a result shown on two lines, as either applies, names the same key on
  // both.
  ResultKey named = {};

  bool text_only() const { return value == nullptr && maybe == nullptr && text == nullptr; }
};

template <typename Values>
using ResultLines = std::span<const ResultLine<Values>>;
