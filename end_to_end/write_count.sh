#!/bin/sh
# Counts the write(2) calls of one complete run under strace. Passes when
# there are at most a quarter as many as the bytes written, so never one per
# character or per byte, however the output is cut into pieces, and at least
# three, since what comes before each of the two waits for an answer must
# have been written by then. (That it is written before the wait itself, the
# prompt tests show.) Skips (status 77) where strace cannot trace, such as
# where ptrace is denied.
#   write_count.sh STRACE PROGRAM INPUT
strace=$1 program=$2 input=$3
if ! "$strace" -o /dev/null true 2>/dev/null; then
  echo "write_count: strace cannot trace here; skipped" >&2
  exit 77
fi
log=$(mktemp) || exit 2
out=$(mktemp) || exit 2
printf '%s' "$input" | "$strace" -f -e trace=write -o "$log" "$program" >"$out"
status=$?  # strace's is the program's
bytes=$(wc -c <"$out")
writes=$(grep -c 'write(' "$log")
rm -f "$log" "$out"
if [ "$status" -ne 0 ]; then
  echo "write_count: the run ended with status $status, not as a complete run" >&2
  exit 1
fi
most=$((bytes / 4))
echo "write_count: $writes calls of write(2) for $bytes bytes"
if [ "$writes" -gt "$most" ] || [ "$writes" -lt 3 ]; then
  echo "write_count: expected from 3 to $most" >&2
  exit 1
fi
