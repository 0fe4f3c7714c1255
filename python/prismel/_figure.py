"""The interference figure as a numpy array that Jupyter shows as a picture."""
from __future__ import annotations

import struct
import zlib
from typing import Any

import numpy


class Figure(numpy.ndarray):  # type: ignore[type-arg]
    """An interference figure: a numpy array of uint8, height x width x 3, the
    pixels prismel scope --conoscopic --output writes as PNG, north at row 0;
    Jupyter shows it as that picture."""

    def _repr_png_(self) -> bytes:
        pixels = numpy.ascontiguousarray(self, dtype=numpy.uint8)
        height, width = pixels.shape[0], pixels.shape[1]
        rows = b"".join(b"\x00" + pixels[row].tobytes() for row in range(height))

        def chunk(kind: bytes, body: bytes) -> bytes:
            crc = zlib.crc32(kind + body) & 0xFFFFFFFF
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def figure_of(pixels: Any) -> Figure:
    figure: Figure = numpy.asarray(pixels, dtype=numpy.uint8).view(Figure)
    return figure
