// The Python module: one function per row of the table of commands, so that a
// new command needs no code here.  Each function reads its keywords into the
// same values the command line fills, and checks and runs them through the
// same functions, so the rules, the formulas and the errors are the command
// line's.  Nothing is printed: the result lines are never asked for.
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "chart/computed_chart.h"
#include "commands/calculation.h"
#include "commands/colour_text.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/json_output.h"
#include "commands/mineral_commands.h"
#include "commands/number.h"
#include "python/python_names.h"

namespace py = pybind11;

namespace {

std::string caller(const Command& command) {
  return std::string(command.name) + "()";
}

std::string type_name(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

// A number as Python gives it: a float, an int or anything with __float__,
// but not a bool, which is a flag rather than a quantity.  An int too large
// for a double is as unusable as an infinity.  |function| is "colour()".
double number_value(const std::string& function, const std::string& keyword, py::handle value) {
  if (PyBool_Check(value.ptr()))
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

// Fills the value of quantity |i| from a keyword; None leaves it out.
void read_keyword(const Command& command, size_t i, py::handle value, Given& given) {
  const Quantity& quantity = command.quantities[i];
  std::string keyword = keyword_name(quantity.option);
  if (value.is_none())
    return;
  if (quantity.words.empty()) {
    given[i] = number_value(caller(command), keyword, value);
    return;
  }
  if (!py::isinstance<py::str>(value)) {
    throw py::type_error(caller(command) + ": " + keyword + " must be a str, not " +
                         type_name(value));
  }
  std::string text = py::cast<std::string>(value);
  if (std::optional<std::string> problem = read_value(command, i, text, given, keyword_name))
    throw py::value_error(caller(command) + ": " + *problem);
}

// A keyword's value as |Type|, or TypeError naming what it must be.
template <typename Type>
Type cast_keyword(const Command& command, const std::string& keyword, py::handle value,
                  const char* must_be) {
  // pybind11 would take bytes for a str.
  if (!std::is_same_v<Type, std::string> || py::isinstance<py::str>(value)) {
    try {
      return py::cast<Type>(value);
    } catch (const py::cast_error&) {
    }
  }
  throw py::type_error(caller(command) + ": " + keyword + " must be " + must_be + ", not " +
                       type_name(value));
}

size_t quantity_of_keyword(const Command& command, const std::string& keyword) {
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    if (keyword_name(command.quantities[i].option) == keyword)
      return i;
  }
  throw py::type_error(caller(command) + " got an unexpected keyword argument '" + keyword + "'");
}

// A birefringence that changes with the wavelength, from the keywords
// birefringence_at (pairs of wavelength and birefringence) or material.
std::optional<SectionBirefringence> dispersion_of(
    const std::string& function, const std::optional<std::vector<std::pair<double, double>>>& at,
    const std::optional<std::string>& material) {
  if (at && material)
    throw py::type_error(function + ": give birefringence_at or material, not both");
  if (!at && !material)
    return std::nullopt;
  ReadDispersion read;
  if (material) {
    read = dispersion_of_material(*material);
  } else {
    std::vector<BirefringenceAt> points;
    for (auto [nm, birefringence] : *at)
      points.push_back({nm, birefringence});
    read = dispersion_from_values(points);
  }
  if (!read.birefringence)
    throw py::value_error(function + ": " + read.problem);
  return read.birefringence;
}

// What a command's keywords give: its quantities and, for a dispersible one,
// a birefringence that changes with the wavelength.
struct Keywords {
  Given given;
  std::optional<SectionBirefringence> dispersed;
};

Keywords given_of_keywords(const Command& command, const py::args& args, const py::kwargs& kwargs) {
  if (!args.empty())
    throw py::type_error(caller(command) + " takes keyword arguments only");
  Keywords read{Given(command.quantities.size()), std::nullopt};
  std::optional<std::vector<std::pair<double, double>>> points;
  std::optional<std::string> material;
  for (auto [key, value] : kwargs) {
    std::string keyword = py::cast<std::string>(key);
    if (command.dispersible && keyword == kPointsKeyword) {
      if (!value.is_none())
        points = cast_keyword<std::vector<std::pair<double, double>>>(
            command, keyword, value, "a list of (wavelength, birefringence) pairs");
    } else if (command.dispersible && keyword == kMaterialKeyword) {
      if (!value.is_none())
        material = cast_keyword<std::string>(command, keyword, value, "a str");
    } else {
      read_keyword(command, quantity_of_keyword(command, keyword), value, read.given);
    }
  }
  read.dispersed = dispersion_of(caller(command), points, material);
  std::optional<std::string> problem;
  if (read.dispersed)
    problem = give_dispersed(command, *read.dispersed, read.given, keyword_name);
  if (!problem)
    problem = check_given(command, read.given, keyword_name);
  if (problem)
    throw py::type_error(caller(command) + ": " + *problem);
  return read;
}

// Raises RuleError for the first error the calculation reports; |errors|
// holds every one, as the dialogue prints them all.
[[noreturn]] void raise_rule_error(py::handle rule_error, const std::vector<short>& errors) {
  py::list all;
  for (short Error_Code : errors)
    all.append(py::make_tuple(Error_Code, error_text(Error_Code)));
  py::object error = rule_error(errors[0], error_text(errors[0]), all);
  PyErr_SetObject(rule_error.ptr(), error.ptr());
  throw py::error_already_set();
}

py::object python_value(const ResultValue& value) {
  if (const double* number = std::get_if<double>(&value))
    return py::float_(*number);
  if (const int* whole = std::get_if<int>(&value))
    return py::int_(*whole);
  if (const std::string* text = std::get_if<std::string>(&value))
    return py::str(*text);
  return py::none();
}

py::dict results_dict(const Command& command, const CommandResult& result) {
  py::dict results;
  for (const auto& [name, value] : named_results(command, result))
    results[py::str(std::string(name))] = python_value(value);
  return results;
}

py::dict run_command(const Command& command, py::handle rule_error, const py::args& args,
                     const py::kwargs& kwargs) {
  Keywords read = given_of_keywords(command, args, kwargs);
  CommandResult result =
      calculate(command, read.given, read.dispersed ? &*read.dispersed : nullptr);
  if (!result.errors.empty())
    raise_rule_error(rule_error, result.errors);
  return results_dict(command, result);
}

// "retardation(*, retardation=None, ...)\n--\n\n" first, which Python reads
// as the signature that help() and inspect show.
std::string signature(const Command& command) {
  std::string text = std::string(command.name) + "(*";
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    text += ", " + keyword_name(command.quantities[i].option);
    if (i < command.solvable)
      text += "=None";
  }
  if (command.dispersible)
    text += std::string(", ") + kPointsKeyword + "=None, " + kMaterialKeyword + "=None";
  return text + ")\n--\n\n";
}

std::string docstring(const Command& command) {
  std::string text = signature(command);
  std::string summary(command.summary);
  summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
  text += summary + ".\n\n";
  if (command.solvable > 0) {
    text += "Give all but one of " + solvable_options(command, keyword_name) +
            " (or pass None for it): the one left out is computed.\n\n";
  }
  std::vector<std::pair<std::string, std::string>> keywords;
  for (const Quantity& quantity : command.quantities)
    keywords.emplace_back(keyword_name(quantity.option), quantity.help);
  if (command.dispersible) {
    keywords.emplace_back(kPointsKeyword,
                          "in place of a constant birefringence, (wavelength nm, birefringence) "
                          "pairs through which A + B / lambda^2 + C / lambda^4 is laid");
    keywords.emplace_back(kMaterialKeyword,
                          "in place of a constant birefringence, Epsilon - Omega of 'quartz', "
                          "'calcite' or 'mag'");
  }
  text += "Keywords:\n";
  size_t width = 0;
  for (const auto& [keyword, help] : keywords)
    width = std::max(width, keyword.size());
  for (const auto& [keyword, help] : keywords)
    text += "    " + keyword + std::string(width + 2 - keyword.size(), ' ') + help + "\n";
  text += "\nReturns a dict of every result at full precision:";
  std::vector<std::string_view> names(command.results);
  names.insert(names.end(), command.described.begin(), command.described.end());
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? " '" : ", '") + std::string(names[i]) + "'";
  if (command.dispersible) {
    text += std::string("; with ") + kPointsKeyword + " or " + kMaterialKeyword +
            ", 'birefringence' is its value at 589.3 nm and";
    for (std::string_view name : command.dispersible->added)
      text += " '" + std::string(name) + "'";
    text += " the plate's own colour";
  }
  text +=
      ".\nRaises prismel.RuleError when a value breaks the calculation's rule or the result is "
      "undefined.\n";
  return text;
}

