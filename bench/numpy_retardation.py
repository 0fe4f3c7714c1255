"""The yardstick of the CSV batch: the same retardation, (B * T) * 1000, by numpy.

Usage: numpy_retardation.py ROWS.csv   (writes CSV to standard output)
"""
import sys

import numpy


def main():
    table = numpy.loadtxt(sys.argv[1], delimiter=",", skiprows=1)
    birefringence, thickness = table[:, 0], table[:, 1]
    retardation = (birefringence * thickness) * 1000
    numpy.savetxt(sys.stdout, numpy.column_stack((retardation, birefringence, thickness)),
                  delimiter=",", header="retardation,birefringence,thickness", comments="",
                  fmt="%.17g")


main()
