# prismel.colour and prismel.chart_svg: the colour command's JSON as a dict,
# and the chart command's SVG as text.
import json
import os
import subprocess
import xml.dom.minidom

import pytest

import prismel
from conftest import interrupts_inside


def colour_command_line(*arguments):
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "colour", *arguments, "--json"], capture_output=True,
                          text=True, check=True)
    return json.loads(done.stdout)["results"]


@pytest.mark.parametrize("retardation, illuminant, parallel", [
    (0, "D65", False), (250, "D65", False), (550, "D65", False), (650, "A", False),
    (900, "a", True), (2500, "D65", False),
])
def test_colour_equals_the_command_lines_json(retardation, illuminant, parallel):
    arguments = [str(retardation), "--illuminant", illuminant] + (["--parallel"] if parallel else [])
    assert prismel.colour(retardation, illuminant=illuminant, parallel=parallel) == \
        colour_command_line(*arguments)


def test_colour_of_a_retardation_equals_the_retardation_commands():
    plate = prismel.retardation(retardation=650, thickness=30)
    colour = prismel.colour(650)
    for key in ("order", "name", "srgb", "illuminant"):
        assert plate[key] == colour[key]


@pytest.mark.parametrize("call, error", [
    (lambda: prismel.colour(-1), ValueError),
    (lambda: prismel.colour(float("nan")), ValueError),
    (lambda: prismel.colour(500, illuminant="F2"), ValueError),
    (lambda: prismel.colour("500"), TypeError),
    (lambda: prismel.chart_svg(max_retardation=0), ValueError),
    (lambda: prismel.chart_svg(birefringence=0.01), TypeError),
    (lambda: prismel.chart_svg(max_thickness=float("inf")), ValueError),
    # Too small to draw: once a tick step of zero and a chart that never ended.
    (lambda: prismel.chart_svg(max_thickness=5e-324), ValueError),
    (lambda: prismel.chart_svg(max_retardation=1e-322), ValueError),
])
def test_bad_values_raise(call, error):
    with pytest.raises(error):
        call()


def test_chart_svg_is_the_chart_commands_svg():
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "chart", "--output", "-", "--birefringence", "0.009",
                           "--thickness", "30"], capture_output=True, text=True, check=True)
    svg = prismel.chart_svg(birefringence=0.009, thickness=30)
    assert svg == done.stdout
    xml.dom.minidom.parseString(svg)


def command_line_lines(*arguments):
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "colour", *arguments, "--json"], capture_output=True,
                          text=True, check=True)
    return [json.loads(line)["results"] for line in done.stdout.splitlines()]


@pytest.mark.parametrize("target, thickness", [
    ("second-order blue", 30), ("blue", None), ("#009fff", None), ("#f3c252", 30),
])
def test_find_colour_equals_the_command_lines_json(target, thickness):
    arguments = ["--find", target] + (["--thickness", str(thickness)] if thickness else [])
    assert prismel.find_colour(target, thickness=thickness) == command_line_lines(*arguments)


def test_find_colour_over_an_array_of_thicknesses_gives_each_ones_ranges():
    found = prismel.find_colour("second-order blue", thickness=[20, 30])
    assert found.shape == (2,)
    assert found[1] == prismel.find_colour("second-order blue", thickness=30)
    failed = prismel.find_colour("blue", thickness=[30, 0], errors="nan")
    assert failed[1] is None
    with pytest.raises(ValueError) as caught:
        prismel.find_colour("blue", thickness=[30, 0])
    assert "(at index (1,))" in str(caught.value)


def test_find_colour_reads_the_chart_backwards():
    blue, = prismel.find_colour("second-order blue", thickness=30)
    assert blue["birefringence_from"] < 0.022 < blue["birefringence_to"]
    assert abs(prismel.find_colour("#009fff")[0]["retardation"] - 650) <= 3
    with pytest.raises(ValueError):
        prismel.find_colour("sky blue")
    with pytest.raises(ValueError):
        prismel.find_colour("blue", thickness=0)


