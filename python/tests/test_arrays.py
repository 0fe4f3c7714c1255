# Numbers as numpy users pass them: every numeric keyword of every function
# takes an array, the arrays broadcast, and each result array holds exactly
# what the function gives for that element alone; empty arrays give empty
# arrays, masked arrays masked results, and errors="nan" nan for an element
# that fails in place of raising for the whole array.
import math

import numpy
import pytest

import prismel
from conftest import interrupts_inside, keywords_of
from test_results_match_command_line import CASES

def numeric_keywords(command, keywords):
    numbers = {name for name, _, numeric in dict(prismel._core.commands())[command] if numeric}
    return {key: value for key, value in keywords.items() if key in numbers}


@pytest.mark.parametrize("command, options", CASES, ids=[c for c, _ in CASES])
def test_each_element_is_the_single_calculation(command, options):
    keywords = keywords_of(options)
    numbers = numeric_keywords(command, keywords)
    # Each number becomes three: itself and two near it, along its own axis.
    arrays = dict(keywords)
    for axis, (key, value) in enumerate(numbers.items()):
        shape = [1] * len(numbers)
        shape[axis] = 3
        arrays[key] = numpy.array([value, value * 1.001, value * 0.999]).reshape(shape)
    function = getattr(prismel, command)
    spread = function(**arrays, errors="nan")
    grids = numpy.broadcast_arrays(*[numpy.asarray(arrays[key]) for key in numbers])
    for index in numpy.ndindex(grids[0].shape):
        one = dict(keywords)
        one.update({key: grid[index].item() for key, grid in zip(numbers, grids)})
        try:
            expected = function(**one)
        except prismel.RuleError:
            assert all(numpy.ma.is_masked(column[index]) or column[index] is None or
                       (isinstance(column[index], float) and math.isnan(column[index]))
                       for column in spread.values()), (command, index)
            continue
        for key, value in expected.items():
            got = spread[key][index]
            # A colour's lab and xyz are three numbers an element.
            got = got.tolist() if getattr(got, "ndim", 0) > 0 else \
                got.item() if hasattr(got, "item") else got
            if value is None:
                assert got is None or math.isnan(got), (key, index)
            else:
                assert got == value, (command, key, index, got, value)


def test_colour_takes_an_array_of_retardations():
    colours = prismel.colour(numpy.array([0, 550, 2500]), illuminant="A")
    assert colours["name"].tolist() == [prismel.colour(r, illuminant="A")["name"]
                                        for r in (0, 550, 2500)]
    assert colours["order"].dtype == numpy.int64
    assert prismel.color([[650]])["srgb"].shape == (1, 1)
    assert prismel.color([[650]])["lab"].shape == (1, 1, 3)
    assert prismel.color([[650]])["lab"][0, 0].tolist() == prismel.color(650)["lab"]


def test_plate_colour_takes_an_array_of_thicknesses():
    plates = prismel.plate_colour([20, 30], material="quartz")
    assert plates["srgb"].tolist() == [prismel.plate_colour(t, material="quartz")["srgb"]
                                       for t in (20, 30)]


@pytest.mark.parametrize("call", [
    lambda: prismel.retardation(birefringence=[], thickness=30),
    lambda: prismel.snell(ni=numpy.zeros((0, 3)), nt=1.5, theta_i=30),
    lambda: prismel.colour(numpy.array([])),
], ids=["retardation", "snell", "colour"])
def test_empty_arrays_give_empty_arrays_of_every_result(call):
    results = call()
    assert results, "no results at all"
    for column in results.values():
        assert isinstance(column, numpy.ndarray) and column.size == 0
    assert len({column.shape for column in results.values()}) == 1


def test_an_empty_array_keeps_the_keys_of_a_single_call_and_its_texts():
    assert list(prismel.snell(ni=[], nt=1.5, theta_i=30)) == \
        list(prismel.snell(ni=1.2, nt=1.5, theta_i=30))
    plates = prismel.retardation(birefringence=[], thickness=30)
    assert plates["name"].dtype == object and plates["retardation"].dtype == numpy.float64


def test_masked_elements_are_masked_in_every_result_and_never_computed():
    # The masked birefringence of 3 breaks the rule, but is never computed.
    birefringence = numpy.ma.masked_array([0.009, 3, 0.01], mask=[False, True, False])
    plates = prismel.retardation(birefringence=birefringence, thickness=[[20], [30]])
    for column in plates.values():
        assert isinstance(column, numpy.ma.MaskedArray)
        # lab and xyz have three numbers an element, each masked with it.
        mask = column.mask if column.ndim == 2 else column.mask.all(axis=-1)
        assert mask.tolist() == [[False, True, False]] * 2
    assert plates["retardation"][1, 2] == \
        prismel.retardation(birefringence=0.01, thickness=30)["retardation"]
    assert plates["order"].dtype == numpy.int64
    colours = prismel.colour(numpy.ma.masked_invalid([550, numpy.nan]))
    assert colours["name"].mask.tolist() == [False, True]