Illuminant illuminant_of(const std::string& function, py::handle value) {
  if (!py::isinstance<py::str>(value))
    throw py::type_error(function + ": illuminant must be a str, not " + type_name(value));
  std::string name = py::cast<std::string>(value);
  std::optional<Illuminant> illuminant = illuminant_from_name(name);
  if (!illuminant)
    throw py::value_error(function + ": illuminant must be " + listed(quoted_illuminant_names()) +
                          ", not '" + name + "'");
  return *illuminant;
}

// True or False, and nothing else: None, 0 or nan are no answer to "parallel
// polars?".
bool flag_value(const std::string& function, const std::string& keyword, py::handle value) {
  if (!PyBool_Check(value.ptr()))
    throw py::type_error(function + ": " + keyword + " must be a bool, not " + type_name(value));
  return value.ptr() == Py_True;
}

py::dict colour(py::handle retardation_value, py::handle illuminant, py::handle parallel) {
  double retardation = number_value("colour()", "retardation", retardation_value);
  if (retardation < 0 || retardation > kLargestRetardation_nm)
    throw py::value_error("colour(): retardation must be " + retardation_range());
  py::dict fields;
  InterferenceColour computed =
      interference_colour(retardation, illuminant_of("colour()", illuminant),
                          flag_value("colour()", "parallel", parallel));
  for (const auto& [name, value] : colour_fields(computed))
    fields[py::str(name)] = python_value(value);
  return fields;
}

