#!/bin/sh
# Runs the program under valgrind's memcheck on one input. Passes when the
# program exits with the expected status and valgrind has nothing to report:
# no memory error, nothing definitely or indirectly lost.
#   memcheck.sh VALGRIND PROGRAM INPUT STATUS
valgrind=$1 program=$2 input=$3 expected=$4
log=$(mktemp) || exit 2
printf '%s' "$input" |
  "$valgrind" -q --log-file="$log" --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    "$program" >/dev/null 2>&1
status=$?
cat "$log"
valgrind_reported=false
[ -s "$log" ] && valgrind_reported=true
rm -f "$log"
if [ "$status" -ne "$expected" ] || $valgrind_reported; then
  echo "memcheck: status $status (expected $expected), valgrind output above" >&2
  exit 1
fi
