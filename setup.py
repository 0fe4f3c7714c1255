"""Builds the Python module prismel with CMake, for pip: the module is the
CMake target prismel_python, built with the program's own sources and
flags, and copied where setuptools puts an extension.  The version is the
project's, from CMakeLists.txt."""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent
VERSION = re.search(r"project\(prismel VERSION (\S+)", (SOURCE / "CMakeLists.txt").read_text())[1]
# setuptools' own folders, kept out of the CMake build folder and the source.
SCRATCH = SOURCE / "build-python"


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = SCRATCH / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF", "-DPython3_EXECUTABLE=" + sys.executable],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "prismel_python",
                        "prismel_python_stub", "-j", str(os.cpu_count() or 1)], check=True)
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        for built in (build / "python").glob("prismel.*"):
            name = target.name if built.suffix == ".so" else built.name
            shutil.copyfile(built, target.parent / name)


SCRATCH.mkdir(exist_ok=True)
setup(
    version=VERSION,
    packages=[],
    py_modules=[],
    ext_modules=[Extension("prismel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(SCRATCH)}, "egg_info": {"egg_base": str(SCRATCH)}},
)
