"""The package's functions: one per command of the table (made from the
compiled core's list of commands, so that a new command needs no code here),
and the colours', the chart's and the minerals' functions, each with a real
signature, taking numpy arrays for its numbers where a result is computed
for each."""
from __future__ import annotations

import ast
import inspect
import typing
from typing import Any, Callable, Dict, List, Optional, Tuple, Union

from prismel import _core
from prismel._arrays import compute, each_element, failures_as_nan, is_array
from prismel._chart import Chart

ARRAYS_DOC = """
Every number may also be a list or a numpy array: the arrays are broadcast as
numpy broadcasts them, each result is an array of their shape (nan where a
result does not exist) and a masked array gives masked results.  An element
that breaks a rule raises RuleError (its index says which) unless
errors='nan', which gives nan (or None for a text) in its place.
"""

KEYWORD = inspect.Parameter.KEYWORD_ONLY


_Keywords = typing.Sequence[Tuple[str, bool, bool]]
_Pairs = Optional[typing.Sequence[Tuple[float, float]]]


def _command_function(name: str, keywords: _Keywords) -> Callable[..., Dict[str, Any]]:
    core = getattr(_core, name)
    numeric = {keyword for keyword, _, is_number in keywords if is_number}

    def function(*args: Any, errors: str = "raise", **given: Any) -> Dict[str, Any]:
        nan = failures_as_nan(name + "()", errors)
        arrays = {key: value for key, value in given.items() if key in numeric and is_array(value)}
        if args or (not arrays and not nan):
            result: Dict[str, Any] = core(*args, **given)
            return result
        if not arrays:
            arrays = {key: value for key, value in given.items()
                      if key in numeric and value is not None}
        others = {key: value for key, value in given.items() if key not in arrays}
        return compute(name + "()", arrays, lambda flat, shape, hidden: _core.run_many(
            name, others, flat, shape, hidden, nan))

    parameters = [inspect.Parameter(keyword, KEYWORD,
                                    default=None if optional else inspect.Parameter.empty)
                  for keyword, optional, _ in keywords]
    parameters.append(inspect.Parameter("errors", KEYWORD, default="raise"))
    function.__signature__ = inspect.Signature(parameters)  # type: ignore[attr-defined]
    function.__name__ = function.__qualname__ = name
    function.__module__ = "prismel"
    function.__doc__ = core.__doc__ + ARRAYS_DOC
    return function


def command_functions() -> Dict[str, Callable[..., Dict[str, Any]]]:
    """A function for each command of the table, by its name."""
    return {name: _command_function(name, keywords) for name, keywords in _core.commands()}


def colour(retardation: Any, illuminant: str = _core.DEFAULT_ILLUMINANT, parallel: bool = False,
           *, errors: str = "raise") -> Dict[str, Any]:
    nan = failures_as_nan("colour()", errors)
    if not is_array(retardation) and not nan:
        result: Dict[str, Any] = _core.colour(retardation, illuminant, parallel)
        return result
    return compute("colour()", {"retardation": retardation},
                   lambda flat, shape, hidden: _core.colour_many(
                       flat["retardation"], shape, hidden, nan, illuminant, parallel))


def plate_colour(thickness: Any, *, birefringence_at: _Pairs = None,
                 material: Optional[str] = None, illuminant: str = _core.DEFAULT_ILLUMINANT,
                 parallel: bool = False, errors: str = "raise") -> Dict[str, Any]:
    nan = failures_as_nan("plate_colour()", errors)
    if not is_array(thickness) and not nan:
        result: Dict[str, Any] = _core.plate_colour(thickness, birefringence_at, material,
                                                    illuminant, parallel)
        return result
    return compute("plate_colour()", {"thickness": thickness},
                   lambda flat, shape, hidden: _core.plate_colour_many(
                       flat["thickness"], shape, hidden, nan, birefringence_at, material,
                       illuminant, parallel))


def find_colour(target: str, thickness: Optional[Any] = None,
                illuminant: str = _core.DEFAULT_ILLUMINANT, parallel: bool = False, *,
                errors: str = "raise") -> Any:
    nan = failures_as_nan("find_colour()", errors)
    if is_array(thickness):
        return each_element("find_colour()", {"thickness": thickness}, nan,
                            lambda one: _core.find_colour(target, one["thickness"], illuminant,
                                                          parallel))
    found: List[Dict[str, Any]] = _core.find_colour(target, thickness, illuminant, parallel)
    return found