BERLIN_BLUE = [(400, 0.004), (650, 0), (700, -0.0005)]


def test_plate_colour_equals_the_command_lines_json():
    points = ",".join(f"{nm}:{birefringence}" for nm, birefringence in BERLIN_BLUE)
    assert prismel.plate_colour(30, birefringence_at=BERLIN_BLUE) == \
        command_line_lines("--thickness", "30", "--birefringence-at", points)[0]
    assert prismel.plate_colour(30, material="calcite", illuminant="A") == \
        command_line_lines("--thickness", "30", "--material", "calcite", "--illuminant", "A")[0]


def retardation_command_line(*arguments):
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "retardation", *arguments, "--json"], capture_output=True,
                          text=True, check=True)
    return json.loads(done.stdout)["results"]


def test_retardation_of_a_dispersed_plate_equals_the_command_lines_json():
    points = ",".join(f"{nm}:{birefringence}" for nm, birefringence in BERLIN_BLUE)
    plate = prismel.retardation(thickness=30, birefringence_at=BERLIN_BLUE)
    assert plate == retardation_command_line("--thickness", "30", "--birefringence-at", points)
    assert plate["own_srgb"] == prismel.plate_colour(30, birefringence_at=BERLIN_BLUE)["srgb"]
    assert prismel.retardation(retardation=550, material="quartz", birefringence=None) == \
        retardation_command_line("--retardation", "550", "--material", "quartz")
    with pytest.raises(prismel.RuleError) as caught:
        prismel.retardation(thickness=1001, material="quartz")
    assert caught.value.number == 6


@pytest.mark.parametrize("keywords, error", [
    ({"birefringence": 0.01, "material": "quartz"}, TypeError),
    ({"birefringence_at": BERLIN_BLUE, "material": "quartz"}, TypeError),
    ({"material": b"quartz"}, TypeError),
    ({"birefringence_at": "400:0.004"}, TypeError),
    ({"material": "mica"}, ValueError),
    ({"birefringence_at": [(589.3, float("nan"))]}, ValueError),
])
def test_bad_dispersed_retardations_raise(keywords, error):
    with pytest.raises(error):
        prismel.retardation(thickness=30, **keywords)


def test_chart_svg_of_a_dispersed_plate_is_the_chart_commands():
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "chart", "--output", "-", "--thickness", "30",
                           "--material", "quartz"], capture_output=True, text=True, check=True)
    assert prismel.chart_svg(material="quartz", thickness=30) == done.stdout


@pytest.mark.parametrize("call, error", [
    (lambda: prismel.plate_colour(30), TypeError),
    (lambda: prismel.plate_colour(30, material="mica"), ValueError),
    (lambda: prismel.plate_colour(30, birefringence_at=[(589.3, 0.01), (589.3, 0.02)]), ValueError),
    (lambda: prismel.plate_colour(0, material="quartz"), ValueError),
    (lambda: prismel.chart_svg(material="quartz"), TypeError),
    (lambda: prismel.chart_svg(material="quartz", birefringence=0.01, thickness=30), TypeError),
])
def test_bad_plates_raise(call, error):
    with pytest.raises(error):
        call()


def test_docstrings_name_the_units():
    assert "nanometres" in prismel.colour.__doc__
    assert "microns" in prismel.chart_svg.__doc__


def test_a_signal_interrupts_a_chart_while_it_is_drawn():
    """A signal's handler runs inside chart_svg, not only after it: the profile
    hook tells whether the call was under way when the handler ran.  A signal
    handled elsewhere (between two calls, or in the hook itself as it begins
    to note a return) only sets the alarm again."""
    interrupts_inside(prismel._core.chart_svg,
                      lambda: prismel.chart_svg(max_retardation=20000, max_thickness=1000), 200)
