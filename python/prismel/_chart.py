"""The Michel-Levy chart as an object that Jupyter shows and a file takes."""
from __future__ import annotations

import os
from typing import Union

from prismel import _core


class Chart:
    """A Michel-Levy chart: Jupyter shows it; svg is its SVG text, and
    save(path) writes it to a file, whole or not at all."""

    svg: str

    def __init__(self, svg: str) -> None:
        if not isinstance(svg, str):
            raise TypeError(f"Chart(): svg must be the chart's SVG text, a str, not "
                            f"{type(svg).__name__}")
        self.svg = svg

    def _repr_svg_(self) -> str:
        return self.svg

    def __str__(self) -> str:
        return self.svg

    def save(self, path: Union[str, os.PathLike[str]]) -> None:
        """Writes the chart to the file path, whole or not at all, as prismel chart
        --output does: a failure (a full disk) raises OSError and leaves the file
        that was there as it was."""
        _core.write_file(os.fsencode(path), self.svg, path)