def test_errors_nan_gives_nan_where_an_element_fails():
    plates = prismel.retardation(birefringence=[0.009, 3, numpy.nan], thickness=30, errors="nan")
    assert plates["retardation"][0] == prismel.retardation(birefringence=0.009,
                                                           thickness=30)["retardation"]
    assert numpy.isnan(plates["retardation"][1:]).all()
    assert plates["name"].tolist()[1:] == [None, None]
    colours = prismel.colour([550, -1], errors="nan")
    assert colours["name"].tolist() == ["first-order red", None]
    one = prismel.brewster(ni=1.6, nt=1.5, errors="nan")
    assert math.isnan(one["brewster_angle"])
    plate = prismel.retardation(birefringence=3, thickness=30, errors="nan")
    assert math.isnan(plate["retardation"]) and plate["name"] is None


@pytest.mark.parametrize("call, error, words", [
    (lambda: prismel.retardation(birefringence=[0.009, 3], thickness=30), prismel.RuleError,
     "error 6 at index (1,)"),
    (lambda: prismel.retardation(birefringence=[0.009, numpy.inf], thickness=30), ValueError,
     "birefringence must be a finite number, not inf (at index (1,))"),
    (lambda: prismel.colour([[500, 3e6]]), ValueError, "(at index (0, 1))"),
    (lambda: prismel.retardation(birefringence=[0.009], thickness=30, errors="ignore"),
     ValueError, "errors must be 'raise' or 'nan', not 'ignore'"),
    (lambda: prismel.retardation(birefringence=[0.009, 0.01], thickness=[20, 30, 40]),
     ValueError, "do not broadcast together: birefringence (2,), thickness (3,)"),
    (lambda: prismel.retardation(birefringence=[True, False], thickness=30), TypeError,
     "birefringence must hold numbers, not bool"),
    (lambda: prismel.retardation(birefringence=["0.009"], thickness=30), TypeError,
     "birefringence must hold numbers"),
    (lambda: prismel.retardation(birefringence=numpy.array([0.009, "x"], dtype=object),
                                 thickness=30), TypeError,
     "birefringence must hold numbers, not str (at index (1,))"),
    (lambda: prismel.retardation(birefringence=numpy.array([0.009, None], dtype=object),
                                 thickness=30), TypeError,
     "birefringence must hold numbers, not NoneType (at index (1,))"),
    (lambda: prismel.retardation(birefringence=numpy.array([10**400], dtype=object),
                                 thickness=30), ValueError, "too large for a float"),
    (lambda: prismel.retardation(birefringence=[1j], thickness=30), TypeError,
     "birefringence must hold numbers, not complex128"),
    (lambda: prismel.compensator(type=["berek"], material="quartz", thickness=1.5, lambda_=550,
                                 tilt=20), TypeError, "type must be a str, not list"),
], ids=["rule", "inf", "index 2-d", "errors", "shapes", "bool", "str", "object str",
        "object None", "object huge", "complex", "choice array"])
def test_bad_arrays_raise_naming_the_keyword(call, error, words):
    with pytest.raises(error) as caught:
        call()
    assert words in str(caught.value)


def test_numpys_scalars_are_single_numbers_but_its_bool_is_not_one():
    assert prismel.retardation(birefringence=numpy.float32(0.5), thickness=numpy.int64(30)) == \
        prismel.retardation(birefringence=float(numpy.float32(0.5)), thickness=30)
    with pytest.raises(TypeError):
        prismel.retardation(birefringence=numpy.bool_(True), thickness=30)
    with pytest.raises(TypeError):
        prismel.identify(top=numpy.bool_(True))


def test_an_object_array_of_numbers_is_an_array_of_numbers():
    plates = prismel.retardation(birefringence=numpy.array([0.009, 0.01], dtype=object),
                                 thickness=30)
    assert plates["retardation"].tolist() == \
        prismel.retardation(birefringence=[0.009, 0.01], thickness=30)["retardation"].tolist()


def test_a_signal_interrupts_a_long_array():
    """A signal's handler runs while a long array is computed, not only after
    it: as for the chart, the profile hook tells whether the call was under
    way when the handler ran."""
    birefringences = numpy.linspace(0.001, 0.05, 100_000)
    interrupts_inside(prismel._core.run_many,
                      lambda: prismel.retardation(birefringence=birefringences, thickness=30), 3)


def test_a_dispersed_plate_over_an_array_of_thicknesses_is_each_plate():
    plates = prismel.retardation(thickness=[20, 30], material="quartz")
    for i, thickness in enumerate((20, 30)):
        one = prismel.retardation(thickness=thickness, material="quartz")
        # A colour's lab and xyz are an axis of 3 in the arrays, a list alone.
        assert {key: column[i].tolist() if getattr(column[i], "ndim", 0) else column[i]
                for key, column in plates.items()} == one
