#!/usr/bin/env python3
"""Runs two builds of prismel on the same inputs and lists every difference in
standard output, standard error or exit status: for a change that must leave
every output byte as it was.

Usage: compare_binaries.py OLD NEW SOURCE_DIR [FILE=ARGUMENTS ...]

The inputs: the help of the program and of every command, the completion
script, each file of the fuzz corpora (the dialogue's, the number entries
typed into each topic, the command line's, and each CSV of the corpus as
every command's batch), every command's results as text and JSON, and each
FILE given as standard input to prismel ARGUMENTS (the benchmarks' session
with no arguments, a million-row batch with "retardation --csv -").
Exits 1 when anything differs.
"""
import glob
import os
import re
import subprocess
import sys

if len(sys.argv) < 4:
    sys.exit(__doc__)
OLD, NEW, SRC = sys.argv[1], sys.argv[2], sys.argv[3]
runs = 0
diffs = []

def run(binary, args, stdin):
    p = subprocess.run([binary] + args, input=stdin, capture_output=True, timeout=60,
                       env=dict(os.environ, COLUMNS="80", LC_ALL="C.UTF-8"))
    return p.stdout, p.stderr, p.returncode

def compare(what, args, stdin=b""):
    global runs
    runs += 1
    a = run(OLD, args, stdin)
    b = run(NEW, args, stdin)
    if a != b:
        diffs.append((what, args, a, b))

def file_safe(args):
    out, before = [], "prismel"
    for arg in args:
        arg = arg.split("\0")[0]
        if before in ("--output", "--csv", "--minerals"):
            arg = "-"
        for opt in ("--output=", "--csv=", "--minerals="):
            if arg.startswith(opt):
                arg = opt + "-"
        if arg:
            out.append(arg)
        before = out[-1] if out else before
    return out

# The help of the program and of every command.
top = run(NEW, ["--help"], b"")[0].decode()
commands = sorted(set(re.findall(r"^  ([a-z]+)\b", top, re.M)))
compare("help", ["--help"])
compare("completion", ["completion", "bash"])
for c in commands:
    compare("help", [c, "--help"])
    compare("help", [c, "-h"])
    compare("help", ["help", c])
# The dialogue's corpus, and the number entries typed into each topic's first field.
for f in sorted(glob.glob(SRC + "/fuzz/corpus/dialogue/*")):
    compare("dialogue " + os.path.basename(f), [], open(f, "rb").read())
for f in sorted(glob.glob(SRC + "/fuzz/corpus/number_entry/*")):
    entry = open(f, "rb").read()
    compare("entry " + os.path.basename(f), [], entry)
    for topic in "ABCDEFGHIJ":
        compare("entry %s %s" % (topic, os.path.basename(f)), [],
                (topic + "\n1\n").encode() + entry + b"\n1\n1\n1\n1\n1\n1\n\nQ\nQ\n")
# The command line's corpus: its first line the arguments, the rest standard input.
for f in sorted(glob.glob(SRC + "/fuzz/corpus/command_line/*")):
    data = open(f, "rb").read()
    line, _, rest = data.partition(b"\n")
    args = file_safe(line.decode("utf-8", "surrogateescape").split(" "))
    compare("command_line " + os.path.basename(f), args, rest)
    compare("command_line --json " + os.path.basename(f), args + ["--json"], rest)
# Each CSV of the corpus as every command's batch, as JSON lines too.
for f in sorted(glob.glob(SRC + "/fuzz/corpus/csv_records/*")):
    data = open(f, "rb").read()
    for c in commands:
        compare("csv %s %s" % (c, os.path.basename(f)), [c, "--csv", "-"], data)
        compare("csv json %s %s" % (c, os.path.basename(f)), [c, "--csv", "-", "--json"], data)
