# Every command's function gives exactly the results of the command line's
# --json for the same inputs: the same keys, the same numbers to the last bit,
# the same texts and the same nulls.
import math

import pytest

import prismel
from conftest import keywords_of

# (command, options as the command line names them), one row for each
# quantity a command can compute, and the results that are null.
CASES = [
    ("indices", {"beta": 1.6, "gamma": 1.7, "2vx": 80}),
    ("indices", {"alpha": 1.5, "gamma": 1.7, "2vx": 80}),
    ("indices", {"alpha": 1.5, "beta": 1.6, "2vx": 80}),
    ("indices", {"alpha": 1.5, "beta": 1.6, "gamma": 1.7}),
    ("compensator", {"type": "berek", "material": "quartz", "thickness": 1.5, "lambda": 550,
                     "tilt": 20}),
    ("compensator", {"type": "ehringhaus", "material": "mag", "thickness": 1.2, "lambda": 589,
                     "tilt": 35}),
    ("compensator", {"type": "ehringhaus", "material": "calcite", "thickness": 0.5,
                     "lambda": 650, "tilt": 10}),
    ("retardation", {"birefringence": 0.009, "thickness": 30}),
    ("retardation", {"retardation": 550, "thickness": 30}),
    ("retardation", {"retardation": 550, "birefringence": 0.018}),
    ("snell", {"nt": 1.5, "theta-i": 25, "theta-t": 40}),
    ("snell", {"ni": 1.5, "theta-i": 40, "theta-t": 25}),
    ("snell", {"ni": 1.2, "nt": 1.5, "theta-t": 30}),
    ("snell", {"ni": 1.5, "nt": 1.0003, "theta-i": 30}),
    ("brewster", {"ni": 1.0003, "nt": 1.54}),
    ("fresnel", {"ni": 1.0003, "nt": 1.54, "theta-i": 45, "alpha": 30}),
    ("cauchy", {"c1": 1.5, "c2": 0.004, "c3": 0.0001, "lambda": 0.589}),
    ("gunter", {"b0": 0.7, "b1": 1.7e-05, "b2": 7.6, "b3": -7100, "lambda": 589}),
    ("sellmeier", {"a0": 0.75, "a1": -3000, "lambda": 589}),
    ("uniaxial", {"epsilon-prime": 1.6, "omega": 1.65, "theta": 30}),
    ("uniaxial", {"epsilon": 1.55, "omega": 1.65, "theta": 30}),
    ("uniaxial", {"epsilon": 1.55, "epsilon-prime": 1.6, "theta": 30}),
    ("uniaxial", {"epsilon": 1.55, "epsilon-prime": 1.6, "omega": 1.65}),
    ("section", {"alpha": 1.5, "beta": 1.6, "gamma": 1.7, "theta-x": 60, "theta-y": 60,
                 "theta-z": 45}),
    ("section", {"beta": 1.6, "gamma": 1.7, "n": 1.62, "theta-x": 60, "theta-y": 60,
                 "theta-z": 45}),
    ("kamb", {"na": 0.85, "beta": 1.6, "sr": 30}),
    ("kamb", {"na": 0.3, "beta": 1.6, "sr": 40}),
    ("angle", {"phi1": -30, "rho1": 20, "phi2": 40, "rho2": 50}),
    ("liquid", {"n-oil": 1.54, "t-bot": 25, "dndt-bot": 0.0004, "t-room": 21}),
]


def case_id(case):
    command, options = case
    return command + ":" + ",".join(options)


@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_results_equal_the_command_lines_json(case, command_line):
    command, options = case
    status, [line] = command_line(command, options)
    assert status == 0, line
    results = getattr(prismel, command)(**keywords_of(options))
    assert results == line["results"]
    # Equal floats could still differ in sign of zero; the bits must match.
    for key, value in results.items():
        if isinstance(value, float):
            assert math.copysign(1, value) == math.copysign(1, line["results"][key])


def test_the_table_covers_every_command():
    # Every function but the colours', the minerals' and the microscope's is a
    # command of the table, so a new command shows here until it has a row.
    functions = {name for name, value in vars(prismel).items()
                 if callable(value) and not isinstance(value, type)}
    assert functions - {"colour", "color", "find_colour", "plate_colour", "chart_svg", "chart",
                        "identify", "mineral", "minerals", "scope", "scope_figure"} == {
                            command for command, _ in CASES}


def test_a_result_without_a_value_is_none():
    # Light passing to a higher index has no critical angle.
    assert prismel.snell(ni=1.2, nt=1.5, theta_t=30)["critical_angle"] is None


def test_the_left_out_quantity_may_be_passed_as_none():
    assert prismel.retardation(retardation=None, birefringence=0.009, thickness=30) == \
        prismel.retardation(birefringence=0.009, thickness=30)


def test_ints_and_objects_with_float_give_the_same_as_floats():
    class Microns:
        def __float__(self):
            return 30.0

    expected = prismel.retardation(birefringence=0.009, thickness=30.0)
    assert prismel.retardation(birefringence=0.009, thickness=30) == expected
    assert prismel.retardation(birefringence=0.009, thickness=Microns()) == expected