py::list find_colour(const std::string& target, py::handle thickness_value, py::handle illuminant,
                     py::handle parallel) {
  const std::string function = "find_colour()";
  std::optional<double> thickness;
  if (!thickness_value.is_none())
    thickness = number_value(function, "thickness", thickness_value);
  if (thickness && !(*thickness > 0))
    throw py::value_error(function + ": thickness must be a finite number above 0");
  std::vector<ColourFields> found =
      found_colours(target, thickness, illuminant_of(function, illuminant),
                    flag_value(function, "parallel", parallel));
  if (found.empty())
    throw py::value_error(function + ": no interference colour is named '" + target + "'");
  py::list results;
  for (const ColourFields& fields : found) {
    py::dict result;
    for (const auto& [name, value] : fields)
      result[py::str(name)] = python_value(value);
    results.append(result);
  }
  return results;
}

py::dict plate_colour(py::handle thickness_value,
                      const std::optional<std::vector<std::pair<double, double>>>& birefringence_at,
                      const std::optional<std::string>& material, py::handle illuminant,
                      py::handle parallel) {
  const std::string function = "plate_colour()";
  std::optional<SectionBirefringence> birefringence =
      dispersion_of(function, birefringence_at, material);
  if (!birefringence)
    throw py::type_error(function + ": give birefringence_at or material");
  double thickness = number_value(function, "thickness", thickness_value);
  if (!(thickness > 0 && thickness <= 100000))
    throw py::value_error(function + ": thickness must be above 0 and at most 100000 microns");
  if (!within_largest_retardation(*birefringence, thickness))
    throw py::value_error(function + ": the plate's retardation passes 2000000 nm");
  DispersedColour colour =
      dispersed_colour(*birefringence, thickness, illuminant_of(function, illuminant),
                       flag_value(function, "parallel", parallel));
  py::dict fields;
  for (const auto& [name, value] : dispersed_fields(colour, thickness))
    fields[py::str(name)] = python_value(value);
  return fields;
}

// A chart is drawn in bounded time, but the largest still takes a while:
// every few hundred stripes Python may handle a signal, so that Ctrl-C
// raises KeyboardInterrupt there instead of after the whole drawing.
SwatchAt interruptible(SwatchAt swatches) {
  return [swatches, calls = 0](double retardation_nm) mutable {
    if (++calls % 256 == 0 && PyErr_CheckSignals() != 0)
      throw py::error_already_set();
    return swatches(retardation_nm);
  };
}

