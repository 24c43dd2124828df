#!/bin/sh
# Counts the write(2) calls of one run under strace. Passes when there are
# exactly as many as expected: one per piece the dialogue writes, never one
# per character, and nothing held back to be written in bulk. Skips (status
# 77) where strace cannot trace, such as where ptrace is denied.
#   write_count.sh STRACE PROGRAM INPUT EXPECTED
strace=$1 program=$2 input=$3 expected=$4
if ! "$strace" -o /dev/null true 2>/dev/null; then
  echo "write_count: strace cannot trace here; skipped" >&2
  exit 77
fi
log=$(mktemp) || exit 2
printf '%s' "$input" | "$strace" -f -e trace=write -o "$log" "$program" >/dev/null
writes=$(grep -c 'write(' "$log")
rm -f "$log"
if [ "$writes" -ne "$expected" ]; then
  echo "write_count: $writes calls of write(2), expected $expected" >&2
  exit 1
fi
