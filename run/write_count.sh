#!/bin/sh
# Counts the write(2) calls of one complete run under strace. Passes when
# there are no more than the pieces the dialogue writes, so never one per
# character, and at least three, since what comes before each of the two
# waits for an answer must have been written by then. (That it is written
# before the wait itself, the prompt tests show.) Skips (status 77) where
# strace cannot trace, such as where ptrace is denied.
#   write_count.sh STRACE PROGRAM INPUT PIECES
strace=$1 program=$2 input=$3 pieces=$4
if ! "$strace" -o /dev/null true 2>/dev/null; then
  echo "write_count: strace cannot trace here; skipped" >&2
  exit 77
fi
log=$(mktemp) || exit 2
printf '%s' "$input" | "$strace" -f -e trace=write -o "$log" "$program" >/dev/null
writes=$(grep -c 'write(' "$log")
rm -f "$log"
echo "write_count: $writes calls of write(2) for $pieces pieces"
if [ "$writes" -gt "$pieces" ] || [ "$writes" -lt 3 ]; then
  echo "write_count: expected from 3 to $pieces" >&2
  exit 1
fi
