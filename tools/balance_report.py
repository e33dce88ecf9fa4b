#!/usr/bin/python3
"""Plays the campaign with the autoplay bot and writes a balance report.

Each seed is played from an empty data folder at every skill asked for (a
typical player 0.6 and a strong one 1.0 by default), once for each spending
policy: careful (the main runs), greedy, and none (to see where play alone
stalls). The bot plays a few sessions a day on the run's own clock until the
last stage asked for is won. After every battle it logs a line
"autoplay battle {...}" with the outcome and what the save holds; the report
is made from those lines: the designed targets and whether each is met, a
table per stage for each skill, plots of the stage reached by battle and by
day, and a short JSON file beside the report (same name, .json).

Held-out seeds (--holdout 11-13), seeds the tables were not tuned on, are
played the same way and checked against the same targets in a section of
their own (and under "holdout" in the JSON file).

Example: tools/balance_report.py --binary build-rel/tankfall --seeds 1-5 --holdout 11-13 --jobs 6
A short segment: --stages 1-20 --seeds 1 --skills 0.6
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CLOCK = "2026-03-02T08:00:00Z"
POLICIES = ("careful", "greedy", "none")
# Battles a run with no spending plays before it counts as stalled where it is.
NOSPEND_BATTLES = 60

# The designed curve for the typical player (skill 0.6, careful spending).
TARGETS = {
    "first_try_normal": (0.70, 0.90),
    "first_try_boss": (0.40, 0.70),
    "max_tries": 6,
    "days": (14, 30),
    "stages_per_day_after_day1": 12,
    "nospend_stalls_before": 25,
}
TYPICAL, STRONG = "0.6", "1.0"


def parse_range(text):
    if "-" in text and "," not in text:
        a, b = text.split("-", 1)
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",") if x]


def play(binary, last_stage, seed, skill, policy, max_battles, extra, logs=None, assets=None):
    """One campaign run; returns the bot's battle records and the summary."""
    battles_cap = min(max_battles, NOSPEND_BATTLES) if policy == "none" else max_battles
    with tempfile.TemporaryDirectory(prefix="tankfall-campaign-") as data:
        cmd = [binary, "--headless", "--autoplay", "--seed", str(seed), "--clock", CLOCK,
               "--seconds", str(battles_cap * 400), "--data-dir", data,
               "--set", f"autoplay.battles={battles_cap}", "--set", f"autoplay.untilStage={last_stage}",
               "--set", f"autoplay.skill={skill}", "--set", f"autoplay.spend={policy}"]
        if assets:
            cmd += ["--assets", assets]
        for kv in extra:
            cmd += ["--set", kv]
        proc = subprocess.run(cmd, capture_output=True, text=True)
    if logs:
        with open(os.path.join(logs, f"seed{seed}-skill{skill}-{policy}.log"), "w") as f:
            f.write(proc.stderr)
    battles = []
    for line in proc.stderr.splitlines():
        at = line.find("autoplay battle {")
        if at >= 0:
            battles.append(json.loads(line[at + len("autoplay battle "):]))
    summary = [l for l in proc.stdout.splitlines() if l.startswith("{")]
    print(f"seed {seed} skill {skill} {policy}: {len(battles)} battles, exit {proc.returncode}", file=sys.stderr)
    if proc.returncode and policy != "none":
        for line in [l for l in proc.stderr.splitlines() if "[error]" in l or "tankfall:" in l][:5]:
            print(f"  {line}", file=sys.stderr)
    return {"seed": seed, "skill": skill, "policy": policy, "battles": battles, "exit": proc.returncode,
            "summary": json.loads(summary[-1]) if summary else {}}


def campaign_battles(run):
    """The run's campaign battles (raids and other modes are left out)."""
    return [b for b in run["battles"] if isinstance(b.get("stage"), int) and b.get("mode", "campaign") == "campaign"]


def mean(xs):
    xs = list(xs)
    return sum(xs) / len(xs) if xs else 0


