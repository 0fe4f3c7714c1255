# What the module's tests share: the built program, run with --json, to stand
# beside each call as the reference, and the rule that turns an option into
# the module's keyword.
import json
import keyword
import os
import signal
import subprocess
import sys

import pytest


def keyword_of(option):
    """The keyword of a command-line option: "theta-i" is theta_i, "2vx" two_vx,
    and a Python reserved word such as "lambda" takes an underscore."""
    name = option.replace("-", "_")
    if name[0].isdigit():
        digits = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
        name = digits[int(name[0])] + "_" + name[1:]
    if keyword.iskeyword(name):
        name += "_"
    return name


def keywords_of(options):
    return {keyword_of(option): value for option, value in options.items()}


@pytest.fixture(scope="session")
def command_line():
    """Runs `prismel COMMAND --option value ... --json` and returns its exit
    status and the JSON objects it printed, one a line: the result on standard
    output, or each error on standard error."""
    binary = os.environ["PRISMEL_BINARY"]

    def run(command, options):
        arguments = [binary, command]
        for option, value in options.items():
            arguments += ["--" + option, value if isinstance(value, str) else repr(float(value))]
        done = subprocess.run(arguments + ["--json"], capture_output=True, text=True, check=False)
        lines = (done.stdout or done.stderr).splitlines()
        return done.returncode, [json.loads(line) for line in lines]

    return run


class Interrupted(Exception):
    """What a signal's handler raises once a call of the core is under way."""


def interrupts_inside(core_function, call, times):
    """Calls |call| up to |times| times with an alarm every 2 ms, and returns
    when a signal's handler raised while |core_function| of the compiled
    core was running: a long call checks for signals as it goes, not only
    when it ends.  The profile hook tells whether the call was under way
    when the handler ran; a signal handled elsewhere (between two calls, or
    in the hook itself as it begins to note a return) only sets the alarm
    again."""
    state = {"inside": False}

    def profile(frame, event, arg):
        if arg is core_function:
            state["inside"] = event == "c_call"

    def handler(signum, frame):
        if not state["inside"] or frame.f_code is profile.__code__:
            signal.setitimer(signal.ITIMER_REAL, 0.002)
            return
        raise Interrupted

    previous = signal.signal(signal.SIGALRM, handler)
    sys.setprofile(profile)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.002)
        with pytest.raises(Interrupted):
            for _ in range(times):
                call()
    finally:
        sys.setprofile(None)
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
