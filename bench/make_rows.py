"""Writes a CSV table of `retardation` rows: birefringence and thickness.

Usage: make_rows.py ROWS
"""
import random
import sys


def main():
    rows = int(sys.argv[1])
    generator = random.Random(1)
    out = sys.stdout
    out.write("birefringence,thickness\n")
    for _ in range(rows):
        out.write("%.4f,%.1f\n" % (generator.uniform(0.001, 0.2), generator.uniform(5, 60)))


main()
