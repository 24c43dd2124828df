#!/usr/bin/env python3
"""Times whole runs of fruitsalad side by side with /bin/true.

Each pair runs both programs once, in alternating order, with the same
standard input (a file) and standard output (/dev/null); the ratio of each
pair is taken, and the median ratio is printed for every step. Ratios of
pairs hold up when the machine's speed drifts between pairs.

    bench/whole_run.py build/release/fruitsalad [--pairs 400]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STEPS = ["3", "54", "1000000000", "2147483647", "-2147483648"]


def timed_run(path, input_path):
    actions = [
        (os.POSIX_SPAWN_OPEN, 0, input_path, os.O_RDONLY, 0),
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
    ]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(path, [path], {}, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{path} failed with status {os.waitstatus_to_exitcode(status)}")
    return elapsed


def compare(program, baseline, input_path, pairs):
    ratios, ours, theirs = [], [], []
    for _ in range(10):  # warm-up
        timed_run(program, input_path)
        timed_run(baseline, input_path)
    for pair in range(pairs):
        if pair % 2:
            a = timed_run(program, input_path)
            b = timed_run(baseline, input_path)
        else:
            b = timed_run(baseline, input_path)
            a = timed_run(program, input_path)
        ours.append(a)
        theirs.append(b)
        ratios.append(a / b)
    return statistics.median(ours), statistics.median(theirs), statistics.median(ratios)


def count_writes(program, input_path):
    """The number of write(2) calls of one complete run, if strace is there."""
    if not shutil.which("strace"):
        return None
    with open(input_path, "rb") as stdin, tempfile.TemporaryDirectory() as scratch:
        log = os.path.join(scratch, "trace")
        subprocess.run(["strace", "-f", "-e", "trace=write", "-o", log, program],
                       stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        with open(log) as trace:
            return sum(1 for line in trace if "write(" in line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the fruitsalad binary")
    parser.add_argument("--baseline", default="/bin/true")
    parser.add_argument("--pairs", type=int, default=400)
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    print(f"{'step':>12}  {'fruitsalad':>10}  {'baseline':>10}  {'ratio':>6}")
    with tempfile.TemporaryDirectory() as scratch:
        for step in STEPS:
            input_path = os.path.join(scratch, "input")
            with open(input_path, "w") as handle:
                handle.write(f"{step}\npeach\n")
            ours, theirs, ratio = compare(program, args.baseline, input_path, args.pairs)
            print(f"{step:>12}  {ours / 1e6:8.3f}ms  {theirs / 1e6:8.3f}ms  {ratio:6.2f}")
        writes = count_writes(program, input_path)
    if writes is not None:
        print(f"write(2) calls in one complete run: {writes}")


if __name__ == "__main__":
    main()
