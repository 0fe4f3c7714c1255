# prismel.identify: the identify command's JSON as a dict, from the same
# keywords as its options.
import json
import os
import subprocess

import pytest

import prismel
from conftest import interrupts_inside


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
    (lambda: prismel.identify(n={"n": 1.5}), TypeError),
    (lambda: prismel.identify(colour="blue", thickness=30), ValueError),
    (lambda: prismel.identify(minerals="/no/such/table.csv"), ValueError),
])
def test_bad_observations_are_refused(call, error):
    with pytest.raises(error):
        call()


def mineral_command_line(*arguments):
    binary = os.environ["PRISMEL_BINARY"]
    return subprocess.run([binary, *arguments], capture_output=True, text=True, check=True).stdout


def test_mineral_and_minerals_give_the_commands_rows():
    assert prismel.mineral("QUARTZ") == \
        json.loads(mineral_command_line("mineral", "quartz", "--json"))["results"]
    listed = [line.split("  ")[0] for line in
              mineral_command_line("minerals", "--optic", "uniaxial", "--sign", "negative")
              .splitlines()]
    assert [row["name"] for row in prismel.minerals(optic="uniaxial", sign="negative")] == listed
    assert len(prismel.minerals()) == len(mineral_command_line("minerals").splitlines())


@pytest.mark.parametrize("call, error, words", [
    (lambda: prismel.identify(top=10**30), ValueError,
     "identify(): top must be a whole number from 1 to 1000, not 1000000000000000000000000000000"),
    (lambda: prismel.identify(top=0), ValueError, "top must be a whole number from 1 to 1000"),
    (lambda: prismel.identify(top=2.5), TypeError, "top must be a whole number"),
    (lambda: prismel.identify(top=True), TypeError, "not bool"),
    (lambda: prismel.identify(top="3"), TypeError, "not str"),
    (lambda: prismel.identify(minerals="a\0zzz"), ValueError, "minerals holds a NUL byte"),
    (lambda: prismel.identify(minerals=5), TypeError, "minerals must be a file's name"),
    (lambda: prismel.mineral("Quartx"), ValueError, "no mineral 'Quartx' in the table; did you"),
    (lambda: prismel.mineral(None), TypeError, "name must be a str, not NoneType"),
    (lambda: prismel.minerals(optic="cubic"), ValueError,
     "minerals(): optic: 'cubic' is not one of"),
    (lambda: prismel.identify(two_v_tolerance=-1), ValueError,
     "identify(): two_v_tolerance: '-1' is not an uncertainty"),
    (lambda: prismel.identify(mount_n=9), ValueError, "identify(): mount_n: '9' is not an index"),
    (lambda: prismel.minerals(minerals=b"table.csv"), TypeError, "minerals must be a file's name"),
], ids=["huge top", "zero top", "float top", "bool top", "str top", "NUL", "int table",
        "unknown mineral", "None name", "bad optic", "tolerance", "mount", "bytes table"])
def test_bad_arguments_raise_pythons_errors_naming_them(call, error, words):
    with pytest.raises(error) as caught:
        call()
    assert words in str(caught.value)


def test_a_table_may_be_a_path(tmp_path):
    table = tmp_path / "lab.csv"
    table.write_text(mineral_command_line("minerals", "--csv"), encoding="utf-8")
    assert prismel.minerals(minerals=table) == prismel.minerals()
    assert prismel.identify(n=1.55, minerals=table, top=2) == prismel.identify(n=1.55, top=2)


def test_a_signal_interrupts_a_large_tables_reading(tmp_path):
    """A signal's handler runs while a large table of one's own is read, not
    only after it: as for the chart, the profile hook tells whether the call
    was under way when the handler ran."""
    header, *rows = mineral_command_line("minerals", "--csv").splitlines()
    copies = [header] + [f"Copy {n} of {row}" for n in range(60) for row in rows]
    table = tmp_path / "large.csv"
    table.write_text("\n".join(copies) + "\n", encoding="utf-8")

    interrupts_inside(prismel._core.minerals, lambda: prismel.minerals(minerals=table), 3)


def test_arrays_of_observations_give_an_array_of_results_one_per_grain():
    import numpy
    grains = prismel.identify(n=[[1.55], [1.66]], birefringence=[0.009, 0.02], top=2)
    assert grains.shape == (2, 2)
    assert grains[1, 0] == prismel.identify(n=1.66, birefringence=0.009, top=2)
    masked = prismel.identify(n=numpy.ma.masked_array([1.55, -5], mask=[False, True]))
    assert masked.mask.tolist() == [False, True]
    failed = prismel.identify(n=[1.55, -5], errors="nan")
    assert failed[1] is None and failed[0] == prismel.identify(n=1.55)
    with pytest.raises(ValueError) as caught:
        prismel.identify(n=[1.55, -5])
    assert "(at index (1,))" in str(caught.value)
