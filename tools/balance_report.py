#!/usr/bin/env python3
"""Plays campaign stages with the autoplay bot and reports how often it wins.

Usage: tools/balance_report.py [--binary build/tankfall] [--stages 1-10]
                               [--seeds 1,2,3] [--out docs/balance-report.md]

Each run starts from an empty data folder with a first-level tank, so the
table shows what a new player's tank can do on each stage.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def parse_range(text):
    if "-" in text:
        a, b = text.split("-", 1)
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",") if x]


def play(binary, stage, seed):
    with tempfile.TemporaryDirectory(prefix="tankfall-balance-") as data:
        cmd = [binary, "--headless", "--autoplay", "--seed", str(seed), "--clock", "2026-03-01T10:00:00Z",
               "--seconds", "900", "--data-dir", data, "--set", f"autoplay.stage={stage}"]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=600).stdout
    lines = [l for l in out.splitlines() if l.startswith("{")]
    return json.loads(lines[-1]) if lines else {}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join("build", "tankfall"))
    ap.add_argument("--stages", default="1-10")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--out", default="")
    args = ap.parse_args()
    stages, seeds = parse_range(args.stages), parse_range(args.seeds)
    rows = []
    for stage in stages:
        results = [play(args.binary, stage, seed) for seed in seeds]
        wins = sum(1 for r in results if r.get("outcome") == "victory")
        secs = [r.get("seconds", 0) for r in results if r.get("outcome") == "victory"]
        avg = sum(secs) / len(secs) if secs else 0
        rows.append((stage, wins, len(seeds), avg, [r.get("outcome", "?") for r in results]))
        print(f"stage {stage}: {wins}/{len(seeds)} won", file=sys.stderr)
    text = ["# Balance report", "",
            "The autoplay bot with a first-level tank, from an empty data folder, one run per seed",
            f"(seeds {args.seeds}). Made by `tools/balance_report.py`; rerun it after changing tables or scripts.", "",
            "| stage | wins | win rate | mean seconds to claim a win | outcomes |", "|---|---|---|---|---|"]
    for stage, wins, n, avg, outcomes in rows:
        text.append(f"| {stage} | {wins}/{n} | {100 * wins // n}% | {avg:.0f} | {', '.join(outcomes)} |")
    total = sum(r[1] for r in rows)
    text += ["", f"Overall: {total}/{sum(r[2] for r in rows)} runs won."]
    report = "\n".join(text) + "\n"
    if args.out:
        with open(args.out, "w") as f:
            f.write(report)
    print(report)


if __name__ == "__main__":
    main()