std::string chart_svg(py::handle max_retardation, py::handle max_thickness, py::handle illuminant,
                      py::handle parallel, py::handle birefringence, py::handle thickness,
                      const std::optional<std::vector<std::pair<double, double>>>& birefringence_at,
                      const std::optional<std::string>& material) {
  const std::string function = "chart_svg()";
  ChartOptions options;
  options.max_retardation_nm = number_value(function, "max_retardation", max_retardation);
  options.max_thickness_um = number_value(function, "max_thickness", max_thickness);
  options.illuminant = illuminant_of(function, illuminant);
  options.parallel = flag_value(function, "parallel", parallel);
  std::optional<SectionBirefringence> dispersion =
      dispersion_of(function, birefringence_at, material);
  if (!birefringence.is_none() && dispersion)
    throw py::type_error(function + ": give birefringence or a dispersion, not both");
  if ((!birefringence.is_none() || dispersion) == thickness.is_none())
    throw py::type_error(function + ": a plate needs both a birefringence and thickness");
  if (!birefringence.is_none()) {
    options.plate = ChartPlate{number_value(function, "birefringence", birefringence),
                               number_value(function, "thickness", thickness)};
  }
  if (dispersion) {
    options.plate = ChartPlate{birefringence_at_d(*dispersion),
                               number_value(function, "thickness", thickness), dispersion};
  }
  if (std::optional<std::string> problem = chart_options_problem(options))
    throw py::value_error("chart_svg(): " + *problem);
  return michel_levy_chart(options, interruptible);
}

std::string colour_doc() {
  std::string fields;
  for (std::string_view name : colour_field_names())
    fields += (fields.empty() ? "'" : ", '") + std::string(name) + "'";
  std::vector<std::string> names = quoted_illuminant_names();
  return "colour(retardation, illuminant=" + names[0] +
         ", parallel=False)\n--\n\n"
         "The interference colour of a plate of this retardation (" +
         retardation_range() +
         ") at 45\n"
         "degrees, computed from its spectrum, between crossed polars (or parallel ones), in\n"
         "daylight (illuminant " +
         names[0] + ") or the light of a tungsten-halogen lamp (" + names[1] +
         ").\n\n"
         "Returns a dict: " +
         fields + " (srgb as #rrggbb).\n";
}

constexpr const char* kFindColourDoc =
    "find_colour(target, thickness=None, illuminant='D65', parallel=False)\n--\n\n"
    "The chart read backwards.  For a colour's name ('second-order blue'), a list of the\n"
    "ranges of retardation that carry it: dicts of 'name', 'retardation_from' and\n"
    "'retardation_to' (nanometres).\n"
    "For a colour seen, '#rrggbb', the retardations within the named orders whose colour is\n"
    "nearest to it, best first: the dicts of colour() with 'difference' (CIEDE2000).  With a\n"
    "section's thickness (microns), the birefringences too ('birefringence_from' and\n"
    "'birefringence_to', or 'birefringence').  The results of prismel colour --find --json.\n";

std::string chart_doc() {
  ChartOptions defaults;
  return "chart_svg(*, max_retardation=" + format_number(defaults.max_retardation_nm) +
         ", max_thickness=" + format_number(defaults.max_thickness_um) +
         ", illuminant=" + quoted_illuminant_names()[0] +
         ", parallel=False,\n"
         "          birefringence=None, thickness=None, birefringence_at=None, material=None)\n"
         "--\n\n"
         "The Michel-Levy chart as SVG text: retardation along the bottom up to max_retardation\n"
         "(nanometres, " +
         chart_limits(kChartSmallestRetardation_nm, kChartLargestRetardation_nm) +
         "), thickness up the side up to max_thickness (microns,\n" +
         chart_limits(kChartSmallestThickness_um, kChartLargestThickness_um) +
         "), in the light of illuminant " + listed(quoted_illuminant_names()) +
         ".  With birefringence and\n"
         "thickness (microns), a plate is marked at its retardation; with birefringence_at\n"
         "(pairs of wavelength in nm and birefringence) or material ('quartz', 'calcite', 'mag')\n"
         "in place of birefringence, a dispersed plate is marked at its retardation at 589.3 nm\n"
         "and bands beside the chart show its own colours.\n";
}

constexpr const char* kPlateColourDoc =
    "plate_colour(thickness, *, birefringence_at=None, material=None, illuminant='D65',\n"
    "             parallel=False)\n--\n\n"
    "The colour of a section thickness microns thick whose birefringence changes with the\n"
    "wavelength: laid through birefringence_at, pairs of wavelength (nm) and birefringence\n"
    "(A + B / lambda^2 + C / lambda^4), or Epsilon - Omega of a compensator's material\n"
    "('quartz', 'calcite', 'mag').  Returns the results of prismel colour --thickness ...\n"
    "--json: 'thickness', 'retardation' (at 589.3 nm), 'srgb', 'normal_name',\n"
    "'normal_srgb' (the colour of a constant birefringence of that retardation) and\n"
    "'illuminant'.\n";

