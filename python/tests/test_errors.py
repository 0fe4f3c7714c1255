# Errors in Python's way: a broken rule or an undefined result raises
# RuleError with the command line's number and the dialogue's text; a wrong,
# missing or extra argument raises TypeError; a number that is not finite
# raises ValueError.  No call prints anything.
import decimal
import math

import pytest

import prismel
from conftest import keywords_of

# (command, options as the command line names them): each breaks a rule or
# has an undefined result.
BROKEN = [
    ("indices", {"alpha": 1.7, "beta": 1.6, "2vx": 80}),
    ("indices", {"alpha": 1.5, "beta": 1.6, "2vx": 179.9999999}),
    ("compensator", {"type": "berek", "material": "quartz", "thickness": 6, "lambda": 550,
                     "tilt": 20}),
    ("retardation", {"birefringence": 3, "thickness": 30}),
    ("snell", {"nt": 1.5, "theta-i": 0, "theta-t": 20}),
    ("snell", {"ni": 1.5, "nt": 1.2, "theta-i": 70}),
    ("brewster", {"ni": 1.6, "nt": 1.5}),
    ("fresnel", {"ni": 9.19296176071217e-06, "nt": 108788, "theta-i": 90, "alpha": 0}),
    ("cauchy", {"c1": 1.5, "c2": 0.004, "c3": 0, "lambda": 2}),
    ("gunter", {"b0": 0, "b1": 0, "b2": 0, "b3": 0, "lambda": 589}),
    ("uniaxial", {"epsilon": 1.55, "epsilon-prime": 1.6, "theta": 95}),
    ("section", {"alpha": 1.5, "beta": 1.6, "gamma": 1.7, "theta-x": 10, "theta-y": 10,
                 "theta-z": 10}),
    ("kamb", {"na": 0.95, "beta": 1.6, "sr": 30}),
    ("angle", {"phi1": 400, "rho1": 20, "phi2": 40, "rho2": 50}),
    ("liquid", {"n-oil": 1.54, "t-bot": 25, "dndt-bot": 0.5, "t-room": 21}),
    # An index no medium has, or one the typed values leave undetermined.
    ("snell", {"nt": 1.5, "theta-i": 30, "theta-t": 0}),
    ("uniaxial", {"epsilon": 1.486, "epsilon-prime": 1.4859, "theta": 0}),
    ("section", {"alpha": 1.635, "beta": 1.651, "n": 1.6389, "theta-x": 30, "theta-y": 60,
                 "theta-z": 90}),
]


@pytest.mark.parametrize("command, options", BROKEN, ids=[c for c, _ in BROKEN])
def test_a_broken_rule_raises_the_command_lines_error(command, options, command_line):
    status, reported = command_line(command, options)
    assert status == 3
    with pytest.raises(prismel.RuleError) as caught:
        getattr(prismel, command)(**keywords_of(options))
    first = reported[0]["error"]
    assert (caught.value.number, caught.value.message) == (first["number"], first["message"])
    assert caught.value.errors == [(e["error"]["number"], e["error"]["message"]) for e in reported]


def test_rule_error_is_a_value_error_that_shows_its_number_and_text():
    with pytest.raises(ValueError) as caught:
        prismel.brewster(ni=1.6, nt=1.5)
    error = caught.value
    assert isinstance(error, prismel.RuleError)
    assert error.number == 8
    assert error.message.startswith("Variable out of range for these calculations.\nRules:\n")
    assert not error.message.endswith("\n")
    assert str(error) == "error 8: " + error.message


