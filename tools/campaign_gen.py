#!/usr/bin/env python3
"""Writes the campaign: the stage design table and the level scripts of every
stage after the hand-made opening ones.

Usage: tools/campaign_gen.py [ASSETS] [--hp-growth X] [--atk-growth X] [--boss-step X]
(ASSETS: the asset folder, default the game's own; the options change the
curve for trials, their defaults are the designed one; then run
tools/reward_tables_gen.py, whose raid lines follow the stages, and
tools/balance_report.py to measure the result)

Every stage follows the rules below, so the curve stays smooth and the
scripts stay readable:
  - health and attack multipliers grow with the stage (gentle, then steeper,
    with an extra growth per stage on top, and heavier in the stages of the
    third and fourth tanks, which start strong), a boss stage of the first
    round of bosses a clear step above the curve (a boss is a fight, not only
    a longer one);
  - waves grow from 2 to 6, turns per wave from 3 to 7, enemies per turn 2 to 4:
    early stages take half a minute, from stage 35 on a battle spawns for about
    three minutes, its last enemy well inside the four-minute time limit;
  - creep kinds unlock one after another, newer kinds show up more often
    (a kind that just joined grows to its share over a few stages);
  - every fifth stage ends with a boss wave (the six bosses in turn), and from
    stage 60 on the boss brings escorts.
"""
import argparse
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
FIRST_GENERATED = 1
LAST_STAGE = 100
SLOTS = 5


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


# Creep health and attack of a boss stage over the curve: a step up from the stages around it.
BOSS_STEP = 1.2
# Growth per stage on top of the base curve, so that the tank must keep
# levelling (and the economy carries it) rather than coast on one upgrade.
HP_GROWTH = 0.016
ATK_GROWTH = 0.008


# From the second round of bosses on, a boss brings its own weight: no step on top.
LATE_BOSSES = 35


def boss_step(s):
    if s % 5:
        return 1.0
    return BOSS_STEP if s < LATE_BOSSES else 1.0


# The tank the player fights with sets the pace: the second tank tires
# towards its last stages (they weigh a little less), the third tank (stage
# 46) and the fourth (stage 76) each start about where the one before them
# ends and level up cheaply at first, so their stages weigh more, growing over
# the tank's stages.
TANK_ERAS = [(31, 45, 1.0, 0.85), (46, 75, 1.2, 2.3), (76, 100, 2.0, 3.4)]


def tank_era(s):
    for first, last, at_first, at_last in TANK_ERAS:
        if first <= s <= last:
            return at_first + (at_last - at_first) * (s - first) / max(1, last - first)
    return 1.0


# Gentle at first, steeper late, where the third and fourth tanks and the
# bigger chests carry the player.
def hp_ratio(s):
    base = 1.0 + 0.008 * (s - 1) + 0.00004 * (s - 1) ** 2 + 0.00001 * (s - 1) ** 3
    return round(base * (1 + HP_GROWTH * (s - 1)) * tank_era(s) * boss_step(s), 2)


def atk_ratio(s):
    base = 1.0 + 0.006 * (s - 1) + 0.00002 * (s - 1) ** 2 + 0.000005 * (s - 1) ** 3
    return round(base * (1 + ATK_GROWTH * (s - 1)) * tank_era(s) ** 0.5 * boss_step(s), 2)


# The stage at which each creep kind (in table order) first shows up.
CREEP_JOINS = [1, 2, 4, 6, 9, 12, 16, 20, 25, 30, 40, 50]


def join_stage(k):
    return CREEP_JOINS[min(k, len(CREEP_JOINS) - 1)]


def unlocked_creeps(creeps, s):
    return [c for k, c in enumerate(creeps) if s >= join_stage(k)] or creeps[:1]


# Stages over which a kind that just joined grows to its full share.
JOIN_RAMP = 5


def pick(rng, pool, s):
    # Newer kinds weigh more (weight = position + 1), a kind that just joined
    # less at first.
    weights = [(i + 1) * min(1.0, (s - join_stage(i) + 1) / JOIN_RAMP) for i in range(len(pool))]
    return rng.choices(pool, weights=weights)[0]


def line(keys, pause):
    return ",".join(keys) + "," + str(pause)


def turn(rng, pool, count, s):
    slots = [""] * SLOTS
    for pos in rng.sample(range(SLOTS), count):
        slots[pos] = pick(rng, pool, s)
    return slots


def stage_scripts(rng, s, creeps, bosses):
    pool = unlocked_creeps(creeps, s)
    waves = 2 if s < 4 else 3 if s < 10 else 4 if s < 20 else 5 if s < 35 else 6
    turns = 3 if s < 6 else 4 if s < 12 else 5 if s < 20 else 6 if s < 35 else 7
    per_turn_max = 2 if s < 8 else min(4, 3 + s // 40)
    scripts = []
    for w in range(waves):
        lines = []
        for t in range(turns):
            count = rng.randint(2, per_turn_max)
            pause = 4 if count >= 3 else 3
            lines.append(line(turn(rng, pool, count, s), pause))
        scripts.append(lines)
    if s % 5 == 0:
        boss = bosses[(s // 5 - 1) % len(bosses)]
        lines = [line(["", "", boss, "", ""], 6)]
        if s >= 60:
            lines.append(line(turn(rng, pool, 2, s), 5))
            lines.append(line(turn(rng, pool, 2, s), 5))
        scripts.append(lines)
    return scripts


def main():
    global ROOT, HP_GROWTH, ATK_GROWTH, BOSS_STEP
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 epilog="\n\n".join(__doc__.split("\n\n")[1:]),
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets", nargs="?", default=ROOT, help="the asset folder to read and write")
    ap.add_argument("--hp-growth", type=float, default=HP_GROWTH, help="extra creep health per stage (share)")
    ap.add_argument("--atk-growth", type=float, default=ATK_GROWTH, help="extra creep attack per stage (share)")
    ap.add_argument("--boss-step", type=float, default=BOSS_STEP, help="a boss stage's step over the curve")
    args = ap.parse_args()
    ROOT, HP_GROWTH, ATK_GROWTH, BOSS_STEP = args.assets, args.hp_growth, args.atk_growth, args.boss_step
    creeps = [c["creepId"] for c in load("Collection/melee_enemy_collection.json")["data"]]
    bosses = [b["bossId"] for b in load("Collection/boss_data_collection.json")["data"]]
    table = load("Collection/level_design_collection.json")["data"]
    kept = [r for r in table if r["level"] < FIRST_GENERATED]
    rng = random.Random(20261222)
    out = list(kept)
    for s in range(FIRST_GENERATED, LAST_STAGE + 1):
        names = []
        for w, lines in enumerate(stage_scripts(rng, s, creeps, bosses), start=1):
            name = f"Stage{s}_Wave{w}"
            with open(os.path.join(ROOT, "Levels", name + ".txt"), "w") as f:
                f.write("\n".join(lines))
            names.append(name)
        out.append({
            "level": s,
            "creepHpRatio": hp_ratio(s),
            "creepAtkRatio": atk_ratio(s),
            "waveInfo": names,
            "timeDuration": [2] + [4] * (len(names) - 1),
            "exp": 30 + 10 * (s - 1),
        })
    with open(os.path.join(ROOT, "Collection", "level_design_collection.json"), "w") as f:
        f.write('{"data": [\n')
        f.write(",\n".join("  " + json.dumps(r) for r in out))
        f.write("\n]}\n")
    print(f"{len(out)} stages")


if __name__ == "__main__":
    main()