def per_stage(runs, stages):
    rows = []
    for stage in stages:
        first_wins, tries, at_win, reached = 0, [], [], 0
        for run in runs:
            fights = [b for b in campaign_battles(run) if b["stage"] == stage]
            if not fights:
                continue
            reached += 1
            won = [i for i, b in enumerate(fights) if b.get("outcome") == "victory"]
            first_wins += fights[0].get("outcome") == "victory"
            if won:
                tries.append(won[0] + 1)
                at_win.append(fights[won[0]])
            else:
                tries.append(len(fights))
        rows.append({"stage": stage, "runs": reached, "firstWins": first_wins, "tries": tries, "atWin": at_win})
    return rows


def finish(run, last):
    """(battles, days) at the last stage's win, or None."""
    for b in campaign_battles(run):
        if b["stage"] == last and b.get("outcome") == "victory":
            return b["battle"], b["days"]
    return None


def stages_per_day(run):
    """New stages won on each day of the run (day 0 is the first)."""
    per = {}
    for b in campaign_battles(run):
        if b.get("outcome") == "victory":
            per[int(math.floor(b["days"]))] = per.get(int(math.floor(b["days"])), 0) + 1
    return per


def summarise(runs, stages, skill):
    """The JSON figures of one skill."""
    last = stages[-1]
    main = [r for r in runs if r["skill"] == skill and r["policy"] == "careful"]
    rows = per_stage(main, stages)
    normal = [r for r in rows if r["runs"] and r["stage"] % 5]
    boss = [r for r in rows if r["runs"] and r["stage"] % 5 == 0]
    ends = [finish(r, last) for r in main]
    done = [e for e in ends if e]
    busiest = max([n for r in main for d, n in stages_per_day(r).items() if d >= 1] or [0])

    def by_policy(policy):
        these = [r for r in runs if r["skill"] == skill and r["policy"] == policy]
        ends = [finish(r, last) for r in these]
        return these, [e for e in ends if e]

    nospend, _ = by_policy("none")
    greedy, greedy_done = by_policy("greedy")
    highest = [max([b["highest"] for b in campaign_battles(r)] or [1]) for r in nospend]
    return {
        "seeds": [r["seed"] for r in main],
        "stages": f"{stages[0]}-{last}",
        "finished": len(done),
        "battles_mean": round(mean(b for b, _ in done), 1),
        "days_mean": round(mean(d for _, d in done), 2),
        "days_most": round(max([d for _, d in done] or [0]), 2),
        "first_try_normal": round(sum(r["firstWins"] for r in normal) / max(1, sum(r["runs"] for r in normal)), 3),
        "first_try_boss": round(sum(r["firstWins"] for r in boss) / max(1, sum(r["runs"] for r in boss)), 3),
        "max_tries": max([t for r in rows for t in r["tries"]] or [0]),
        "most_stages_a_day_after_day1": busiest,
        "nospend_stage_reached": round(mean(highest), 1) if highest else None,
        "greedy_finished": len(greedy_done) if greedy else None,
        "greedy_days_mean": round(mean(d for _, d in greedy_done), 2) if greedy_done else None,
    }


