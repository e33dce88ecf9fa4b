#!/usr/bin/env python3
"""Writes the reward, shop and raid tables from the campaign, the tank levels
and the chest kinds.

Usage: tools/reward_tables_gen.py [ASSETS]   (ASSETS: the asset folder, default
the game's own; run tools/campaign_gen.py first when the stages change)

The numbers follow a few rules so that they stay in step with the campaign:
  - offline income per hour, by tank level: a third of the cheapest tank's
    upgrade price in coins, a sixth of its experience price, and cards rising
    from 0.5 to 2 an hour; every amount is capped at six hours' worth (what
    the timer shows);
  - skill cards and coins per skill level: ten levels, the card and coin
    prices rising so that maxing all five skills takes about the cards of a
    full campaign's chests plus the extras; the last row marks the maximum;
  - campaign maps of 20 stages, a milestone chest every 5 stages, better on
    every tenth stage and better the further the campaign;
  - one raid per boss, unlocked the stage after the boss first appears,
    open all day (hours 0 to 23), paying a chest that grows with the boss;
    the raid boss is a fight for the tank a careful player has when the raid
    opens: its health takes that tank about half a minute of hits, and its
    shots over that time add up to three times the tank's health (dodging
    and skills win);
  - a seven-day calendar and a shop priced against those amounts.
"""
import argparse
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)["data"]


def write(rel, rows):
    with open(os.path.join(ROOT, rel), "w") as f:
        f.write('{"data": [\n')
        f.write(",\n".join("  " + json.dumps(r) for r in rows))
        f.write("\n]}\n")


def nice(x):
    """Rounds to two significant digits (1234 -> 1200), keeping small rates."""
    if x < 10:
        return round(x * 2) / 2 or 0.5
    digits = len(str(int(x))) - 2
    return float(round(x / 10 ** digits) * 10 ** digits)


CHEST_ID = {}  # chest type -> chest id
CHEST_NAME = {}


def chest_kinds():
    for c in load("Collection/chest_collection.json"):
        CHEST_ID.setdefault(c["chestType"], c["id"])
        CHEST_NAME.setdefault(c["chestType"], c["idName"])


WOODEN, BRONZE, SILVER, GOLDEN, DIAMOND, EPIC, LEGENDARY = range(7)

HOURS_CAP = 6


def offline_rewards():
    rows = []
    for r in load("Collection/TankData/0.json"):
        level = r["level"]
        gold = nice(r["gold"] / 3)
        exp = nice(r["exp"] / 6)
        cards = 0.5 if level < 10 else 1.0 if level < 20 else 1.5 if level < 30 else 2.0
        rows.append({"level": level, "goldPerHour": gold, "expPerHour": exp, "cardPerHour": cards,
                     "maxGold": gold * HOURS_CAP, "maxExp": exp * HOURS_CAP, "maxCard": cards * HOURS_CAP})
    return rows


SKILLS = ["poison", "slow", "freeze", "immortal", "heal"]
# Row L: the step from level L to L + 1. Row 0 is what a locked skill shows
# (its first card unlocks it); row 10 marks the maximum level.
CARDS = [1, 2, 4, 6, 10, 15, 22, 30, 40, 50, -1]
# The first step costs what the tutorial's first chest leaves after the
# starting coins and the first tank upgrade (the tutorial asks for both).
COINS = [0, 50, 250, 500, 900, 1500, 2400, 3800, 6000, 9000, -1]


def skill_rows(values):
    return [{k: v for k in SKILLS} for v in values]


MAP_NAMES = ["Green Frontier", "Dust Belt", "Frost Ridge", "Ember Wastes", "Iron Citadel"]


def campaign_maps(stages):
    per_map = stages // len(MAP_NAMES)
    return [{"map": i + 1, "levelEnd": per_map * (i + 1), "mapInfo": name} for i, name in enumerate(MAP_NAMES)]


def milestones(stages):
    rows = []
    for s in range(5, stages + 1, 5):
        tier = s * 5 // stages  # 0 .. 5 across the campaign
        kind = min(LEGENDARY, BRONZE + tier + (1 if s % 10 == 0 else 0))
        if s == stages:
            kind = LEGENDARY
        rows.append({"levelReach": s, "rewardName": CHEST_NAME[kind], "rewardType": kind})
    return rows


RAID_CHESTS = [SILVER, SILVER, GOLDEN, GOLDEN, DIAMOND, EPIC]
RAID_TITLES = ["Tar Gunner", "Frost Warden", "Venom Hulk", "Twin Maker", "Aegis Walker", "Siege Crusher"]
RAID_TEXTS = [
    "A crab-shelled gunner that crawls along the ridge. Its tar shots slow your tank; keep moving.",
    "A floating dome of cold light. Its shots freeze your tank in place for a moment.",
    "An armoured hulk dripping venom. Its shots poison your tank for several seconds.",
    "A restless blob that splits in two when half beaten. Either half can be the last.",
    "An orb behind a crackling shield. From time to time nothing can hurt it.",
    "A siege engine with a long cannon. Its crushing shells hit the hardest of all.",
]
# The raids tab opens after this stage; no raid unlocks before it.
RAIDS_OPEN_AT = 10


# The tank (id, level) a careful typical player fights with when each raid
# opens (the balance report's per-stage table).
RAID_TANK = [(0, 8), (0, 9), (0, 9), (1, 7), (1, 10), (1, 12)]
# Seconds of the tank's hits the raid boss's health lasts, and the share of the
# tank's health the boss's shots add up to over that time.
RAID_FIGHT = 30
RAID_SHOTS_SHARE = 3.0


