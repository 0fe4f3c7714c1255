# A quantity has one name everywhere: the JSON key of the command line's
# inputs and results, the CSV batch's column and the Python keyword and
# result key; every name is one that jq and Python take as it is.
import csv
import io
import os
import re
import subprocess

import pytest

import prismel
from conftest import keywords_of
from test_results_match_command_line import CASES

# The first case of each command.
FIRST_CASES = list({command: (command, options) for command, options in reversed(CASES)}.values())
NAME = re.compile(r"[a-z][a-z0-9_]*\Z")


def csv_header(command, options):
    binary = os.environ["PRISMEL_BINARY"]
    table = ",".join(options) + "\n" + ",".join(str(value) for value in options.values()) + "\n"
    done = subprocess.run([binary, command, "--csv", "-"], input=table, capture_output=True,
                          text=True, check=True)
    return next(csv.reader(io.StringIO(done.stdout)))


@pytest.mark.parametrize("command, options", FIRST_CASES, ids=[c for c, _ in FIRST_CASES])
def test_json_csv_and_python_name_each_quantity_alike(command, options, command_line):
    status, [line] = command_line(command, options)
    assert status == 0, line
    results = getattr(prismel, command)(**keywords_of(options))
    assert list(results) == list(line["results"])
    keywords = [keyword.rstrip("_") for keyword in keywords_of(options)]
    assert list(line["inputs"]) == keywords
    header = csv_header(command, options)
    assert header[-1] == "error"
    assert set(keywords) <= set(header)
    # The batch leaves out only the colour's words and numbers, which
    # describe a result.
    assert set(header[:-1]) == set(results) - {"order", "name", "srgb", "lab", "xyz",
                                               "illuminant"} | \
        set(keywords)
    for name in list(results) + header:
        assert NAME.match(name), name


def test_the_compensators_notice_is_a_result():
    checked = prismel.compensator(type="ehringhaus", material="calcite", thickness=1.5,
                                  lambda_=550, tilt=20)
    assert checked["notice"] is None
    unchecked = prismel.compensator(type="Berek", material="quartz", thickness=1.5, lambda_=550,
                                    tilt=20)
    assert unchecked["notice"].startswith("I do not have access to tables")