def checks(fig, strong, full_campaign):
    """(target text, met) pairs for the typical player's figures."""
    t = TARGETS
    out = [
        (f"first-try wins on normal stages {t['first_try_normal'][0]:.0%}-{t['first_try_normal'][1]:.0%}: "
         f"{fig['first_try_normal']:.0%}", t["first_try_normal"][0] <= fig["first_try_normal"] <= t["first_try_normal"][1]),
        (f"first-try wins on boss stages {t['first_try_boss'][0]:.0%}-{t['first_try_boss'][1]:.0%}: "
         f"{fig['first_try_boss']:.0%}", t["first_try_boss"][0] <= fig["first_try_boss"] <= t["first_try_boss"][1]),
        (f"no stage needs more than {t['max_tries']} tries in any run: most {fig['max_tries']}",
         fig["max_tries"] <= t["max_tries"]),
        (f"every run finishes: {fig['finished']}/{len(fig['seeds'])}", fig["finished"] == len(fig["seeds"])),
    ]
    if full_campaign:
        out.append((f"the campaign takes {t['days'][0]}-{t['days'][1]} simulated days: {fig['days_mean']:.1f} on "
                    f"average (most {fig['days_most']:.1f})",
                    t["days"][0] <= fig["days_mean"] and fig["days_most"] <= t["days"][1]))
    out.append((f"no day after the first clears more than {t['stages_per_day_after_day1']} stages: most "
                f"{fig['most_stages_a_day_after_day1']}",
                fig["most_stages_a_day_after_day1"] <= t["stages_per_day_after_day1"]))
    if fig["nospend_stage_reached"] is not None:
        out.append((f"without spending the bot stalls before stage {t['nospend_stalls_before']}: stage "
                    f"{fig['nospend_stage_reached']:.1f} reached in {NOSPEND_BATTLES} battles on average",
                    fig["nospend_stage_reached"] < t["nospend_stalls_before"]))
    if fig["greedy_days_mean"] is not None:
        out.append((f"greedy spending is faster than careful: {fig['greedy_days_mean']:.1f} days against "
                    f"{fig['days_mean']:.1f}", fig["greedy_days_mean"] < fig["days_mean"]))
    if strong:
        out.append((f"the strong player (skill {STRONG}) finishes in fewer days: {strong['days_mean']:.1f} against "
                    f"{fig['days_mean']:.1f}", strong["finished"] == len(strong["seeds"]) and
                    strong["days_mean"] < fig["days_mean"]))
    return out


def skills_text(records):
    """Mean level of each skill owned at the win, 'id:level'."""
    levels = {}
    for r in records:
        for sid, lvl in r.get("skills", {}).items():
            levels.setdefault(int(sid), []).append(lvl)
    return " ".join(f"{sid}:{mean(v):.0f}" for sid, v in sorted(levels.items())) or "-"


def plot(runs, skills, path):
    try:
        import matplotlib
    except ImportError:
        sys.exit("matplotlib is missing: install python3-matplotlib (scripts/install-deps.sh) and run the "
                 "tool with the system python3")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, axes = plt.subplots(len(skills), 2, figsize=(11, 3.6 * len(skills)), squeeze=False)
    colours = {"careful": "tab:blue", "greedy": "tab:green", "none": "tab:red"}
    for row, skill in zip(axes, skills):
        a, b = row
        for policy in POLICIES:
            first = True
            for run in [r for r in runs if r["skill"] == skill and r["policy"] == policy]:
                bs = campaign_battles(run)
                label = policy if first else None
                first = False
                a.step([x["battle"] for x in bs], [x["highest"] for x in bs], where="post", color=colours[policy],
                       alpha=0.7, lw=1, label=label)
                b.step([x["days"] for x in bs], [x["highest"] for x in bs], where="post", color=colours[policy],
                       alpha=0.7, lw=1, label=label)
        a.set_xlabel("battles played")
        b.set_xlabel("simulated days")
        for ax in (a, b):
            ax.set_ylabel(f"stage reached (skill {skill})")
            ax.grid(alpha=0.3)
            ax.legend(title="spending")
    fig.suptitle("Campaign progress of the autoplay bot, one line per seed")
    fig.tight_layout()
    fig.savefig(path, dpi=80)


def stage_table(rows):
    text = ["| stage | first try | tries (mean / most) | seconds to win | health left | tank | skills | coins | gems "
            "| day |", "|---|---|---|---|---|---|---|---|---|---|"]
    for row in rows:
        if not row["runs"]:
            text.append(f"| {row['stage']} | not reached | | | | | | | | |")
            continue
        w = row["atWin"]
        boss = " (boss)" if row["stage"] % 5 == 0 else ""
        if not w:
            text.append(f"| {row['stage']}{boss} | 0% | never won | | | | | | | |")
            continue
        tanks = sorted({f"{x['tank']}" for x in w})
        text.append(
            f"| {row['stage']}{boss} | {100 * row['firstWins'] // row['runs']}% | "
            f"{mean(row['tries']):.1f} / {max(row['tries'])} | {mean(x.get('seconds', 0) for x in w):.0f} | "
            f"{mean(x.get('healthLeft', 0) for x in w):.0%} | "
            f"{'/'.join(tanks)} L{mean(x['tankLevel'] for x in w):.0f} | {skills_text(w)} | "
            f"{mean(x['coins'] for x in w):.0f} | {mean(x['gems'] for x in w):.0f} | "
            f"{mean(x['days'] for x in w):.1f} |")
    return text


