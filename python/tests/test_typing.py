# The package's types as mypy sees them: a user's script type-checks against
# the package as it is installed (PEP 561: stubs and py.typed inside it), and
# the package's own Python files pass mypy --strict for the oldest Python it
# supports, so that nothing newer (BaseException.add_note is 3.11) slips in.
import os
import subprocess
import sys

import mypy  # noqa: F401  (the tests need python3-mypy)

import prismel

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(prismel.__file__)


def test_a_users_script_type_checks_against_the_package():
    done = subprocess.run([os.path.join(HERE, "typing", "check_installed_types"),
                           sys.executable], capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stdout + done.stderr


def test_the_packages_python_files_are_typed_for_python_3_9():
    sources = sorted(os.path.join(PACKAGE, name) for name in os.listdir(PACKAGE)
                     if name.endswith(".py"))
    done = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--python-version", "3.9",
                           "--no-incremental", "--cache-dir=/dev/null", *sources],
                          capture_output=True, text=True, check=False,
                          cwd=os.path.dirname(PACKAGE))
    assert done.returncode == 0, done.stdout + done.stderr
