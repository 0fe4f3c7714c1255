#!/usr/bin/python3
"""Writes optics/colour_tables.cpp, the spectral tables of the interference
colours, from the tables of Debian's python3-colormath package.

    /usr/bin/python3 tools/colour_tables.py > optics/colour_tables.cpp
    clang-format -i optics/colour_tables.cpp

The package's arrays run from 340 to 830 nm in 10 nm steps; the rows from 380
to 780 nm are taken, the visible range every chart of the colours uses.
"""
from colormath import spectral_constants as tables

FIRST, STEP, COUNT = 340, 10, 50
KEPT = range(380, 781, STEP)
SOURCE = "python3-colormath, /usr/lib/python3/dist-packages/colormath/spectral_constants.py"
COLUMNS = [
    ("x_bar", "STDOBSERV_X2", "the CIE 1931 2-degree observer's x-bar"),
    ("y_bar", "STDOBSERV_Y2", "the CIE 1931 2-degree observer's y-bar"),
    ("z_bar", "STDOBSERV_Z2", "the CIE 1931 2-degree observer's z-bar"),
    ("d65", "REFERENCE_ILLUM_D65", "CIE illuminant D65, relative power"),
    ("a", "REFERENCE_ILLUM_A", "CIE illuminant A, relative power"),
]


def column(name):
    values = getattr(tables, name)
    assert len(values) == COUNT, name
    return {FIRST + STEP * i: float(v) for i, v in enumerate(values)}


def main():
    data = {field: column(array) for field, array, _ in COLUMNS}
    print("// The spectral tables of the interference colours: data only, written by")
    print("// tools/colour_tables.py.  Every column is copied from " + SOURCE.split(",")[0] + ",")
    print("// file " + SOURCE.split(", ")[1] + ":")
    for field, array, what in COLUMNS:
        print(f"//   {field:<6} {what}: array {array}")
    print(f"// Rows {KEPT.start} to {KEPT.stop - 1} nm of the file's {FIRST} to "
          f"{FIRST + STEP * (COUNT - 1)} nm, every {STEP} nm.")
    print('#include "optics/colour_tables.h"')
    print()
    print("// clang-format off")
    print("const SpectralRow kSpectralRows[kSpectralRowCount] = {")
    print("    // nm, x_bar, y_bar, z_bar, d65, a")
    for nm in KEPT:
        cells = ", ".join(repr(data[field][nm]) for field, _, _ in COLUMNS)
        print(f"    {{{nm}, {cells}}},")
    print("};")
    print("// clang-format on")


if __name__ == "__main__":
    main()