def met_list(figures, full):
    typical = figures.get(TYPICAL)
    if not typical:
        return []
    return [f"- {'met' if ok else '**not met**'}: {what}" for what, ok in checks(typical, figures.get(STRONG), full)]


def report(runs, stages, skills, args, plot_name, figures, held=None):
    last = stages[-1]
    full = stages[0] == 1 and last == 100
    t = TARGETS
    text = [
        "# Balance report", "",
        "## Targets", "",
        f"The designed curve, for a typical player (bot skill {TYPICAL}) who spends with care, over at least five "
        "seeds:", "",
        f"- first-try wins on normal stages {t['first_try_normal'][0]:.0%}-{t['first_try_normal'][1]:.0%}, on boss "
        f"stages (every fifth) {t['first_try_boss'][0]:.0%}-{t['first_try_boss'][1]:.0%}; no stage needs more than "
        f"{t['max_tries']} tries in any run;",
        f"- the campaign takes {t['days'][0]}-{t['days'][1]} simulated days of four ten-minute sessions a day, and no "
        f"day after the first clears more than {t['stages_per_day_after_day1']} stages;",
        f"- without spending the bot stalls before stage {t['nospend_stalls_before']} (spending matters), and with "
        "greedy spending (gems on chest timers, every spare coin) it is faster than with careful spending;",
        f"- the strong player (skill {STRONG}) finishes in fewer days than the typical one.", "",
        "A player who loses twice in a row stops for the session and comes back after the break "
        "(`autoplay.quitAfterLosses`), so a hard stage costs time, and the chest timers, the offline income and the "
        "daily rewards carry the player over it.", "",
    ]
    if figures.get(TYPICAL):
        text += [f"### Met? (stages {stages[0]}-{last}, seeds {args.seeds})", ""] + met_list(figures, full) + [""]
    if held and held.get(TYPICAL):
        text += [f"### Met on held-out seeds? (seeds {args.holdout}, not used for tuning)", ""] + met_list(held, full) + [""]
    text += [
        "## Runs", "",
        f"The autoplay bot from an empty data folder, one run per seed, skill and spending policy (seeds {args.seeds}; "
        f"skills {', '.join(skills)}; the run's clock starts at {CLOCK}). Made by `tools/balance_report.py`; rerun it "
        "after changing tables or scripts. The figures are also in the JSON file beside this report.", "",
        "| skill | finished | battles | days (mean / most) | first try normal / boss | most tries | most stages a "
        "day after day 1 | no spending reaches | greedy days |", "|---|---|---|---|---|---|---|---|---|",
    ]
    for skill in skills:
        f = figures[skill]
        text.append(f"| {skill} | {f['finished']}/{len(f['seeds'])} | {f['battles_mean']:.0f} | "
                    f"{f['days_mean']:.1f} / {f['days_most']:.1f} | {f['first_try_normal']:.0%} / "
                    f"{f['first_try_boss']:.0%} | {f['max_tries']} | {f['most_stages_a_day_after_day1']} | "
                    f"{f['nospend_stage_reached']} | {f['greedy_days_mean']} |")
    text += ["", f"![stage reached]({plot_name})", ""]
    for skill in skills:
        rows = per_stage([r for r in runs if r["skill"] == skill and r["policy"] == "careful"], stages)
        text += [f"## Per stage, skill {skill} (careful spending)", "",
                 "First-try win rate over the runs; tries to the first win (mean, most); the winning battle's length "
                 "and the tank's health left; at that win the tank (id and level), the skills owned (id:mean level), "
                 "coins, gems and the simulated day (means).", ""]
        text += stage_table(rows)
        text.append("")
    raids = [b for r in runs if r["policy"] == "careful" for b in r["battles"] if b.get("mode") == "raid"]
    if raids:
        text += ["## Raids", "", "Played after campaign battles while a free one is left (careful runs, all skills).",
                 "", "| raid | played | won | first win at stage reached | first played at stage reached |",
                 "|---|---|---|---|---|"]
        for rid in sorted({b.get("id") for b in raids}, key=str):
            these = [b for b in raids if b.get("id") == rid]
            wins = [b for b in these if b.get("outcome") == "victory"]
            text.append(f"| {rid} | {len(these)} | {len(wins)} | "
                        f"{min(b['highest'] for b in wins) if wins else '-'} | {min(b['highest'] for b in these)} |")
    return "\n".join(text) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 epilog="\n\n".join(__doc__.split("\n\n")[1:]),
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join("build-rel", "tankfall"), help="the game (a Release build)")
    ap.add_argument("--stages", default="1-100", help="first-last stage; each run goes on until the last is won")
    ap.add_argument("--seeds", default="1-5", help="seeds, as 1-5 or 1,2,3")
    ap.add_argument("--holdout", default="", help="seeds not used for tuning, checked on their own (as 11-13)")
    ap.add_argument("--skills", default=f"{TYPICAL},{STRONG}", help="bot skills to play each seed at")
    ap.add_argument("--policies", default=",".join(POLICIES), help="spending policies to play (careful first)")
    ap.add_argument("--jobs", type=int, default=2, help="runs at the same time")
    ap.add_argument("--battles", type=int, default=0, help="most battles a run may take (default 8 a stage)")
    ap.add_argument("--set", action="append", default=[], help="extra KEY=VALUE run setting")
    ap.add_argument("--out", default=os.path.join("docs", "balance-report.md"))
    ap.add_argument("--logs", help="folder for each run's log")
    ap.add_argument("--assets", help="the game's asset folder (default: the game's own), to try tables out")
    args = ap.parse_args()
    stages, seeds = parse_range(args.stages), parse_range(args.seeds)
    holdout = parse_range(args.holdout) if args.holdout else []
    skills = [f"{float(s):.1f}" for s in args.skills.split(",") if s]
    policies = [p for p in args.policies.split(",") if p]
    for p in policies:
        if p not in POLICIES:
            ap.error(f"unknown policy {p!r} (one of {', '.join(POLICIES)})")
    if not os.access(args.binary, os.X_OK):
        ap.error(f"no game at {args.binary}: build a Release binary first (see README, For developers)")
    max_battles = args.battles or 8 * stages[-1]
    if args.logs:
        os.makedirs(args.logs, exist_ok=True)
    # The typical player plays every policy; the strong one spends with care, and not at all.
    def jobs(seeds):
        return [(seed, skill, policy) for skill in skills
                for policy in (policies if skill == TYPICAL else [p for p in policies if p != "greedy"]) for seed in seeds]

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        played = list(pool.map(lambda j: play(args.binary, stages[-1], j[0], j[1], j[2], max_battles, args.set,
                                              args.logs, args.assets), jobs(seeds) + jobs(holdout)))
    runs = [r for r in played if r["seed"] in seeds]
    held_runs = [r for r in played if r["seed"] not in seeds]
    figures = {skill: summarise(runs, stages, skill) for skill in skills}
    held = {skill: summarise(held_runs, stages, skill) for skill in skills} if held_runs else None
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    base = os.path.splitext(args.out)[0]
    plot(runs, skills, base + ".png")
    text = report(runs, stages, skills, args, os.path.basename(base) + ".png", figures, held)
    with open(args.out, "w") as f:
        f.write(text)
    with open(base + ".json", "w") as f:
        json.dump({"skill": figures, **({"holdout": {"skill": held}} if held else {})}, f, indent=2)
        f.write("\n")
    print(text)
    for name, figs in (("targets", figures), ("held-out targets", held or {})):
        if figs.get(TYPICAL):
            unmet = [w for w, ok in checks(figs[TYPICAL], figs.get(STRONG), stages[0] == 1 and stages[-1] == 100) if not ok]
            print(f"{name}: {len(unmet)} not met" + "".join(f"\n  - {w}" for w in unmet), file=sys.stderr)


if __name__ == "__main__":
    main()
