// A calculation over arrays: the module's Python side broadcasts the arrays
// a caller passes (numpy's rules, masks and all) into flat float64 arrays of
// one length; here each element is computed in turn and every result
// gathered into an array of its own, so that a long array costs no Python
// call per element.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/result_value.h"

namespace py = pybind11;

// The flat arrays of a call: their shape, their length, and the elements
// left out because an input's mask hides them.
struct Spread {
  std::vector<py::ssize_t> shape;
  size_t count = 0;
  const bool* hidden = nullptr;  // null when nothing is masked
  // An element that fails gives no results (nan, or None for a text) in
  // place of raising.
  bool failures_as_nan = false;

  // (1, 2): the place of element |e| in the arrays, as numpy indexes it.
  py::tuple index_of(size_t e) const;
};

// A result's name, and whether it is a text, so that its array holds objects
// even when no element gives one (an empty array, or every element failing).
struct ResultName {
  std::string name;
  bool text = false;
};

// What one element gave: its results in the order of their names, or why it
// has none.
struct ElementOutcome {
  std::vector<ResultValue> values;
  std::vector<short> errors;  // the calculation's rule errors
  std::string problem;        // or a value that is not one (ValueError)
};

// Computes |element| for each element the mask leaves and returns a dict of
// a numpy array per result named in |names|, flat: float64 for numbers (nan where a result
// does not exist), int64 for whole numbers, objects for texts.  The first
// failure raises (RuleError or ValueError, naming its index) unless |spread|
// takes failures as nan.
template <typename Element>
py::dict compute_elements(const Spread& spread, const std::vector<ResultName>& names,
                          Element element);

// The parts compute_elements() is made of.
class Columns {
 public:
  Columns(size_t count, const std::vector<ResultName>& names);
  void set(size_t e, size_t position, const ResultValue& value);
  // An element computed, or one that failed (whose results are all missing).
  void count_done() { ++done_; }
  void count_failed() { ++failed_; }
  py::dict arrays() const;

 private:
  struct Column {
    std::string name;
    std::vector<double> numbers;
    std::vector<long long> wholes;
    std::vector<std::optional<std::string>> texts;
    // A colour's Lab or XYZ: three numbers an element, an array of (n, 3).
    std::vector<double> triples;
    std::vector<char> given;  // whether element e has a value
    size_t given_count = 0;
    bool any_text = false;
    bool any_number = false;
  };
  size_t count_;
  size_t done_ = 0;
  size_t failed_ = 0;
  std::vector<Column> columns_;
};

// Raises RuleError (of prismel._errors) for the rule errors |errors|, the
// first being the one named; |index| is the element's place, or None.
[[noreturn]] void raise_rule_error(const std::vector<short>& errors, py::object index = py::none());

// Lets Python handle a signal (Ctrl-C raises KeyboardInterrupt here) every
// few thousand elements, so that a long array can be interrupted.
void check_signals_now_and_then(size_t e);

template <typename Element>
py::dict compute_elements(const Spread& spread, const std::vector<ResultName>& names,
                          Element element) {
  Columns columns(spread.count, names);
  ElementOutcome outcome;
  for (size_t e = 0; e < spread.count; ++e) {
    if (spread.hidden != nullptr && spread.hidden[e])
      continue;
    check_signals_now_and_then(e);
    outcome.values.clear();
    if (!outcome.errors.empty() || !outcome.problem.empty()) {
      outcome.errors.clear();
      outcome.problem.clear();
    }
    element(e, outcome);
    bool failed = !outcome.errors.empty() || !outcome.problem.empty();
    if (failed && !spread.failures_as_nan) {
      if (!outcome.errors.empty())
        raise_rule_error(outcome.errors, spread.index_of(e));
      throw py::value_error(outcome.problem + " (at index " +
                            std::string(py::str(spread.index_of(e))) + ")");
    }
    if (failed) {
      columns.count_failed();
      continue;
    }
    columns.count_done();
    for (size_t r = 0; r < outcome.values.size() && r < names.size(); ++r)
      columns.set(e, r, outcome.values[r]);
  }
  return columns.arrays();
}