// A keyword's value as the command line would have it typed: a word as it is,
// a bool as yes or no, a number in its shortest exact form.
std::string observation_text(const std::string& keyword, py::handle value) {
  if (py::isinstance<py::bool_>(value))
    return value.cast<bool>() ? "yes" : "no";
  if (py::isinstance<py::str>(value))
    return value.cast<std::string>();
  double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    throw py::type_error("identify(): " + keyword + " must be a number or a word, not " +
                         type_name(value));
  }
  if (!std::isfinite(number))
    throw py::value_error("identify(): " + keyword + " must be a finite number");
  return format_number(number);
}

py::object identify_grain(const py::kwargs& kwargs) {
  std::vector<std::string> keys = observation_keys();
  std::map<std::string, std::string> texts;
  std::string table;
  size_t top = 10;
  for (const auto& [name, value] : kwargs) {
    std::string keyword = py::str(name);
    if (keyword == "minerals" && !value.is_none()) {
      table = py::str(value);
    } else if (keyword == "top") {
      long count = value.cast<long>();
      if (count < 1 || count > 1000)
        throw py::value_error("identify(): top must be from 1 to 1000");
      top = static_cast<size_t>(count);
    } else if (std::find(keys.begin(), keys.end(), keyword) == keys.end()) {
      throw py::type_error("identify(): unexpected keyword '" + keyword + "'");
    } else if (!value.is_none()) {
      texts[keyword] = observation_text(keyword, value);
    }
  }
  nlohmann::ordered_json result;
  if (std::optional<std::string> problem = identify_result(texts, table, top, result))
    throw py::value_error("identify(): " + *problem);
  return py::module_::import("json").attr("loads")(json_line(result));
}

constexpr const char* kIdentifyDoc =
    "identify(*, optic=None, sign=None, two_v=None, birefringence=None, retardation=None,\n"
    "         colour=None, thickness=None, n=None, relief=None, mount_n=None, pleochroic=None,\n"
    "         elongation=None, extinction=None, top=10, minerals=None, ...)\n--\n\n"
    "The minerals that best fit what is seen of a grain, as `prismel identify --json` gives\n"
    "them: a dict with 'command', 'inputs' and 'results' {'candidates': [{'name', 'score',\n"
    "'fits'}, ...]}.  Each keyword is the command's option with underscores (--2v is two_v,\n"
    "--2v-tolerance two_v_tolerance); pleochroic may be True or False; minerals names a\n"
    "laboratory's own table.\n";

// RuleError is a ValueError, so a caller that only checks for bad values
// catches it too.
py::object define_rule_error(py::module_& module) {
  py::dict scope;
  scope["__builtins__"] = py::module_::import("builtins");
  scope["__name__"] = "prismel";
  py::exec(R"(
class RuleError(ValueError):
    """A value breaks a calculation's rule, or its result is undefined.

    number is the error's number and message the dialogue's text for it;
    errors lists every (number, message) the calculation reported.
    """

    def __init__(self, number, message, errors=None):
        super().__init__(number, message)
        self.number = number
        self.message = message
        self.errors = list(errors) if errors is not None else [(number, message)]

    def __str__(self):
        return f"error {self.number}: {self.message}"
)",
           scope);
  module.attr("RuleError") = scope["RuleError"];
  return scope["RuleError"];
}

