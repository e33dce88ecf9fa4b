#!/usr/bin/python3
"""Plays the campaign with the autoplay bot and writes a balance report.

Usage: tools/balance_report.py [--binary build-rel/tankfall] [--stages 1-100]
                               [--seeds 1,2,3] [--jobs 2]
                               [--out docs/balance-report.md]

Each seed is one run of the game from an empty data folder: the bot plays
the campaign as a steady player (spending between battles, a few sessions a
day on the run's own clock) until the last stage asked for is won. After
every battle the bot logs a line "autoplay battle {...}" with the outcome and
what the save holds; the report is made from those lines. The plot
(the report's name with .png) shows the stage reached against battles played
and against simulated days.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CLOCK = "2026-03-02T08:00:00Z"
# Battles the campaign may take with the bot's play (see the report's top).
TARGET_BATTLES_PER_STAGE = 1.5
MAX_TRIES_OK = 4
TARGET_DAYS = 7


def parse_range(text):
    if "-" in text and "," not in text:
        a, b = text.split("-", 1)
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",") if x]


def play(binary, last_stage, seed, max_battles, extra, logs=None):
    """One campaign run; returns the bot's battle records and the summary."""
    with tempfile.TemporaryDirectory(prefix="tankfall-campaign-") as data:
        cmd = [binary, "--headless", "--autoplay", "--seed", str(seed), "--clock", CLOCK,
               "--seconds", str(max_battles * 400), "--data-dir", data,
               "--set", f"autoplay.battles={max_battles}", "--set", f"autoplay.untilStage={last_stage}"]
        for kv in extra:
            cmd += ["--set", kv]
        proc = subprocess.run(cmd, capture_output=True, text=True)
    if logs:
        with open(os.path.join(logs, f"seed{seed}.log"), "w") as f:
            f.write(proc.stderr)
    battles = []
    for line in proc.stderr.splitlines():
        at = line.find("autoplay battle {")
        if at >= 0:
            battles.append(json.loads(line[at + len("autoplay battle "):]))
    summary = [l for l in proc.stdout.splitlines() if l.startswith("{")]
    print(f"seed {seed}: {len(battles)} battles, exit {proc.returncode}", file=sys.stderr)
    # What went wrong in a run that did not end cleanly.
    if proc.returncode:
        for line in [l for l in proc.stderr.splitlines() if "[error]" in l or "tankfall:" in l][:5]:
            print(f"  {line}", file=sys.stderr)
    return {"seed": seed, "battles": battles, "exit": proc.returncode,
            "summary": json.loads(summary[-1]) if summary else {}}


def campaign_battles(run):
    """The run's campaign battles (raids and other modes are left out)."""
    return [b for b in run["battles"] if isinstance(b.get("stage"), int) and b.get("mode", "campaign") == "campaign"]


def per_stage(runs, stages):
    rows = []
    for stage in stages:
        first_wins, tries, at_win = 0, [], []
        for run in runs:
            fights = [b for b in campaign_battles(run) if b["stage"] == stage]
            won = [i for i, b in enumerate(fights) if b.get("outcome") == "victory"]
            if not fights:
                continue
            first_wins += fights[0].get("outcome") == "victory"
            if won:
                tries.append(won[0] + 1)
                at_win.append(fights[won[0]])
        rows.append({"stage": stage, "runs": sum(1 for r in runs if any(b["stage"] == stage for b in campaign_battles(r))),
                     "firstWins": first_wins, "tries": tries, "atWin": at_win})
    return rows


def mean(xs):
    return sum(xs) / len(xs) if xs else 0


def skills_text(records):
    """Mean level of each skill owned at the win, 'id:level'."""
    levels = {}
    for r in records:
        for sid, lvl in r.get("skills", {}).items():
            levels.setdefault(int(sid), []).append(lvl)
    return " ".join(f"{sid}:{mean(v):.0f}" for sid, v in sorted(levels.items())) or "-"


def plot(runs, path):
    try:
        import matplotlib
    except ImportError:
        sys.exit("matplotlib is missing: install python3-matplotlib (scripts/install-deps.sh) and run the "
                 "tool with the system python3")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, (a, b) = plt.subplots(1, 2, figsize=(11, 4.2))
    for run in runs:
        bs = campaign_battles(run)
        a.step([x["battle"] for x in bs], [x["highest"] for x in bs], where="post", label=f"seed {run['seed']}")
        b.step([x["days"] for x in bs], [x["highest"] for x in bs], where="post", label=f"seed {run['seed']}")
    a.set_xlabel("battles played")
    b.set_xlabel("simulated days")
    for ax in (a, b):
        ax.set_ylabel("stage reached")
        ax.grid(alpha=0.3)
        ax.legend()
    fig.suptitle("Campaign progress of the autoplay bot")
    fig.tight_layout()
    fig.savefig(path, dpi=80)


def boss_steps(rows):
    """Each boss stage's winning fight against those of the four stages before it."""
    won = {r["stage"]: mean([x.get("seconds", 0) for x in r["atWin"]]) for r in rows if r["atWin"]}
    ratios, flat = [], []
    for stage in sorted(won):
        before = [won[s] for s in range(stage - 4, stage) if s in won]
        if stage % 5 or not before:
            continue
        ratio = won[stage] / mean(before)
        ratios.append(ratio)
        if ratio <= 1:
            flat.append(stage)
    if not ratios:
        return "Boss stages: none won."
    return (f"Boss stages: the winning fight lasts {mean(ratios):.2f} times as long as those of the four stages "
            f"before it on average (least {min(ratios):.2f}); no step up at: {', '.join(map(str, flat)) or 'none'}.")


