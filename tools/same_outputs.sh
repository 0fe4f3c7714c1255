#!/usr/bin/env bash
# Shows that two builds of Prismel write the same bytes and exit with the same
# status: on every seed of the fuzzers' corpora (the dialogue's sessions and
# the command line's calls, each with its standard input), on a long scripted
# session, on a CSV batch of a million rows and on every command's help.
# For a change that must leave every output as it was: build the commit
# before it and the tree after it, and compare.
#   Usage: tools/same_outputs.sh OLD_PRISMEL NEW_PRISMEL MAKE_SESSION [rows]
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1 new=$2 make_session=$3 rows=${4:-1000000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
compared=0 differing=0

old=$(realpath "$old") new=$(realpath "$new") make_session=$(realpath "$make_session")

# same NAME INPUT ARGUMENTS...: both programs on INPUT with ARGUMENTS, each in
# an empty folder of its own, where the files they write (a chart with no
# --output) are compared too.
same() {
  local name=$1 input
  input=$(realpath "$2")
  shift 2
  local old_status=0 new_status=0
  rm -rf "$scratch/old_folder" "$scratch/new_folder"
  mkdir "$scratch/old_folder" "$scratch/new_folder"
  (cd "$scratch/old_folder" && "$old" "$@") <"$input" >"$scratch/old" 2>&1 || old_status=$?
  (cd "$scratch/new_folder" && "$new" "$@") <"$input" >"$scratch/new" 2>&1 || new_status=$?
  compared=$((compared + 1))
  if [ "$old_status" != "$new_status" ] || ! cmp -s "$scratch/old" "$scratch/new" ||
    ! diff -r "$scratch/old_folder" "$scratch/new_folder" >/dev/null; then
    differing=$((differing + 1))
    echo "differs: $name (status $old_status, then $new_status)"
    diff <(od -c "$scratch/old") <(od -c "$scratch/new") | head -n 10 || true
  fi
}

for seed in fuzz/corpus/dialogue/*; do
  same "$seed" "$seed"
done
# A call's first line is its arguments; the rest its standard input.  A file
# it names is standard input or output instead, as the fuzzer runs it.
for seed in fuzz/corpus/command_line/*; do
  tail -n +2 "$seed" >"$scratch/input"
  read -r -a arguments < <(head -n 1 "$seed" | sed -E 's/(--(output|csv|minerals))[ =][^ ]*/\1 -/g')
  same "$seed" "$scratch/input" "${arguments[@]}"
done
"$make_session" 100000 >"$scratch/session"
same "a session of 100000 calculations" "$scratch/session"
/usr/bin/python3 bench/make_rows.py "$rows" >"$scratch/rows.csv"
same "a batch of $rows rows" /dev/null retardation --csv "$scratch/rows.csv"
same "the same as JSON lines" /dev/null retardation --csv "$scratch/rows.csv" --json
same "help" /dev/null --help
for command in $("$new" completion bash | sed -n "s/.*local commands='\([^']*\)'.*/\1/p" | head -n 1); do
  same "$command --help" /dev/null "$command" --help
done
same "completion" /dev/null completion bash
echo "$compared compared, $differing differing"
[ "$differing" = 0 ]
