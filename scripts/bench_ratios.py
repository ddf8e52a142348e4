#!/usr/bin/env python3
"""Prints the ratio of every ".../ours" and ".../reference" benchmark pair in Google Benchmark JSON
results: reference CPU time / our CPU time (higher is better), and the pair's target when the "ours" side
names one in its "target" counter."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def seconds(run):
    # The thread's CPU time: on a shared machine the wall clock grows with everybody else's load.
    return run["cpu_time"] * UNITS.get(run.get("time_unit", "ns"), 1e-9)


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
            name, _, side = run["name"].rpartition("/")
            if side in ("ours", "reference"):
                pairs.setdefault(name, {})[side] = run
    if not pairs:
        return 0
    print("\nRatios (reference CPU time / our CPU time; higher is better):")
    below = 0
    for name in sorted(pairs):
        pair = pairs[name]
        if "ours" not in pair or "reference" not in pair:
            print(f"  {name:28} incomplete pair")
            continue
        ratio = seconds(pair["reference"]) / seconds(pair["ours"])
        target = pair["ours"].get("target")
        verdict = ""
        if target:
            met = ratio >= target
            below += 0 if met else 1
            verdict = f"  target >= {target:g}: {'met' if met else 'NOT MET'}"
        print(f"  {name:28} {ratio:8.3f}{verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