def report(runs, stages, args, plot_name):
    rows = per_stage(runs, stages)
    last = stages[-1]
    finished = [r for r in runs if any(b.get("stage") == last and b.get("outcome") == "victory" for b in campaign_battles(r))]
    to_finish = []
    for r in finished:
        bs = campaign_battles(r)
        end = next(b for b in bs if b["stage"] == last and b.get("outcome") == "victory")
        to_finish.append((end["battle"], end["days"]))
    target = round(TARGET_BATTLES_PER_STAGE * len(stages))
    text = [
        "# Balance report", "",
        f"Target: the campaign (stages {stages[0]}-{last}) finished with every seed in at most {target} battles "
        f"({TARGET_BATTLES_PER_STAGE} a stage) and under {TARGET_DAYS} simulated days, no stage needing more than "
        f"{MAX_TRIES_OK} tries, each boss stage (every fifth) a step up from the stages before it (a longer fight), "
        "every raid won when it opens. With four ten-minute sessions a day the pace is set by the chest timers and "
        "the offline income more than by retries: a steady player wins most stages at the first try and stalls "
        "nowhere.", "",
        f"The autoplay bot from an empty data folder, one run per seed (seeds {args.seeds}), "
        "spending between battles and playing a few sessions a day on the run's own clock "
        "(starting " + CLOCK + "). Made by `tools/balance_report.py`; rerun it after changing tables or scripts.", "",
        f"Finished: {len(finished)}/{len(runs)} runs"
        + (f", in {mean([b for b, _ in to_finish]):.0f} battles and {mean([d for _, d in to_finish]):.1f} "
           f"simulated days on average (most {max(b for b, _ in to_finish)} battles, "
           f"{max(d for _, d in to_finish):.1f} days)." if to_finish else "."), "",
        f"![stage reached]({plot_name})", "",
        "Per stage: first-try win rate over the runs; tries to the first win (mean, most); at that win the tank "
        "(id and level), the skills owned (id:mean level), coins, gems and the simulated day (means); seconds "
        "is the winning battle's length.", "",
        "| stage | first try | tries (mean / most) | seconds to win | tank | skills | coins | gems | day |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    for row in rows:
        if not row["runs"]:
            text.append(f"| {row['stage']} | not reached | | | | | | | |")
            continue
        w = row["atWin"]
        boss = " (boss)" if row["stage"] % 5 == 0 else ""
        if not w:
            text.append(f"| {row['stage']}{boss} | 0% | never won | | | | | | |")
            continue
        tries = f"{mean(row['tries']):.1f} / {max(row['tries'])}"
        tanks = sorted({f"{x['tank']}" for x in w})
        text.append(
            f"| {row['stage']}{boss} | {100 * row['firstWins'] // row['runs']}% | {tries} | "
            f"{mean([x.get('seconds', 0) for x in w]):.0f} | "
            f"{'/'.join(tanks)} L{mean([x['tankLevel'] for x in w]):.0f} | {skills_text(w)} | "
            f"{mean([x['coins'] for x in w]):.0f} | {mean([x['gems'] for x in w]):.0f} | "
            f"{mean([x['days'] for x in w]):.1f} |")
    raids = [b for r in runs for b in r["battles"] if b.get("mode") == "raid"]
    if raids:
        text += ["", "Raids (played after campaign battles while a free one is left):", "",
                 "| raid | played | won | first win at stage reached | first played at stage reached |",
                 "|---|---|---|---|---|"]
        for rid in sorted({b.get("id") for b in raids}, key=str):
            these = [b for b in raids if b.get("id") == rid]
            wins = [b for b in these if b.get("outcome") == "victory"]
            text.append(f"| {rid} | {len(these)} | {len(wins)} | "
                        f"{min(b['highest'] for b in wins) if wins else '-'} | {min(b['highest'] for b in these)} |")
    else:
        text += ["", "Raids: none played."]
    hard = [r["stage"] for r in rows if r["runs"] and (len(r["tries"]) < r["runs"] or max(r["tries"]) > MAX_TRIES_OK)]
    text += ["", "Stages needing more than %d tries (or never won) in some run: %s."
             % (MAX_TRIES_OK, ", ".join(map(str, hard)) or "none")]
    text += ["", boss_steps(rows)]
    return "\n".join(text) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join("build-rel", "tankfall"))
    ap.add_argument("--stages", default="1-100", help="first-last stage; the run goes on until the last is won")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--jobs", type=int, default=2, help="runs at the same time")
    ap.add_argument("--battles", type=int, default=0, help="most battles a run may take (default 8 a stage)")
    ap.add_argument("--set", action="append", default=[], help="extra KEY=VALUE run setting")
    ap.add_argument("--out", default=os.path.join("docs", "balance-report.md"))
    ap.add_argument("--logs", help="folder for each run's log (seedN.log)")
    args = ap.parse_args()
    stages, seeds = parse_range(args.stages), parse_range(args.seeds)
    max_battles = args.battles or 8 * stages[-1]
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        if args.logs:
            os.makedirs(args.logs, exist_ok=True)
        runs = list(pool.map(lambda s: play(args.binary, stages[-1], s, max_battles, args.set, args.logs), seeds))
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    plot_path = os.path.splitext(args.out)[0] + ".png"
    plot(runs, plot_path)
    text = report(runs, stages, args, os.path.basename(plot_path))
    with open(args.out, "w") as f:
        f.write(text)
    print(text)


if __name__ == "__main__":
    main()