def chart_svg(*, max_retardation: float = _core.CHART_MAX_RETARDATION,
              max_thickness: float = _core.CHART_MAX_THICKNESS,
              illuminant: str = _core.DEFAULT_ILLUMINANT, parallel: bool = False,
              birefringence: Optional[float] = None, thickness: Optional[float] = None,
              birefringence_at: _Pairs = None,
              material: Optional[str] = None) -> str:
    svg: str = _core.chart_svg(max_retardation, max_thickness, illuminant, parallel,
                               birefringence, thickness, birefringence_at, material)
    return svg


def chart(*, max_retardation: float = _core.CHART_MAX_RETARDATION,
          max_thickness: float = _core.CHART_MAX_THICKNESS,
          illuminant: str = _core.DEFAULT_ILLUMINANT, parallel: bool = False,
          birefringence: Optional[float] = None, thickness: Optional[float] = None,
          birefringence_at: _Pairs = None,
          material: Optional[str] = None) -> Chart:
    """The Michel-Levy chart as a Chart, from the keywords of chart_svg()."""
    return Chart(chart_svg(max_retardation=max_retardation, max_thickness=max_thickness,
                           illuminant=illuminant, parallel=parallel, birefringence=birefringence,
                           thickness=thickness, birefringence_at=birefringence_at,
                           material=material))


def identify_function() -> Callable[..., Any]:
    """identify(), whose keywords are those of the compiled core's list of
    what may be seen of a grain."""
    observations = _core.observation_keywords()
    numeric = {key for key, is_number in observations if is_number}

    def identify(*args: Any, errors: str = "raise", **given: Any) -> Any:
        if args:
            raise TypeError("identify() takes keyword arguments only")
        nan = failures_as_nan("identify()", errors)
        arrays = {key: value for key, value in given.items() if key in numeric and is_array(value)}
        if not arrays:
            result: Dict[str, Any] = _core.identify(**given)
            return result
        return each_element("identify()", arrays, nan,
                            lambda one: _core.identify(**{**given, **one}))

    parameters = [inspect.Parameter(key, KEYWORD, default=None) for key, _ in observations]
    parameters += [inspect.Parameter("top", KEYWORD, default=10),
                   inspect.Parameter("minerals", KEYWORD, default=None),
                   inspect.Parameter("errors", KEYWORD, default="raise")]
    identify.__signature__ = inspect.Signature(parameters)  # type: ignore[attr-defined]
    identify.__qualname__ = "identify"
    identify.__module__ = "prismel"
    identify.__doc__ = _core.identify.__doc__
    return identify


Path = Union[str, Any]


def mineral(name: str, *, minerals: Optional[Path] = None) -> Dict[str, Any]:
    row: Dict[str, Any] = _core.mineral(name, minerals)
    return row


def minerals(*, optic: Optional[str] = None, sign: Optional[str] = None,
             minerals: Optional[Path] = None) -> List[Dict[str, Any]]:
    rows: List[Dict[str, Any]] = _core.minerals(optic, sign, minerals)
    return rows


def _scope_signature() -> inspect.Signature:
    """The keywords of scope() and scope_figure(), as the compiled core lists
    them with their defaults."""
    return inspect.Signature([inspect.Parameter(name, KEYWORD, default=ast.literal_eval(default))
                              for name, default in _core.scope_keywords()])


def scope_functions() -> Tuple[Callable[..., Dict[str, Any]], Callable[..., Any]]:
    """scope() and scope_figure(), whose keywords are those of the compiled
    core's list, with their defaults."""
    def scope(*args: Any, **keywords: Any) -> Dict[str, Any]:
        if args:
            raise TypeError("scope() takes keyword arguments only")
        results: Dict[str, Any] = _core.scope(**keywords)
        return results

    def scope_figure(*args: Any, **keywords: Any) -> Any:
        if args:
            raise TypeError("scope_figure() takes keyword arguments only")
        from prismel._figure import figure_of
        return figure_of(_core.scope_figure(**keywords))

    for function in (scope, scope_figure):
        function.__signature__ = _scope_signature()  # type: ignore[attr-defined]
        function.__qualname__ = function.__name__
        function.__module__ = "prismel"
        function.__doc__ = getattr(_core, function.__name__).__doc__
    return scope, scope_figure


for _function in (colour, plate_colour, find_colour, chart_svg, mineral, minerals):
    _function.__doc__ = getattr(_core, _function.__name__).__doc__
    _function.__module__ = "prismel"
for _function in (colour, plate_colour):
    _function.__doc__ = (_function.__doc__ or "") + ARRAYS_DOC
chart.__module__ = "prismel"
