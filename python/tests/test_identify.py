# prismel.identify: the identify command's JSON as a dict, from the same
# keywords as its options.
import json
import os
import subprocess

import pytest

import prismel


def identify_command_line(*arguments):
    binary = os.environ["PRISMEL_BINARY"]
    done = subprocess.run([binary, "identify", *arguments, "--json"], capture_output=True,
                          text=True, check=True)
    return json.loads(done.stdout)


def test_quartz_comes_first_as_on_the_command_line():
    result = prismel.identify(optic="uniaxial", sign="positive", birefringence=0.009, n=1.55)
    assert result == identify_command_line("--optic", "uniaxial", "--sign", "positive",
                                           "--birefringence", "0.009", "--n", "1.55")
    first = result["results"]["candidates"][0]
    assert first["name"] == "Quartz"
    assert all(fit["fits"] for fit in first["fits"].values())


def test_retardation_tolerances_and_words_are_the_options():
    result = prismel.identify(optic="biaxial", sign="negative", two_v=40, two_v_tolerance=8,
                              retardation=1200, thickness=30, relief="moderate",
                              pleochroic=False, top=3)
    assert result == identify_command_line(
        "--optic", "biaxial", "--sign", "negative", "--2v", "40", "--2v-tolerance", "8",
        "--retardation", "1200", "--thickness", "30", "--relief", "moderate",
        "--pleochroic", "no", "--top", "3")
    assert "Muscovite" in [c["name"] for c in result["results"]["candidates"]]


def test_a_colour_seen_is_the_option_too():
    result = prismel.identify(colour="third-order green", thickness=30, top=3)
    assert result == identify_command_line("--colour", "third-order green", "--thickness", "30",
                                           "--top", "3")
    assert result["inputs"] == {"colour": "third-order green", "thickness": 30}


@pytest.mark.parametrize("call, error", [
    (lambda: prismel.identify(optic="cubic"), ValueError),
    (lambda: prismel.identify(two_v=float("nan")), ValueError),
    (lambda: prismel.identify(colour_of_grain="red"), TypeError),
    (lambda: prismel.identify(n=[1.5]), TypeError),
    (lambda: prismel.identify(colour="blue", thickness=30), ValueError),
    (lambda: prismel.identify(minerals="/no/such/table.csv"), ValueError),
])
def test_bad_observations_are_refused(call, error):
    with pytest.raises(error):
        call()
