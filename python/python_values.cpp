#include "python/python_values.h"

#include <pybind11/stl.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "commands/colour_text.h"
#include "commands/commands.h"

std::string type_name(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

namespace {

// A bool, Python's or numpy's (whose scalar has __float__ and __index__).
bool is_flag(py::handle value) {
  if (PyBool_Check(value.ptr()))
    return true;
  py::handle type = py::type::handle_of(value);
  return py::hasattr(type, "__module__") &&
         py::str(type.attr("__module__")).equal(py::str("numpy")) &&
         (py::str(type.attr("__name__")).equal(py::str("bool_")) ||
          py::str(type.attr("__name__")).equal(py::str("bool")));
}

}  // namespace

double number_value(const std::string& function, const std::string& keyword, py::handle value) {
  if (is_flag(value))
    throw py::type_error(function + ": " + keyword + " must be a number, not bool");
  double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) {
    if (PyErr_ExceptionMatches(PyExc_OverflowError)) {
      PyErr_Clear();
      throw py::value_error(function + ": " + keyword +
                            " must be a finite number, and this one is too large for a float");
    }
    if (!PyErr_ExceptionMatches(PyExc_TypeError))
      throw py::error_already_set();
    PyErr_Clear();
    throw py::type_error(function + ": " + keyword + " must be a number, not " + type_name(value));
  }
  if (!std::isfinite(number)) {
    throw py::value_error(function + ": " + keyword + " must be a finite number, not " +
                          std::string(py::str(py::repr(value))));
  }
  return number;
}

long long whole_value(const std::string& function, const std::string& keyword, py::handle value,
                      long long least, long long most) {
  std::string range =
      " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  if (is_flag(value) || !PyIndex_Check(value.ptr()))
    throw py::type_error(function + ": " + keyword + range + ", not " + type_name(value));
  py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
  if (!whole)
    throw py::error_already_set();
  int overflow = 0;
  long long number = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  if (number == -1 && PyErr_Occurred())
    throw py::error_already_set();
  if (overflow != 0 || number < least || number > most)
    throw py::value_error(function + ": " + keyword + range + ", not " +
                          std::string(py::str(whole)));
  return number;
}

bool flag_value(const std::string& function, const std::string& keyword, py::handle value) {
  if (!PyBool_Check(value.ptr()))
    throw py::type_error(function + ": " + keyword + " must be a bool, not " + type_name(value));
  return value.ptr() == Py_True;
}

std::string text_value(const std::string& function, const std::string& keyword, py::handle value) {
  if (!py::isinstance<py::str>(value))
    throw py::type_error(function + ": " + keyword + " must be a str, not " + type_name(value));
  return py::cast<std::string>(value);
}

std::string path_value(const std::string& function, const std::string& keyword, py::handle value) {
  py::object path = py::reinterpret_borrow<py::object>(value);
  if (!py::isinstance<py::str>(value)) {
    if (!py::hasattr(value, "__fspath__"))
      throw py::type_error(function + ": " + keyword + " must be a file's name (a str or a path)" +
                           ", not " + type_name(value));
    path = value.attr("__fspath__")();
  }
  std::string name = text_value(function, keyword, path);
  if (name.find('\0') != std::string::npos)
    throw py::value_error(function + ": " + keyword +
                          " holds a NUL byte, which no file's name has");
  return name;
}

Illuminant illuminant_value(const std::string& function, py::handle value) {
  std::string name = text_value(function, "illuminant", value);
  std::optional<Illuminant> illuminant = illuminant_from_name(name);
  if (!illuminant)
    throw py::value_error(function + ": illuminant must be " + listed(quoted_illuminant_names()) +
                          ", not '" + name + "'");
  return *illuminant;
}

std::vector<std::pair<double, double>> pairs_value(const std::string& function,
                                                   const std::string& keyword, py::handle value) {
  try {
    return py::cast<std::vector<std::pair<double, double>>>(value);
  } catch (const py::cast_error&) {
  }
  throw py::type_error(function + ": " + keyword +
                       " must be a list of (wavelength, birefringence) pairs, not " +
                       type_name(value));
}

py::object python_value(const ResultValue& value) {
  if (const double* number = std::get_if<double>(&value))
    return py::float_(*number);
  if (const int* whole = std::get_if<int>(&value))
    return py::int_(*whole);
  if (const std::string* text = std::get_if<std::string>(&value))
    return py::str(*text);
  if (const Triple* three = std::get_if<Triple>(&value)) {
    py::list list;
    for (double number : *three)
      list.append(py::float_(number));
    return list;
  }
  return py::none();
}
