#!/usr/bin/env python3
"""Writes the level tables of the four tanks (Collection/TankData/N.json).

Usage: tools/tank_tables_gen.py [ASSETS]   (ASSETS: the asset folder, default
the game's own; then run tools/reward_tables_gen.py, whose offline income and
raid bosses follow the tanks, and tools/balance_report.py to measure)

Every tank has forty levels and follows the same rules from its first level:
  - attack +7% a level, time between shots -1% a level, health +6.5% a level;
  - experience per level: 40, then +10 a level, until a 17% rise a level is
    more (rounded to tens); every tank levels with its own experience;
  - coins per level: the tank's first price, +19% a level (rounded to tens).
A tank granted later starts about as strong as the tank before it at the
level a careful player has when it comes (the balance report's per-stage
table), so it is worth using at once. Its first levels are cheap, as the
offline income at low levels is small; the coins banked by then buy a few of
them at once, and the campaign's pace table weighs the stages after its first
for that.
"""
import argparse
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
LEVELS = 40

ATK_GROWTH = 1.07
SPEED_GROWTH = 0.99
HP_GROWTH = 1.065
GOLD_GROWTH = 1.19
EXP_GROWTH = 1.17

# First level of each tank (by id): attack, seconds between shots, health and
# coins for the first level-up.
TANKS = [
    {"name": "Vanguard", "atk": 12, "speed": 0.4, "hp": 240, "gold": 100},
    {"name": "Twin Fang", "atk": 11, "speed": 0.38, "hp": 345, "gold": 150},
    {"name": "Tempest", "atk": 99, "speed": 0.55, "hp": 1237, "gold": 200},
    {"name": "Lancer", "atk": 780, "speed": 0.6, "hp": 5600, "gold": 250},
]


def tens(x):
    return int(round(x / 10) * 10)


def rows(tank):
    out = []
    for k in range(LEVELS):
        out.append({
            "level": k + 1,
            "atk": round(tank["atk"] * ATK_GROWTH ** k),
            "atkSpeed": round(tank["speed"] * SPEED_GROWTH ** k, 3),
            "hp": float(round(tank["hp"] * HP_GROWTH ** k)),
            "exp": max(40 + 10 * k, tens(40 * EXP_GROWTH ** k)),
            "gold": tens(tank["gold"] * GOLD_GROWTH ** k),
        })
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 epilog="\n\n".join(__doc__.split("\n\n")[1:]),
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets", nargs="?", default=ROOT, help="the asset folder to write into")
    root = ap.parse_args().assets
    for i, tank in enumerate(TANKS):
        with open(os.path.join(root, "Collection", "TankData", f"{i}.json"), "w") as f:
            f.write('{"data": [\n')
            f.write(",\n".join("  " + json.dumps(r) for r in rows(tank)))
            f.write("\n]}\n")
    print(f"{len(TANKS)} tank tables written")


if __name__ == "__main__":
    main()
