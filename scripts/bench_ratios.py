#!/usr/bin/env python3
"""Prints the ratio of every ".../ours" and ".../reference" benchmark pair in Google Benchmark JSON
results: reference time / our time (higher is better), and the pair's target when the "ours" side
names one in its "target" counter. The time is the thread's CPU time, or the wall time for pairs
measured on it (their names end in "/real_time", after the side, as Google Benchmark appends it).
An "ours" side with a "ratio" counter measured its reference in the same run: that ratio is printed."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


# What Google Benchmark appends to a name for the way it measures ("/min_time:3.000",
# "/process_time", "/real_time", ...).
MEASURES = ("process_time", "real_time", "manual_time")
SETTINGS = ("min_time:", "min_warmup_time:", "iterations:", "repeats:", "threads:")


def split_name(name):
    """The pair's name, its side and whether it was measured on the wall clock."""
    parts = name.split("/")
    measures = []
    while parts and (parts[-1] in MEASURES or parts[-1].startswith(SETTINGS)):
        measures.append(parts.pop())
    side = parts.pop() if parts else ""
    return "/".join(parts), side, "real_time" in measures


def seconds(run, wall):
    # The thread's CPU time: on a shared machine the wall clock grows with everybody else's load.
    # Pairs measured on the wall clock (a frame rate a player sees) are compared on it.
    return run["real_time" if wall else "cpu_time"] * UNITS.get(run.get("time_unit", "ns"), 1e-9)


def main(paths):
    pairs = {}
    for path in paths:
        try:
            with open(path) as f:
                runs = json.load(f).get("benchmarks", [])
        except (OSError, ValueError) as error:
            print(f"{path}: {error}")
            continue
        for run in runs:
            if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
                continue
            name, side, wall = split_name(run["name"])
            if side in ("ours", "reference"):
                pairs.setdefault(name, {})[side] = run
                pairs[name]["wall"] = pairs[name].get("wall", False) or wall
    if not pairs:
        return 0
    print("\nRatios (reference time / our time, CPU time unless marked wall; higher is better):")
    below = 0
    for name in sorted(pairs):
        pair = pairs[name]
        if "ours" not in pair or "reference" not in pair:
            print(f"  {name:28} incomplete pair")
            continue
        wall = pair["wall"]
        # A side that measured its reference itself, just before it ran, reports that ratio: it
        # is nearer the truth on a busy machine than the reference measured apart.
        ratio = pair["ours"].get("ratio") or seconds(pair["reference"], wall) / seconds(pair["ours"], wall)
        target = pair["ours"].get("target")
        verdict = ""
        if target:
            met = ratio >= target
            below += 0 if met else 1
            verdict = f"  target >= {target:g}: {'met' if met else 'NOT MET'}"
        print(f"  {name:28} {ratio:8.3f}{' wall' if wall else '     '}{verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
