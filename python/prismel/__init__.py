"""Prismel's calculations of the optics of crystals, one function per command
of the command line, with the same keywords (hyphens as underscores), rules,
formulas and errors; numbers may be numpy arrays, broadcast as numpy
broadcasts them."""
from prismel import _core
from prismel._chart import Chart
from prismel._errors import RuleError
from prismel._functions import (chart, chart_svg, colour, command_functions, find_colour,
                                identify_function, mineral, minerals, plate_colour,
                                scope_functions)

__version__: str = _core.__version__

globals().update(command_functions())
identify = identify_function()
scope, scope_figure = scope_functions()
color = colour
RuleError.__module__ = Chart.__module__ = "prismel"

__all__ = sorted(["Chart", "RuleError", "chart", "chart_svg", "color", "colour", "find_colour",
                  "identify", "mineral", "minerals", "plate_colour", "scope", "scope_figure",
                  *command_functions()])

del command_functions, identify_function, scope_functions
