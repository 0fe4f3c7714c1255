#!/usr/bin/python3
"""Arrays through the Python package: times prismel.snell over 100,000
elements (a refractive index each, the other quantities single numbers),
beside the goal of 50 ms, and retardation and colour, whose results each
carry an interference colour computed from its spectrum, over 10,000; the
best of a few runs.  Every element goes through the same rule and formula as
a single call, in the compiled core; only the broadcasting is numpy's.

    PYTHONPATH=build/python bench/python_arrays.py [elements]
"""
import sys
import time

import numpy

import prismel


def best_seconds(call, runs=5):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    indices = numpy.linspace(1.1, 2.9, count)
    seconds = best_seconds(lambda: prismel.snell(ni=1.0003, nt=indices, theta_i=30))
    per_call = best_seconds(lambda: [prismel.snell(ni=1.0003, nt=n, theta_i=30)
                                     for n in indices[:1000]], runs=3) / 1000
    print(f"snell, {count} elements: {seconds * 1000:.1f} ms (goal: under 50 ms for 100,000); "
          f"{per_call * 1e6:.1f} us a single call")
    colours = count // 10
    birefringences = numpy.linspace(0.001, 0.05, colours)
    seconds = best_seconds(lambda: prismel.retardation(birefringence=birefringences,
                                                       thickness=30), runs=3)
    print(f"retardation with its colour, {colours} elements: {seconds * 1000:.1f} ms")
    retardations = numpy.linspace(0, 2000, colours)
    seconds = best_seconds(lambda: prismel.colour(retardations), runs=3)
    print(f"colour, {colours} elements: {seconds * 1000:.1f} ms")


if __name__ == "__main__":
    main()