def raid_weight(boss, i):
    tank, level = RAID_TANK[min(i, len(RAID_TANK) - 1)]
    row = next(r for r in load(f"Collection/TankData/{tank}.json") if r["level"] == level)
    hp = row["atk"] / row["atkSpeed"] * RAID_FIGHT / boss["baseHp"]
    atk = row["hp"] * RAID_SHOTS_SHARE * boss["atkSpeed"] / RAID_FIGHT / boss["baseAtk"]
    return max(1.0, round(hp, 1)), max(1.0, round(atk, 1))


def raids(bosses, stages):
    first_seen = {}
    for st in stages:
        for w in st["waveInfo"]:
            with open(os.path.join(ROOT, "Levels", w + ".txt")) as f:
                for line in f:
                    for key in line.strip().split(",")[:-1]:
                        if key in bosses:
                            first_seen.setdefault(key, st["level"])
    rows = []
    for i, boss in enumerate(bosses):
        b = bosses[boss]
        hp_ratio, atk_ratio = raid_weight(b, i)
        rows.append({
            "id": i + 1, "nameID": f"raid_{i + 1}",
            "levelUnlock": max(RAIDS_OPEN_AT, first_seen.get(boss, 5 * (i + 1)) + 1),
            "bossID": boss, "turnAttackPerDay": 2, "resetTime": 0, "rewardID": CHEST_ID[RAID_CHESTS[i]],
            "rewardValue": 1, "extraTurn": 2, "extraPayGem": 40, "extraDayAds": 1, "openTime": 0, "endTime": 23,
            "description": RAID_TEXTS[i] if i < len(RAID_TEXTS) else f"{b['skillDetail']}.",
            "dungeonName": RAID_TITLES[i % len(RAID_TITLES)],
            "bossHpRatio": hp_ratio, "bossAtkRatio": atk_ratio,
        })
    return rows


def calendar():
    return [
        {"day": 1, "rewardName": "icon_coin", "rewardType": 1, "idReward": 0, "value": 300},
        {"day": 2, "rewardName": "battle_skill_2", "rewardType": 3, "idReward": 2, "value": 3},
        {"day": 3, "rewardName": "icon_gem", "rewardType": 2, "idReward": 0, "value": 40},
        {"day": 4, "rewardName": "Silver", "rewardType": 0, "idReward": CHEST_ID[SILVER], "value": 1},
        {"day": 5, "rewardName": "icon_coin", "rewardType": 1, "idReward": 0, "value": 1500},
        {"day": 6, "rewardName": "battle_skill_4", "rewardType": 3, "idReward": 4, "value": 3},
        {"day": 7, "rewardName": "tank/icon1", "rewardType": 4, "idReward": 1, "value": 1},
    ]


def shop():
    ads, gold, gem, cash = range(4)
    chest, coins, gems, cards = range(4)
    offers = [
        (ads, 0, coins, 0, "Gold Stack", 1000, "icon_coin"),
        (ads, 0, gems, 0, "Gem Pouch", 5, "icon_gem"),
        (ads, 0, chest, CHEST_ID[BRONZE], CHEST_NAME[BRONZE], 1, "Bronze"),
        (gold, 250, chest, CHEST_ID[BRONZE], CHEST_NAME[BRONZE], 1, "Bronze"),
        (gold, 1500, chest, CHEST_ID[SILVER], CHEST_NAME[SILVER], 1, "Silver"),
        (gold, 5000, cards, 0, "Skill Cards", 25, "card"),
        (gem, 20, coins, 0, "Gold Bag", 3000, "icon_coin"),
        (gem, 100, coins, 0, "Gold Chest", 18000, "icon_coin"),
        (gem, 60, chest, CHEST_ID[GOLDEN], CHEST_NAME[GOLDEN], 1, "Golden"),
        (gem, 150, chest, CHEST_ID[DIAMOND], CHEST_NAME[DIAMOND], 1, "Diamond"),
        (gem, 300, chest, CHEST_ID[LEGENDARY], CHEST_NAME[LEGENDARY], 1, "Legendary"),
        (cash, 0.99, gems, 0, "Handful of Gems", 80, "icon_gem"),
        (cash, 4.99, gems, 0, "Sack of Gems", 500, "icon_gem"),
        (cash, 9.99, chest, CHEST_ID[EPIC], CHEST_NAME[EPIC], 1, "Epic"),
    ]
    return [{"id": i + 1, "type": t, "valuePrice": p, "timeReset": False, "rewardType": r, "idReward": rid,
             "nameReward": name, "valueReward": v, "iconName": icon}
            for i, (t, p, r, rid, name, v, icon) in enumerate(offers)]


def main():
    global ROOT
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 epilog="\n\n".join(__doc__.split("\n\n")[1:]),
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets", nargs="?", default=ROOT, help="the asset folder to read and write")
    ROOT = ap.parse_args().assets
    chest_kinds()
    stages = load("Collection/level_design_collection.json")
    bosses = {b["bossId"]: b for b in load("Collection/boss_data_collection.json")}
    write("Collection/offline_reward_collection.json", offline_rewards())
    write("Collection/skill_upgrade_collection.json", skill_rows(CARDS))
    write("Collection/skill_cost_collection.json", skill_rows(COINS))
    write("Collection/campain_progress_collection.json", campaign_maps(len(stages)))
    write("Collection/level_progress_reward_collection.json", milestones(len(stages)))
    write("Collection/dungeon_collection.json", raids(bosses, stages))
    write("Collection/daily_reward_collection.json", calendar())
    # The shop's resource name is spelled with a capital S.
    write("Collection/Shop_collection.json", shop())
    print("8 tables written")


if __name__ == "__main__":
    main()