// What is simplest in Python itself: each command takes numpy arrays and
// lists, broadcast as numpy broadcasts them, and returns arrays; `color` is
// `colour`; `chart` returns a Chart, which Jupyter shows as SVG.
void define_python_side(py::module_& module) {
  py::dict scope;
  scope["__builtins__"] = py::module_::import("builtins");
  scope["__name__"] = "prismel";
  scope["_module"] = module;
  // A keyword whose one value is itself a list, never broadcast.
  scope["_whole_keywords"] = py::make_tuple(kPointsKeyword);
  py::exec(R"(
import functools

def _is_array(value):
    if isinstance(value, (str, bytes)) or value is None:
        return False
    if isinstance(value, (list, tuple)) or hasattr(value, "__array__"):
        import numpy
        return numpy.ndim(value) > 0
    return False

def _column(numpy, values):
    if all(type(value) is int for value in values):
        return numpy.array(values, dtype=numpy.int64)
    if all(value is None or type(value) in (int, float) for value in values):
        return numpy.array([numpy.nan if value is None else value for value in values],
                           dtype=numpy.float64)
    return numpy.array(values, dtype=object)

def _broadcasting(function):
    @functools.wraps(function)
    def call(*args, **keywords):
        arrays = [key for key, value in keywords.items()
                  if key not in _whole_keywords and _is_array(value)]
        if not arrays:
            return function(*args, **keywords)
        import numpy
        spread = numpy.broadcast_arrays(*[numpy.asarray(keywords[key]) for key in arrays])
        shape = spread[0].shape
        rows = []
        for index in numpy.ndindex(shape):
            one = dict(keywords)
            for key, values in zip(arrays, spread):
                one[key] = values[index].item()
            try:
                rows.append(function(*args, **one))
            except Exception as error:
                error.add_note(f"at index {index} of the arrays")
                raise
        if not rows:
            return {}
        return {key: _column(numpy, [row[key] for row in rows]).reshape(shape)
                for key in rows[0]}
    return call

class Chart:
    """A Michel-Levy chart: Jupyter shows it; svg is its SVG text, and save(path)
    writes it to a file."""

    def __init__(self, svg):
        self.svg = svg

    def _repr_svg_(self):
        return self.svg

    def __str__(self):
        return self.svg

    def save(self, path):
        with open(path, "w", encoding="utf-8") as file:
            file.write(self.svg)

def chart(**keywords):
    """The Michel-Levy chart as a Chart, from the keywords of chart_svg()."""
    return Chart(_module.chart_svg(**keywords))
)",
           scope);
  py::object broadcasting = scope["_broadcasting"];
  for (const Command& command : command_table()) {
    std::string name(command.name);
    module.attr(name.c_str()) = broadcasting(module.attr(name.c_str()));
  }
  module.attr("color") = module.attr("colour");
  module.attr("Chart") = scope["Chart"];
  module.attr("chart") = scope["chart"];
  scope["Chart"].attr("__module__") = "prismel";
  scope["chart"].attr("__module__") = "prismel";
}

}  // namespace

PYBIND11_MODULE(prismel, module) {
  module.doc() =
      "Prismel's calculations of the optics of crystals, one function per command of the "
      "command line,\nwith the same keywords (hyphens as underscores), rules, formulas and "
      "errors.";
  py::options options;
  options.disable_function_signatures();
  py::object rule_error = define_rule_error(module);
  for (const Command& command : command_table()) {
    const Command* row = &command;
    py::handle error_class = rule_error;
    module.def(
        std::string(command.name).c_str(),
        [row, error_class](const py::args& args, const py::kwargs& kwargs) {
          return run_command(*row, error_class, args, kwargs);
        },
        docstring(command).c_str());
  }
  module.def("identify", &identify_grain, kIdentifyDoc);
  const std::string default_light = illuminant_name(illuminant_names()[0].illuminant);
  const ChartOptions defaults;
  module.def("colour", &colour, colour_doc().c_str(), py::arg("retardation"),
             py::arg("illuminant") = default_light, py::arg("parallel") = false);
  module.def("chart_svg", &chart_svg, chart_doc().c_str(), py::kw_only(),
             py::arg("max_retardation") = defaults.max_retardation_nm,
             py::arg("max_thickness") = defaults.max_thickness_um,
             py::arg("illuminant") = default_light, py::arg("parallel") = false,
             py::arg("birefringence") = py::none(), py::arg("thickness") = py::none(),
             py::arg("birefringence_at") = py::none(), py::arg("material") = py::none());
  module.def("find_colour", &find_colour, kFindColourDoc, py::arg("target"),
             py::arg("thickness") = py::none(), py::arg("illuminant") = default_light,
             py::arg("parallel") = false);
  module.def("plate_colour", &plate_colour, kPlateColourDoc, py::arg("thickness"), py::kw_only(),
             py::arg("birefringence_at") = py::none(), py::arg("material") = py::none(),
             py::arg("illuminant") = default_light, py::arg("parallel") = false);
  module.attr("__version__") = PRISMEL_VERSION;
  define_python_side(module);
}