@pytest.mark.parametrize("call, words", [
    (lambda: prismel.brewster(1.0003, 1.54), "keyword arguments only"),
    (lambda: prismel.brewster(ni=1.0003), "nt is required"),
    (lambda: prismel.brewster(ni=1.0003, nt=1.54, theta_i=3), "unexpected keyword argument 'theta_i'"),
    (lambda: prismel.retardation(thickness=30), "(2 left out)"),
    (lambda: prismel.retardation(retardation=550, birefringence=0.018, thickness=30),
     "give all but one of retardation, birefringence or thickness (0 left out)"),
    (lambda: prismel.indices(alpha=1.5, beta=1.6, gamma=1.7, two_vx=80), "or two_vx (0 left out)"),
    (lambda: prismel.brewster(ni="1.0003", nt=1.54), "ni must be a number, not str"),
    (lambda: prismel.compensator(type=1, material="quartz", thickness=1.5, lambda_=550, tilt=20),
     "type must be a str, not int"),
    (lambda: prismel.retardation(birefringence=True, thickness=30),
     "birefringence must be a number, not bool"),
    (lambda: prismel.colour(False), "retardation must be a number, not bool"),
    (lambda: prismel.colour(500, parallel=None), "parallel must be a bool, not NoneType"),
    (lambda: prismel.colour(500, parallel=1), "parallel must be a bool, not int"),
    (lambda: prismel.colour(500, parallel=math.nan), "parallel must be a bool, not float"),
    (lambda: prismel.colour(500, parallel=1j), "parallel must be a bool, not complex"),
    (lambda: prismel.chart_svg(parallel=decimal.Decimal(1)), "parallel must be a bool, not Decimal"),
    (lambda: prismel.colour(500, illuminant=b"A"), "illuminant must be a str, not bytes"),
    (lambda: prismel.chart_svg(illuminant=b"A"), "illuminant must be a str, not bytes"),
    (lambda: prismel.chart_svg(max_thickness=True), "max_thickness must be a number, not bool"),
], ids=["positional", "missing", "unknown", "two left out", "none left out", "two_vx",
        "text for a number", "number for a word", "bool for a number", "bool for a colour",
        "None for parallel", "int for parallel", "nan for parallel", "complex for parallel",
        "Decimal for parallel", "bytes for an illuminant", "bytes for a chart's illuminant",
        "bool for a chart's limit"])
def test_a_wrong_argument_raises_type_error(call, words):
    with pytest.raises(TypeError) as caught:
        call()
    assert words in str(caught.value)


@pytest.mark.parametrize("value", [math.nan, math.inf, -math.inf, 10**400],
                         ids=["nan", "inf", "-inf", "huge int"])
def test_a_number_that_is_not_finite_raises_value_error(value):
    with pytest.raises(ValueError) as caught:
        prismel.retardation(birefringence=value, thickness=30)
    assert not isinstance(caught.value, prismel.RuleError)
    assert "birefringence must be a finite number" in str(caught.value)


@pytest.mark.parametrize("call, words", [
    (lambda: prismel.colour(10**400), "colour(): retardation must be a finite number"),
    (lambda: prismel.chart_svg(max_retardation=10**400), "max_retardation must be a finite number"),
    (lambda: prismel.chart_svg(birefringence=0.01, thickness=10**400), "thickness must be a finite"),
], ids=["colour", "chart limit", "chart plate"])
def test_a_huge_int_raises_value_error_everywhere(call, words):
    with pytest.raises(ValueError) as caught:
        call()
    assert words in str(caught.value)


@pytest.mark.parametrize("call, words", [
    (lambda: prismel.identify(birefringence=0.5, birefringence_tolerance=5e-324, top=1),
     "is not an uncertainty of at least 0.00001"),
    (lambda: prismel.find_colour("first-order black", thickness=5e-324),
     "thickness must be at least 0.01 and at most 100000 microns"),
], ids=["tolerance", "thickness"])
def test_a_value_too_small_to_give_a_finite_answer_raises_value_error(call, words):
    with pytest.raises(ValueError) as caught:
        call()
    assert words in str(caught.value)


def test_a_word_that_is_not_a_choice_raises_value_error():
    with pytest.raises(ValueError) as caught:
        prismel.compensator(type="nikon", material="quartz", thickness=1.5, lambda_=550, tilt=20)
    assert str(caught.value) == "compensator(): type: 'nikon' is not one of berek or ehringhaus"


def test_no_call_prints_anything(capfd):
    prismel.retardation(birefringence=0.009, thickness=30)
    prismel.compensator(type="ehringhaus", material="mag", thickness=1.2, lambda_=589, tilt=35)
    with pytest.raises(prismel.RuleError):
        prismel.fresnel(ni=2, nt=2, theta_i=45, alpha=30)
    assert capfd.readouterr() == ("", "")