# Every command's results, as text and as JSON: each value computed in turn,
# the notices, the values that may be null, and errors.
cases = [
    "indices --alpha 1.5 --beta 1.6 --gamma 1.7", "indices --beta 1.6 --gamma 1.7 --2vx 80",
    "indices --alpha 1.5 --gamma 1.7 --2vx 80", "indices --alpha 1.5 --beta 1.6 --2vx 80",
    "indices --alpha 1.5 --beta 1.6 --2vx 179",
    "compensator --type berek --material quartz --thickness 1 --lambda 589 --tilt 20",
    "compensator --type ehringhaus --material mag --thickness 1 --lambda 589 --tilt 20",
    "compensator --type ehringhaus --material calcite --thickness 0.1 --lambda 550 --tilt 30",
    "retardation --birefringence 0.01 --thickness 30", "retardation --retardation 550 --thickness 30",
    "retardation --retardation 550 --birefringence 0.009", "retardation --material quartz --thickness 30",
    "retardation --birefringence-at 486.1:0.0012,589.3:0.0004,656.3:-0.0003 --thickness 30",
    "snell --ni 1.5 --nt 1.0003 --theta-i 30", "snell --ni 1.5 --nt 1.0003 --theta-t 80",
    "snell --ni 1.2 --nt 1.5 --theta-i 30", "snell --nt 1.5 --theta-i 30 --theta-t 20",
    "snell --ni 1.5 --theta-i 30 --theta-t 20", "snell --ni 1.5 --nt 1.0 --theta-i 60",
    "brewster --ni 1 --nt 1.5", "fresnel --ni 1 --nt 1.5 --theta-i 30 --alpha 45",
    "fresnel --ni 1.5 --nt 1 --theta-i 60 --alpha 45",
    "cauchy --c1 1.5 --c2 0.01 --c3 0 --lambda 0.5", "gunter --b0 1 --b1 0 --b2 0 --b3 0 --lambda 589",
    "sellmeier --a0 0.8 --a1 5000 --lambda 589",
    "uniaxial --epsilon 1.55 --omega 1.54 --theta 30", "uniaxial --epsilon-prime 1.545 --omega 1.54 --theta 30",
    "uniaxial --epsilon 1.55 --epsilon-prime 1.545 --theta 30", "uniaxial --epsilon 1.55 --epsilon-prime 1.545 --omega 1.54",
    "section --beta 1.6 --gamma 1.7 --n 1.65 --theta-x 60 --theta-y 45 --theta-z 60",
    "section --alpha 1.5 --beta 1.6 --gamma 1.7 --theta-x 60 --theta-y 45 --theta-z 60",
    "kamb --na 0.85 --beta 1.6 --sr 30", "kamb --na 0.25 --beta 2.9 --sr 45", "kamb --na 0.85 --beta 1.3 --sr 40",
    "angle --phi1 10 --rho1 20 --phi2 30 --rho2 40",
    "liquid --n-oil 1.54 --t-bot 25 --dndt-bot 0.0004 --t-room 20",
    "colour 550", "colour 550 --illuminant a --parallel", "colour --find 'second-order blue' --thickness 30",
    "colour --find #3050c0 --thickness 30", "colour --material quartz --thickness 30",
    "identify --optic biaxial --two-v 80 --birefringence 0.009", "mineral quartz", "mineral qaurtz",
    "mineral calcte", "minerals", "indices --alpha 1.5", "snel --ni 1", "snell --nii 1.5",
    "compensator --type berk --material quartz --thickness 1 --lambda 589 --tilt 20",
]
for case in cases:
    args = [a.strip("'") for a in re.findall(r"'[^']*'|\S+", case)]
    compare("case", args)
    compare("case json", args + ["--json"])
for extra in sys.argv[4:]:
    # FILE=ARGS: a file of standard input with the arguments it is for.
    path, _, args = extra.partition("=")
    compare("extra " + extra, args.split(), open(path, "rb").read())

print("%d runs, %d differences" % (runs, len(diffs)))
for what, args, a, b in diffs[:20]:
    print("DIFF", what, args)
    for name, x, y in zip(("stdout", "stderr", "status"), a, b):
        if x != y:
            print("  ", name, repr(x)[:400], "\n   ->", repr(y)[:400])
sys.exit(1 if diffs else 0)
