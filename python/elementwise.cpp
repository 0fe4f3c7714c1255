#include "python/elementwise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "commands/json_output.h"

py::tuple Spread::index_of(size_t e) const {
  py::tuple place(shape.size());
  for (size_t d = shape.size(); d-- > 0;) {
    size_t extent = static_cast<size_t>(shape[d]);
    place[d] = py::int_(e % extent);
    e /= extent;
  }
  return place;
}

void check_signals_now_and_then(size_t e) {
  if (e % 4096 == 4095 && PyErr_CheckSignals() != 0)
    throw py::error_already_set();
}

Columns::Columns(size_t count, const std::vector<ResultName>& names) : count_(count) {
  for (const ResultName& name : names) {
    Column column;
    column.name = name.name;
    column.any_text = name.text;
    column.numbers.assign(count, std::numeric_limits<double>::quiet_NaN());
    column.wholes.assign(count, 0);
    column.given.assign(count, 0);
    columns_.push_back(std::move(column));
  }
}

void Columns::set(size_t e, size_t position, const ResultValue& value) {
  Column& column = columns_[position];
  if (const double* number = std::get_if<double>(&value)) {
    column.numbers[e] = *number;
    column.any_number = true;
  } else if (const int* whole = std::get_if<int>(&value)) {
    column.numbers[e] = *whole;
    column.wholes[e] = *whole;
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    if (column.texts.empty())
      column.texts.resize(count_);
    column.texts[e] = *text;
    column.any_text = true;
  } else if (const Triple* three = std::get_if<Triple>(&value)) {
    if (column.triples.empty())
      column.triples.assign(3 * count_, std::numeric_limits<double>::quiet_NaN());
    std::copy(three->begin(), three->end(), column.triples.begin() + 3 * e);
  } else {
    return;
  }
  column.given[e] = 1;
  ++column.given_count;
}

namespace {

template <typename Number>
py::array_t<Number> numpy_array(const std::vector<Number>& values) {
  py::array_t<Number> array(static_cast<py::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

}  // namespace

py::dict Columns::arrays() const {
  py::dict arrays;
  py::object object_array = py::module_::import("numpy").attr("empty");
  for (const Column& column : columns_) {
    py::str key(column.name);
    size_t given = column.given_count;
    // Whole numbers stay whole unless one is missing, which only nan marks.
    bool wholes = given > 0 && given == done_ && failed_ == 0 && !column.any_number;
    if (!column.triples.empty()) {
      py::array_t<double> triples({static_cast<py::ssize_t>(count_), py::ssize_t{3}});
      std::copy(column.triples.begin(), column.triples.end(), triples.mutable_data());
      arrays[key] = triples;
    } else if (column.any_text) {
      // A name repeats from one element to the next: each is made once.
      std::map<std::string, py::str> made;
      py::array texts = object_array(count_, py::arg("dtype") = "object");
      auto cells = texts.mutable_unchecked<py::object, 1>();
      for (size_t e = 0; e < count_; ++e) {
        py::object cell = py::none();
        if (!column.texts.empty() && column.texts[e]) {
          auto found = made.try_emplace(*column.texts[e], *column.texts[e]).first;
          cell = found->second;
        } else if (column.given[e] != 0) {
          cell = py::float_(column.numbers[e]);
        }
        cells(static_cast<py::ssize_t>(e)) = cell;
      }
      arrays[key] = texts;
    } else if (wholes) {
      arrays[key] = numpy_array(column.wholes);
    } else {
      arrays[key] = numpy_array(column.numbers);
    }
  }
  return arrays;
}

void raise_rule_error(const std::vector<short>& errors, py::object index) {
  py::object rule_error = py::module_::import("prismel._errors").attr("RuleError");
  py::list all;
  for (short Error_Code : errors)
    all.append(py::make_tuple(Error_Code, error_text(Error_Code)));
  py::object error = rule_error(errors[0], error_text(errors[0]), all, index);
  PyErr_SetObject(rule_error.ptr(), error.ptr());
  throw py::error_already_set();
}
