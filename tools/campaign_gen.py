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
    a longer one); from day 1 on a pace table weighs the stages so that a
    typical player clears about five a day, a new tank's first stage weighing
    what the stage before it did for the tank before it;
  - from stage 21 on a stage's health evens out the luck of its script's draw
    of creeps;
  - waves grow from 2 to 6, turns per wave from 3 to 7, enemies per turn 2 to 4:
    early stages take half a minute, from stage 35 on a battle spawns for about
    three minutes with a breather between waves, its last enemy inside the
    four-minute time limit;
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


# The pace of the campaign from day 1 on: the weight of the stages at a few
# points (stage, health, attack), in between from one to the next (a
# stage's weight grows evenly in proportion), 1 before the first. Two points
# side by side let the weight step where a new tank comes. Set by playing
# the curve with the bot at the typical skill (tools/balance_report.py) so
# that it clears about five stages a day: where it went faster the stages
# weigh more, where it went slower less.
PACE = [
    (21, 1.1, 1.07),
    (25, 1.12, 1.08),
    (26, 1.07, 1.05),
    (30, 1.12, 1.08),
    (35, 1.12, 1.09),
    (40, 1.184, 1.13),
    (45, 1.184, 1.13),
    (46, 0.839, 0.985),
    (50, 1.763, 1.552),
    (55, 1.585, 1.422),
    (60, 1.445, 1.321),
    (65, 1.308, 1.219),
    (70, 1.223, 1.147),
    (75, 1.131, 1.07),
    (76, 1.301, 1.185),
    (80, 1.791, 1.547),
    (85, 2.259, 1.865),
    (90, 2.377, 1.969),
    (95, 2.174, 1.848),
    (100, 2.081, 1.791),
]


def pace(s):
    if not PACE or s < PACE[0][0]:
        return 1.0, 1.0
    for (a, ha, aa), (b, hb, ab) in zip(PACE, PACE[1:]):
        if a <= s <= b:
            t = (s - a) / (b - a)
            return ha * (hb / ha) ** t, aa * (ab / aa) ** t
    return PACE[-1][1], PACE[-1][2]


# Gentle at first, steeper late, where the third and fourth tanks and the
# bigger chests carry the player.
def hp_ratio(s):
    base = 1.0 + 0.008 * (s - 1) + 0.00004 * (s - 1) ** 2 + 0.00001 * (s - 1) ** 3
    return round(base * (1 + HP_GROWTH * (s - 1)) * tank_era(s) * pace(s)[0] * boss_step(s), 2)


def atk_ratio(s):
    base = 1.0 + 0.006 * (s - 1) + 0.00002 * (s - 1) ** 2 + 0.000005 * (s - 1) ** 3
    return round(base * (1 + ATK_GROWTH * (s - 1)) * tank_era(s) ** 0.5 * pace(s)[1] * boss_step(s), 2)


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


# Seconds between two waves. The long battles (from stage 35 on) give a
# breather between waves and last about three and a half minutes, so a
# ten-minute session holds three of them and a day of four sessions no more
# than twelve stages.
LONG_FROM = 35
WAVE_GAP, LONG_WAVE_GAP = 4, 7


def wave_gap(s):
    return LONG_WAVE_GAP if s >= LONG_FROM else WAVE_GAP


def stage_shape(s):
    """Waves, turns per wave and most enemies per turn of stage s."""
    waves = 2 if s < 4 else 3 if s < 10 else 4 if s < 20 else 5 if s < 35 else 6
    turns = 3 if s < 6 else 4 if s < 12 else 5 if s < 20 else 6 if s < 35 else 7
    per_turn_max = 2 if s < 8 else min(4, 3 + s // 40)
    return waves, turns, per_turn_max


def stage_scripts(rng, s, creeps, bosses):
    pool = unlocked_creeps(creeps, s)
    waves, turns, per_turn_max = stage_shape(s)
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


# From this stage on a stage's health evens out the luck of its script's
# draw: a script that drew more (or tougher) creeps than its stage's share
# gets a lower health ratio, one that drew fewer a higher one, so that no
# stage is a wall (or a gift) by the luck of the draw. The opening stages
# stay as they were played in.
EVEN_FROM = 21


def drawn_health(scripts, creeps):
    return sum(creeps[k] for lines in scripts for l in lines for k in l.split(",")[:-1] if k in creeps)


def expected_health(s, creeps):
    """The creep health a stage's script draws on average (boss waves left out)."""
    ids = list(creeps)
    pool = unlocked_creeps(ids, s)
    weights = [(i + 1) * min(1.0, (s - join_stage(i) + 1) / JOIN_RAMP) for i in range(len(pool))]
    per_creep = sum(w * creeps[c] for w, c in zip(weights, pool)) / sum(weights)
    waves, turns, per_turn_max = stage_shape(s)
    escorts = 4 if s % 5 == 0 and s >= 60 else 0
    return (waves * turns * (2 + per_turn_max) / 2 + escorts) * per_creep


def evening(s, scripts, creeps):
    if s < EVEN_FROM:
        return 1.0
    return expected_health(s, creeps) / drawn_health(scripts, creeps)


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
    health = {c["creepId"]: c["baseHp"] for c in load("Collection/melee_enemy_collection.json")["data"]}
    creeps = list(health)
    bosses = [b["bossId"] for b in load("Collection/boss_data_collection.json")["data"]]
    table = load("Collection/level_design_collection.json")["data"]
    kept = [r for r in table if r["level"] < FIRST_GENERATED]
    rng = random.Random(20261222)
    out = list(kept)
    for s in range(FIRST_GENERATED, LAST_STAGE + 1):
        names = []
        scripts = stage_scripts(rng, s, creeps, bosses)
        even = evening(s, scripts, health)
        for w, lines in enumerate(scripts, start=1):
            name = f"Stage{s}_Wave{w}"
            with open(os.path.join(ROOT, "Levels", name + ".txt"), "w") as f:
                f.write("\n".join(lines))
            names.append(name)
        out.append({
            "level": s,
            "creepHpRatio": round(hp_ratio(s) * even, 2),
            "creepAtkRatio": round(atk_ratio(s) * even ** 0.5, 2),
            "waveInfo": names,
            "timeDuration": [2] + [wave_gap(s)] * (len(names) - 1),
            "exp": 30 + 10 * (s - 1),
        })
    with open(os.path.join(ROOT, "Collection", "level_design_collection.json"), "w") as f:
        f.write('{"data": [\n')
        f.write(",\n".join("  " + json.dumps(r) for r in out))
        f.write("\n]}\n")
    print(f"{len(out)} stages")


if __name__ == "__main__":
    main()
