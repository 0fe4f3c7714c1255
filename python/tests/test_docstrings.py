# help(prismel.COMMAND) tells what a function takes, in which units, and what
# it returns; inspect reads the same signature.
import inspect

import pytest

import prismel

COMMANDS = ["indices", "compensator", "retardation", "snell", "brewster", "fresnel", "cauchy",
            "gunter", "sellmeier", "uniaxial", "section", "kamb", "angle", "liquid"]


@pytest.mark.parametrize("command, units", [
    ("retardation", ["nanometres", "microns", "(no unit)"]),
    ("compensator", ["millimetres", "nanometres", "degrees", "berek or ehringhaus"]),
    ("gunter", ["per nanometre", "square nanometres"]),
    ("cauchy", ["square microns", "microns to the fourth"]),
    ("liquid", ["degrees Celsius"]),
])
def test_the_docstring_names_the_units(command, units):
    doc = getattr(prismel, command).__doc__
    for unit in units:
        assert unit in doc


@pytest.mark.parametrize("command", COMMANDS)
def test_the_signature_lists_every_keyword_and_the_docstring_each_one(command):
    function = getattr(prismel, command)
    parameters = inspect.signature(function).parameters.values()
    assert all(p.kind is inspect.Parameter.KEYWORD_ONLY for p in parameters)
    for parameter in parameters:
        assert "\n    " + parameter.name + " " in function.__doc__


def test_the_solvable_keywords_default_to_none_and_the_others_are_required():
    parameters = inspect.signature(prismel.indices).parameters
    assert [p.default for p in parameters.values()] == [None] * 4 + ["raise"]
    assert list(parameters) == ["alpha", "beta", "gamma", "two_vx", "errors"]
    parameters = inspect.signature(prismel.compensator).parameters
    assert list(parameters) == ["type", "material", "thickness", "lambda_", "tilt", "errors"]
    assert all(p.default is inspect.Parameter.empty for p in parameters.values()
               if p.name != "errors")
    assert "Give all but one of alpha, beta, gamma or two_vx" in prismel.indices.__doc__
    assert "'two_vx', 'two_vz'" in prismel.indices.__doc__


def test_every_function_has_a_signature_and_a_docstring():
    functions = {name: value for name, value in vars(prismel).items()
                 if callable(value) and not name.startswith("_")}
    assert {"identify", "mineral", "minerals", "colour", "chart", "snell"} <= set(functions)
    for name, function in functions.items():
        parameters = inspect.signature(function).parameters
        assert function.__doc__, name
        if name not in ("Chart", "RuleError"):
            assert function.__module__ == "prismel", name
    assert "two_v_tolerance" in inspect.signature(prismel.identify).parameters
    for scope in (prismel.scope, prismel.scope_figure):
        parameters = inspect.signature(scope).parameters
        assert {"mineral", "section", "conoscopic", "at", "size"} <= set(parameters)
        assert parameters["polars"].default == "crossed"
    assert list(inspect.signature(prismel.colour).parameters) == \
        ["retardation", "illuminant", "parallel", "errors"]
    assert inspect.signature(prismel.chart).parameters["max_retardation"].default == \
        inspect.signature(prismel.chart_svg).parameters["max_retardation"].default
    del parameters
