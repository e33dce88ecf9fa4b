#!/usr/bin/env python3
"""Writes the six bosses' authored data: sprites, skeletons, templates, the
boss and boss-skill tables and the boss sounds. Usage: tools/boss_assets.py [assets folder]."""
import json
import math
import os
import struct
import sys
import wave

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
OUTLINE = "#1b1b24"


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- sprites
def circle(cx, cy, r, fill, outline=OUTLINE, ow=5, alpha=None):
    s = {"type": "circle", "center": [cx, cy], "radius": r, "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, ow
    if alpha is not None:
        s["alpha"] = alpha
    return s


def ellipse(cx, cy, rx, ry, fill, outline=OUTLINE, ow=5):
    s = {"type": "ellipse", "center": [cx, cy], "radii": [rx, ry], "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, ow
    return s


def poly(points, fill, outline=OUTLINE, ow=5):
    s = {"type": "polygon", "points": points, "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, ow
    return s


def rrect(x, y, w, h, r, fill, outline=OUTLINE, ow=5):
    s = {"type": "roundrect", "rect": [x, y, w, h], "radius": r, "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, ow
    return s


SPRITES = {
    # shared
    "boss/eye": [circle(0, 0, 44, "#ffffff"), circle(0, -10, 22, "#15151c", None)],
    "boss/eye_angry": [circle(0, 0, 44, "#fff3c4"), poly([[-46, 30], [46, 10], [46, 50], [-46, 50]], "#15151c", None),
                       circle(0, -12, 20, "#c0392b", None)],
    "boss/barrel": [rrect(-30, -50, 60, 100, 12, "#5b6270"), rrect(-38, -50, 76, 22, 8, "#3a3f4a")],
    # B1: crimson crab
    "boss/b1_shell": [ellipse(0, 0, 48, 36, "#d8433b"), ellipse(0, 10, 34, 18, "#ef6a5e", None),
                      circle(-26, -16, 6, "#a32c25", None), circle(26, -16, 6, "#a32c25", None)],
    "boss/b1_arm": [rrect(-14, -48, 28, 96, 14, "#b7362f")],
    "boss/b1_claw": [poly([[-40, 40], [0, -48], [40, 40], [12, 40], [0, 8], [-12, 40]], "#f08a4b")],
    "boss/b1_leg": [poly([[-10, 48], [10, 48], [4, -48], [-4, -48]], "#8e2a24")],
    # B2: violet lantern jelly
    "boss/b2_dome": [ellipse(0, 8, 48, 40, "#8e5bd8"), ellipse(0, 22, 30, 16, "#b38af0", None),
                     rrect(-48, -42, 96, 18, 8, "#6a3fae")],
    "boss/b2_tentacle": [poly([[-12, 48], [12, 48], [6, -48], [-6, -48]], "#6a3fae")],
    "boss/b2_light": [circle(0, 0, 46, "#ffe066"), circle(0, 0, 26, "#fff8d0", None)],
    "boss/b2_glow": [circle(0, 0, 48, "#ffe066", None, alpha=0.35)],
    # B3: green fortress
    "boss/b3_hull": [poly([[-48, 20], [-24, 46], [24, 46], [48, 20], [40, -34], [-40, -34]], "#3fae6a"),
                     poly([[-30, 18], [-14, 34], [14, 34], [30, 18], [24, -18], [-24, -18]], "#2b7a4b", None)],
    "boss/b3_tread": [rrect(-48, -20, 96, 40, 18, "#2f3a33"), rrect(-40, -8, 80, 16, 8, "#59695e", None)],
    "boss/b3_gem": [poly([[0, 48], [40, 0], [0, -48], [-40, 0]], "#a6f7c8")],
    # B4: orange splitter blob
    "boss/b4_blob": [poly([[-46, 6], [-36, 34], [-8, 46], [22, 40], [44, 18], [46, -14], [30, -38], [0, -46],
                           [-30, -38]], "#f39c33"),
                     ellipse(-12, 14, 18, 12, "#ffc46b", None), circle(18, -18, 8, "#d9781a", None)],
    "boss/b4_core": [circle(0, 0, 44, "#ffdd99"), circle(0, 0, 24, "#e0672a", None)],
    # B5: steel guardian
    "boss/b5_orb": [circle(0, 0, 46, "#4a90d9"), circle(-12, 14, 16, "#8fc3f5", None)],
    "boss/b5_shield": [circle(0, 0, 47, "#7fe3ff", "#bff3ff", 4, alpha=0.28)],
    "boss/b5_plate": [poly([[-48, 10], [0, 40], [48, 10], [36, -30], [-36, -30]], "#2f5e94")],
    # B6: charcoal destroyer
    "boss/b6_hull": [poly([[-48, 30], [-20, 46], [20, 46], [48, 30], [44, -20], [20, -44], [-20, -44], [-44, -20]],
                          "#3b3f4a"),
                     poly([[-30, 20], [30, 20], [24, -20], [-24, -20]], "#2a2d35", None)],
    "boss/b6_core": [circle(0, 0, 44, "#e53935"), circle(0, 0, 22, "#ffb199", None)],
    "boss/b6_cannon": [rrect(-26, -50, 52, 100, 8, "#6b7280"), rrect(-34, -50, 68, 20, 6, "#4b5160")],
    "boss/b6_fin": [poly([[-46, -40], [46, 40], [46, -20]], "#50545f")],
}


# ---------------------------------------------------------------- skeletons
def bone(name, parent, x=0, y=0, sprite=None, w=1, h=1, order=0, rot=0):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if x or y:
        b["x"], b["y"] = round(x, 3), round(y, 3)
    if rot:
        b["rotation"] = rot
    if sprite:
        b["part"] = {"sprite": sprite, "width": w, "height": h, "order": order}
    return b


def keys(kind, pts):
    out = []
    for p in pts:
        t = p[0]
        if kind == "translate":
            out.append({"time": t, "x": p[1], "y": p[2]})
        elif kind == "scale":
            out.append({"time": t, "x": p[1], "y": p[2]})
        elif kind == "rotate":
            out.append({"time": t, "angle": p[1]})
        else:
            out.append({"time": t, "color": p[1]})
    return out


def anim(duration, tracks, events=()):
    a = {"duration": duration, "bones": {}}
    for b, kind, pts in tracks:
        a["bones"].setdefault(b, {})[kind] = keys(kind, pts)
    if events:
        a["events"] = [{"time": t, "name": n} for t, n in events]
    return a


def bob(b, d, dy):
    return (b, "translate", [(0, 0, 0), (d / 2, 0, dy), (d, 0, 0)])


def squash(b, d, s):
    return (b, "scale", [(0, 1, 1), (d / 2, 1 + s, 1 - s), (d, 1, 1)])


def common(body, parts, d_idle=1.2):
    """The base loop, the skill cast (event "skill" half-way) and the death."""
    fade = [(p, "color", [(0, "#ffffffff"), (0.6, "#ffffff00")]) for p in parts]
    return {
        "animation": anim(d_idle, [bob(body, d_idle, 0.08), squash(body, d_idle, 0.03)]),
        "skill": anim(1.0, [("root", "scale", [(0, 1, 1), (0.3, 1.15, 1.15), (0.5, 0.95, 0.95), (1.0, 1, 1)]),
                            (body, "color", [(0, "#ffffffff"), (0.3, "#fff27aff"), (0.6, "#ffffffff")])],
                      [(0.5, "skill")]),
        "die": anim(0.7, [("root", "scale", [(0, 1, 1), (0.2, 1.2, 1.2), (0.7, 0.3, 0.3)]),
                          ("root", "rotate", [(0, 0), (0.7, 40)])] + fade),
    }


def swing(arm, d, angle, event_at):
    return anim(d, [(arm, "rotate", [(0, 0), (event_at, angle), (d, 0)])], [(event_at, "shoot")])


def skeleton_b1():
    bones = [bone("root", None), bone("body", "root", sprite="boss/b1_shell", w=2.6, h=1.9, order=3)]
    for side, sx in (("l", -1), ("r", 1)):
        bones += [
            bone("leg1-" + side, "root", 0.7 * sx, -0.55, "boss/b1_leg", 0.22, 0.8, 1, rot=25 * sx),
            bone("leg2-" + side, "root", 1.0 * sx, -0.3, "boss/b1_leg", 0.22, 0.8, 1, rot=40 * sx),
            bone("arm-" + side, "root", 1.15 * sx, 0.05, "boss/b1_arm", 0.36, 1.0, 2, rot=-150 * sx),
            bone("buff-" + side, "arm-" + side, 0, 0.7, "boss/b1_claw", 0.75, 0.75, 4),
        ]
    bones += [bone("eye-l", "body", -0.35, 0.2, "boss/eye_angry", 0.42, 0.42, 5),
              bone("eye-r", "body", 0.35, 0.2, "boss/eye_angry", 0.42, 0.42, 5)]
    a = common("body", ["body", "arm-l", "arm-r", "buff-l", "buff-r", "eye-l", "eye-r"])
    a["move"] = anim(1.2, [("leg1-l", "rotate", [(0, 0), (0.6, 15), (1.2, 0)]),
                           ("leg1-r", "rotate", [(0, 0), (0.6, -15), (1.2, 0)]),
                           ("leg2-l", "rotate", [(0, 0), (0.6, -12), (1.2, 0)]),
                           ("leg2-r", "rotate", [(0, 0), (0.6, 12), (1.2, 0)])])
    a["left hand"] = swing("arm-l", 0.8, -35, 0.35)
    a["right hand"] = swing("arm-r", 0.8, 35, 0.35)
    return {"bones": bones, "events": [{"name": "skill"}, {"name": "shoot"}], "animations": a}


def skeleton_b2():
    bones = [bone("root", None), bone("body", "root", 0, 0.25, "boss/b2_dome", 2.5, 2.1, 3)]
    for name, sx in (("light2", -1), ("light", 1)):
        arm = "tentacle-" + ("l" if sx < 0 else "r")
        bones += [bone(arm, "root", 0.9 * sx, -0.7, "boss/b2_tentacle", 0.3, 1.0, 1, rot=15 * sx),
                  bone(name + "-glow", arm, 0, -0.55, "boss/b2_glow", 0.9, 0.9, 2),
                  bone(name, arm, 0, -0.55, "boss/b2_light", 0.5, 0.5, 4)]
    bones += [bone("tentacle-m", "root", 0, -0.85, "boss/b2_tentacle", 0.26, 0.9, 1),
              bone("eye", "body", 0, 0.1, "boss/eye", 0.6, 0.6, 5)]
    a = common("body", ["body", "light", "light2", "eye", "tentacle-l", "tentacle-r", "tentacle-m"])
    a["move"] = anim(1.4, [("tentacle-l", "rotate", [(0, 0), (0.7, -12), (1.4, 0)]),
                           ("tentacle-r", "rotate", [(0, 0), (0.7, 12), (1.4, 0)]),
                           ("tentacle-m", "rotate", [(0, 0), (0.35, 8), (1.05, -8), (1.4, 0)]),
                           bob("body", 1.4, 0.1)])

    def flash(light, glow, arm, d, angle):
        return anim(d, [(light, "scale", [(0, 1, 1), (d * 0.45, 1.5, 1.5), (d, 1, 1)]),
                        (glow, "scale", [(0, 1, 1), (d * 0.45, 1.8, 1.8), (d, 1, 1)]),
                        (arm, "rotate", [(0, 0), (d * 0.45, angle), (d, 0)])], [(d * 0.45, "shoot")])
    a["left hand 1"] = flash("light2", "light2-glow", "tentacle-l", 0.8, -20)
    a["left hand 2"] = flash("light2", "light2-glow", "tentacle-l", 1.0, 20)
    a["right hand 1"] = flash("light", "light-glow", "tentacle-r", 0.8, 20)
    a["right hand 2"] = flash("light", "light-glow", "tentacle-r", 1.0, -20)
    return {"bones": bones, "events": [{"name": "skill"}, {"name": "shoot"}], "animations": a}


def single(body_parts, bone_name, move, shoot, body="body"):
    bones = [bone("root", None)] + body_parts
    parts = [b["name"] for b in body_parts if "part" in b]
    a = common(body, parts)
    a["move"] = move
    a["shoot"] = shoot
    return {"bones": bones, "events": [{"name": "skill"}, {"name": "shoot"}], "animations": a}


def recoil(barrel, spawn, d, event_at, kick):
    return anim(d, [(barrel, "translate", [(0, 0, 0), (event_at, 0, kick), (d, 0, 0)]),
                    (spawn, "scale", [(0, 1, 1), (event_at, 1.3, 1.3), (d, 1, 1)])], [(event_at, "shoot")])


def skeleton_b3():
    parts = [bone("tread-l", "root", -1.05, -0.2, "boss/b3_tread", 0.7, 1.6, 1, rot=90),
             bone("tread-r", "root", 1.05, -0.2, "boss/b3_tread", 0.7, 1.6, 1, rot=90),
             bone("body", "root", 0, 0.1, "boss/b3_hull", 2.4, 2.2, 3),
             bone("barrel", "root", 0, -0.9, "boss/barrel", 0.42, 0.9, 2),
             bone("dia bay", "barrel", 0, -0.45, "boss/b3_gem", 0.4, 0.4, 4),
             bone("gem", "body", 0, 0.35, "boss/b3_gem", 0.55, 0.55, 5)]
    move = anim(1.0, [("tread-l", "translate", [(0, 0, 0), (0.5, 0, 0.05), (1.0, 0, 0)]),
                      ("tread-r", "translate", [(0, 0, 0.05), (0.5, 0, 0), (1.0, 0, 0.05)]),
                      ("gem", "rotate", [(0, 0), (1.0, 180)])])
    return single(parts, "dia bay", move, recoil("barrel", "dia bay", 0.9, 0.45, 0.25))


def skeleton_b4():
    parts = [bone("body", "root", 0, 0.1, "boss/b4_blob", 2.4, 2.3, 3),
             bone("core", "body", 0.1, 0.15, "boss/b4_core", 0.8, 0.8, 4),
             bone("barrel", "root", 0, -0.95, "boss/barrel", 0.4, 0.8, 2),
             bone("tau", "barrel", 0, -0.4),
             bone("eye-l", "body", -0.45, 0.55, "boss/eye", 0.36, 0.36, 5),
             bone("eye-r", "body", 0.4, 0.6, "boss/eye", 0.3, 0.3, 5)]
    move = anim(1.1, [squash("body", 1.1, 0.08), ("core", "rotate", [(0, 0), (1.1, -120)])])
    return single(parts, "tau", move, recoil("barrel", "core", 0.8, 0.4, 0.2))


def skeleton_b5():
    parts = [bone("plate", "root", 0, 0.75, "boss/b5_plate", 2.2, 1.0, 1),
             bone("body", "root", 0, 0.05, "boss/b5_orb", 2.2, 2.2, 3),
             bone("shield", "root", 0, 0.05, "boss/b5_shield", 3.0, 3.0, 6),
             bone("barrel", "root", 0, -1.0, "boss/barrel", 0.44, 0.8, 2),
             bone("tau", "barrel", 0, -0.4),
             bone("eye", "body", 0, 0.15, "boss/eye_angry", 0.7, 0.7, 5)]
    move = anim(1.6, [("shield", "rotate", [(0, 0), (1.6, 90)]),
                      ("shield", "scale", [(0, 1, 1), (0.8, 1.05, 1.05), (1.6, 1, 1)]),
                      bob("plate", 1.6, 0.06)])
    return single(parts, "tau", move, recoil("barrel", "eye", 0.8, 0.4, 0.22))


def skeleton_b6():
    parts = [bone("fin-l", "root", -1.25, 0.3, "boss/b6_fin", 0.9, 1.2, 1, rot=180),
             bone("fin-r", "root", 1.25, 0.3, "boss/b6_fin", 0.9, 1.2, 1),
             bone("body", "root", 0, 0.15, "boss/b6_hull", 2.7, 2.4, 3),
             bone("core", "body", 0, 0.2, "boss/b6_core", 0.9, 0.9, 4),
             bone("cannon", "root", 0, -1.05, "boss/b6_cannon", 0.6, 1.1, 2),
             bone("sung", "cannon", 0, -0.55)]
    move = anim(1.2, [("core", "scale", [(0, 1, 1), (0.6, 1.12, 1.12), (1.2, 1, 1)]),
                      ("fin-l", "rotate", [(0, 0), (0.6, 8), (1.2, 0)]),
                      ("fin-r", "rotate", [(0, 0), (0.6, -8), (1.2, 0)])])
    shoot = anim(1.1, [("cannon", "translate", [(0, 0, 0), (0.3, 0, 0.15), (0.55, 0, 0.35), (1.1, 0, 0)]),
                       ("core", "color", [(0, "#ffffffff"), (0.55, "#ffe08aff"), (1.1, "#ffffffff")])],
                 [(0.55, "shoot")])
    return single(parts, "sung", move, shoot)


SKELETONS = {"BossB1": skeleton_b1, "BossB2": skeleton_b2, "BossB3": skeleton_b3, "BossB4": skeleton_b4,
             "BossB5": skeleton_b5, "BossB6": skeleton_b6}

# ---------------------------------------------------------------- templates and tables
BOSSES = [
    # key, skill, path, hp, atk, atkSpeed, speed, exp, collider, spawn, detail
    ("BossB1", "S1", "P1", 700, 14, 2.0, 1.6, 150, [3.2, 1.9], [0, -1.0], "Fires a slowing shot"),
    ("BossB2", "S2", "P2", 1000, 18, 2.0, 0.9, 220, [2.6, 2.4], [0, -1.3], "Fires a freezing shot"),
    ("BossB3", "S3", "P3", 1400, 22, 2.2, 0.9, 300, [2.8, 2.2], [0, -1.4], "Fires a poison shot"),
    ("BossB4", "S4", "P4", 1200, 26, 2.0, 1.4, 360, [2.4, 2.3], [0, -1.3], "Splits in two at half health"),
    ("BossB5", "S5", "P6", 2000, 30, 1.8, 1.5, 450, [2.4, 2.4], [0, -1.4], "Becomes immortal for a while"),
    ("BossB6", "S6", "P7", 2800, 36, 2.4, 1.2, 600, [2.8, 2.4], [0, -1.6], "Fires a crushing shell"),
]

SKILLS = [
    {"skillId": "S1", "skillName": "Slow", "timeCooldown": 8, "effect": -0.5, "timeEffect": 3, "countEffect": 0,
     "descriptions": "Halves the tank's speed for 3 s"},
    {"skillId": "S2", "skillName": "Freeze", "timeCooldown": 10, "effect": -1, "timeEffect": 2, "countEffect": 0,
     "descriptions": "Stops the tank for 2 s"},
    {"skillId": "S3", "skillName": "Poison", "timeCooldown": 9, "effect": 0.02, "timeEffect": 1, "countEffect": 4,
     "descriptions": "4 ticks of 2% of the tank's health, 1 s apart"},
    {"skillId": "S4", "skillName": "Splits", "timeCooldown": 6, "effect": 0, "timeEffect": 0, "countEffect": 0,
     "descriptions": "Cast once at half health: two copies with half health"},
    {"skillId": "S5", "skillName": "Immortal", "timeCooldown": 12, "effect": 0, "timeEffect": 3, "countEffect": 0,
     "descriptions": "Ignores every hit for 3 s"},
    {"skillId": "S6", "skillName": "Destroy", "timeCooldown": 8, "effect": 2.5, "timeEffect": 0, "countEffect": 0,
     "descriptions": "A shell hitting for 2.5 x attack"},
]

CLASS_ANIMS = {
    "BossB1": {"leftHand": "left hand", "rightHand": "right hand", "move": "move"},
    "BossB2": {"leftHand1": "left hand 1", "leftHand2": "left hand 2", "rightHand1": "right hand 1",
               "rightHand2": "right hand 2", "move": "move"},
}


# ---------------------------------------------------------------- sounds
RATE = 22050


class Noise:
    """Small deterministic noise source: the files are identical on every run."""

    def __init__(self):
        self.state = 0x2468ACE

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967295.0 * 2 - 1


def env(t, length, attack=0.01, power=2.0):
    if t < attack:
        return t / attack
    x = 1 - (t - attack) / (length - attack)
    return max(0.0, x) ** power


def sweep(f0, f1, t, length):
    # phase of a linear frequency sweep
    return 2 * math.pi * (f0 * t + (f1 - f0) * t * t / (2 * length))


def render(length, gain, voice):
    n = Noise()
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = max(-1.0, min(1.0, voice(t, length, n) * gain))
        out.append(int(v * 32767))
    return out


SOUNDS = {
    "EnemyNormal": (0.14, 0.5, lambda t, L, n: math.sin(sweep(900, 420, t, L)) * env(t, L, 0.004, 1.5)),
    "EnemySlow": (0.6, 0.45, lambda t, L, n: math.sin(sweep(520, 180, t, L) + 2 * math.sin(2 * math.pi * 7 * t))
                  * env(t, L, 0.02, 1.2)),
    "EnemyFreeze": (0.7, 0.35, lambda t, L, n: (math.sin(2 * math.pi * 1568 * t) + 0.6 * math.sin(2 * math.pi * 2093 * t)
                                                + 0.3 * math.sin(2 * math.pi * 3136 * t)) * env(t, L, 0.005, 2.5)),
    "EnemyPoison": (0.6, 0.45, lambda t, L, n: math.sin(sweep(300, 260, t, L) + 3 * math.sin(2 * math.pi * 11 * t))
                    * (0.6 + 0.4 * math.sin(2 * math.pi * 9 * t)) * env(t, L, 0.02, 1.0)),
    "EnemySplit": (0.5, 0.5, lambda t, L, n: (math.sin(sweep(200, 700, t, L)) + math.sin(sweep(210, 720, t, L) * 1.5))
                   * 0.5 * env(t, L, 0.01, 1.5) + 0.15 * n.next() * env(t, L, 0.001, 4)),
    "EnemyImmortal": (0.8, 0.35, lambda t, L, n: sum(math.sin(sweep(f, f * 1.5, t, L)) for f in (440, 554, 659))
                      / 3 * env(t, L, 0.1, 1.0)),
    "EnemyDestroy": (0.7, 0.7, lambda t, L, n: (math.sin(sweep(120, 40, t, L)) * 0.7 + n.next() * 0.5 * env(t, L, 0.001, 3))
                     * env(t, L, 0.005, 1.8)),
}


def write_wav(rel, pcm):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def main():
    for name, (length, gain, voice) in SOUNDS.items():
        write_wav("Sound/%s.wav" % name, render(length, gain, voice))
    write("Sprites/boss.json", {"sprites": {k: {"size": [100, 100], "shapes": v} for k, v in SPRITES.items()}})
    for key, make in SKELETONS.items():
        write("Skeletons/%s.json" % key, make())
    rows = []
    for key, skill, path, hp, atk, aspd, speed, exp, col, spawn, detail in BOSSES:
        write("Prefabs/Enemy/%s.json" % key, {
            "builder": "Boss", "class": key, "bossId": key, "skeleton": key,
            "bullet": "Prefabs/EnemyBullet/normal", "speed": speed,
            "collider": {"size": col}, "spawnBullet": spawn,
            "animations": CLASS_ANIMS.get(key, {"shoot": "shoot", "move": "move"})})
        rows.append({"bossId": key, "bossType": "Range", "baseHp": hp, "baseAtk": atk, "moveSpeed": speed,
                     "atkSpeed": aspd, "skillId": skill, "skillDetail": detail, "pathId": path, "exp": exp})
    write("Collection/boss_data_collection.json", {"data": rows})
    write("Collection/enemy_skill_collection.json", {"data": SKILLS})


if __name__ == "__main__":
    main()
