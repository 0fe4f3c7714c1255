// Reading the values a Python caller passes, with Python's errors: TypeError
// for a value of the wrong type, ValueError for one out of range, each naming
// the function and the keyword ("identify(): top must be an int, not float").
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "commands/result_value.h"
#include "optics/interference_colour.h"

namespace py = pybind11;

// The name of |value|'s type, "float".
std::string type_name(py::handle value);

// A number as Python gives it: a float, an int or anything with __float__,
// but not a bool, which is a flag rather than a quantity.  An int too large
// for a double is as unusable as an infinity.  |function| is "colour()".
double number_value(const std::string& function, const std::string& keyword, py::handle value);

// A whole number from |least| to |most|: an int or anything with __index__
// (a numpy integer), but not a bool or a float.
long long whole_value(const std::string& function, const std::string& keyword, py::handle value,
                      long long least, long long most);

// True or False, and nothing else: None, 0 or nan are no answer to "parallel
// polars?".
bool flag_value(const std::string& function, const std::string& keyword, py::handle value);

// A str, and not bytes, which pybind11 would take for one.
std::string text_value(const std::string& function, const std::string& keyword, py::handle value);

// A file's name: a str or an os.PathLike, without the NUL byte that would
// end it early at the operating system.
std::string path_value(const std::string& function, const std::string& keyword, py::handle value);

// "D65" or "A", in any letter case.
Illuminant illuminant_value(const std::string& function, py::handle value);

// (wavelength, birefringence) pairs.
std::vector<std::pair<double, double>> pairs_value(const std::string& function,
                                                   const std::string& keyword, py::handle value);

// A result as Python holds it: float, int, str or None.
py::object python_value(const ResultValue& value);
