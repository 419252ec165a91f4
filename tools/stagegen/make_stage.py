#!/usr/bin/env python3
"""Writes the road tile sets (assets/Stage/SetNN.json) and the spawned object
templates (assets/Enemy/*.json). Re-run after changing a pattern or a theme:

    python3 tools/stagegen/make_stage.py

The output is deterministic (fixed seed) and committed; the game only reads the
JSON. Traffic layouts are drawn at random and kept only when a car can get
through them from any lane even if every spawn point turns out to be a car;
the game's tests check the committed files the same way.
"""
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANES = [-2.1, -0.7, 0.7, 2.1]
TILE = 30.0
ROW = 2.5  # grid rows of a tile: z = 1.25 + 2.5 * row, 12 rows

# ---------------------------------------------------------------- templates
def part(mesh, pos, scale, color, rot=(0, 0, 0), **extra):
    d = {"mesh": mesh, "pos": list(pos), "scale": list(scale), "color": color}
    if any(rot):
        d["rot"] = list(rot)
    d.update(extra)
    return d


def eyes(y, z, spread, size=0.14, white="#ffffff", pupil="#1d1d2b"):
    out = []
    for sx in (-1, 1):
        out.append(part("Sphere", (sx * spread, y, z), (size, size, size * 0.6), white, unlit=True))
        out.append(part("Sphere", (sx * spread, y, z - size * 0.35), (size * 0.55,) * 3, pupil, unlit=True))
    return out


def cheeks(y, z, spread, color="#ff8fa8"):
    return [part("Sphere", (sx * spread, y, z), (0.12, 0.07, 0.04), color, unlit=True) for sx in (-1, 1)]


def monster(name, body, accent, action, shape="blob", extra_parts=(), anim=None, attack=None):
    # Monsters face the oncoming car: the face is on their -z side.
    parts = []
    if shape == "blob":
        parts.append(part("Sphere", (0, 0.42, 0), (0.9, 0.8, 0.8), body))
        parts.append(part("Sphere", (0, 0.08, 0), (0.95, 0.18, 0.85), accent))
        parts += eyes(0.55, -0.36, 0.18) + cheeks(0.4, -0.38, 0.3)
    elif shape == "jelly":
        # A bell with a frilled rim and trailing arms: the slime's stay-put cousin, told apart
        # by its outline and not just its blue.
        parts.append(part("Sphere", (0, 0.55, 0), (0.85, 0.62, 0.8), body))
        parts.append(part("Cylinder", (0, 0.3, 0), (0.9, 0.05, 0.85), accent))
        for i in range(4):
            x = (i - 1.5) * 0.22
            parts.append(part("Capsule", (x, 0.16, 0), (0.1, 0.3, 0.1), accent, rot=(0, 0, (i - 1.5) * 10)))
        parts += eyes(0.6, -0.36, 0.17) + cheeks(0.46, -0.38, 0.28)
    elif shape == "bunny":
        parts.append(part("Sphere", (0, 0.4, 0), (0.75, 0.75, 0.7), body))
        for sx in (-1, 1):
            parts.append(part("Capsule", (sx * 0.18, 0.95, 0.05), (0.16, 0.5, 0.12), body, rot=(0, 0, sx * -12)))
            parts.append(part("Capsule", (sx * 0.18, 0.95, 0.0), (0.08, 0.36, 0.06), accent, rot=(0, 0, sx * -12)))
        parts += eyes(0.5, -0.32, 0.15, 0.12) + cheeks(0.36, -0.33, 0.26)
    elif shape == "ghost":
        parts.append(part("Capsule", (0, 0.75, 0), (0.8, 1.0, 0.7), body, transparent=True, alpha=0.85))
        for i in range(3):
            parts.append(part("Sphere", ((i - 1) * 0.25, 0.28, 0), (0.3, 0.3, 0.3), body, transparent=True, alpha=0.85))
        parts += eyes(0.9, -0.34, 0.16, 0.13)
        parts.append(part("Sphere", (0, 0.7, -0.35), (0.14, 0.1, 0.04), accent, unlit=True))
    elif shape == "mole":
        parts.append(part("Cylinder", (0, 0.03, 0), (1.1, 0.06, 1.1), "#3b2a1e"))
        parts.append(part("Capsule", (0, 0.45, 0), (0.7, 0.9, 0.65), body, node="body"))
        parts.append(part("Sphere", (0, 0.5, -0.33), (0.3, 0.2, 0.15), accent, unlit=True, node="body"))
        parts.append(part("Sphere", (0, 0.52, -0.42), (0.1, 0.08, 0.08), "#f05a7e", unlit=True, node="body"))
        parts += [dict(p, node="body") for p in eyes(0.7, -0.3, 0.14, 0.11)]
    elif shape == "comet":
        parts.append(part("Sphere", (0, 0.5, 0), (0.85, 0.85, 0.85), body, node="body"))
        for i in range(6):
            a = i * math.pi / 3
            parts.append(part("Sphere", (0.42 * math.cos(a), 0.5 + 0.42 * math.sin(a), 0.1), (0.28, 0.28, 0.28),
                              accent, node="body"))
        parts += [dict(p, node="body") for p in eyes(0.58, -0.4, 0.17, 0.14)]
        parts.append(part("Sphere", (0, 0.36, -0.42), (0.2, 0.08, 0.04), "#5a1e1e", unlit=True, node="body"))
    parts += list(extra_parts)
    d = {"kind": "monster", "action": action,
         "collider": {"shape": "box", "center": [0, 0.5, 0], "size": [0.9, 1.0, 0.9]},
         "effect": "hit_star", "parts": parts}
    if anim:
        d["anim"] = anim
    if attack:
        d["attack"] = attack
    return name, d


def car(name, body, cabin, length=2.6, width=1.1, stripe=None, taller=False):
    h = 0.55 if not taller else 0.9
    parts = [
        part("RoundedBox", (0, 0.42, 0), (width, h, length), body, radius=0.12),
        part("RoundedBox", (0, 0.42 + h / 2 + 0.2, 0.15 if not taller else -length * 0.3),
             (width * 0.85, 0.42, length * (0.5 if not taller else 0.3)), cabin, radius=0.1),
    ]
    # Rear lights face the player, who comes from behind (-z).
    for sx in (-1, 1):
        parts.append(part("Box", (sx * width * 0.35, 0.5, -length / 2 - 0.01), (0.22, 0.12, 0.04), "#ff3030", unlit=True))
        for sz in (-1, 1):
            parts.append(part("Cylinder", (sx * width * 0.48, 0.2, sz * length * 0.32), (0.36, 0.16, 0.36), "#1c1c22",
                              rot=(0, 0, 90)))
    if stripe:
        parts.append(part("Box", (0, 0.42 + h / 2 + 0.005, 0), (0.25, 0.02, length * 0.98), stripe))
    return name, {"kind": "car", "action": "NO_MOVE",
                  "collider": {"shape": "box", "center": [0, 0.55, 0], "size": [width, 1.1, length]},
                  "effect": "hit_smoke", "parts": parts}


def item(name, kind, icon, glyph, bad=False):
    # A floating badge in the item's own colour over a soft disc, spinning so it reads at speed.
    # Bad items turn theirs into a larger diamond, so the outline warns as well as the colour.
    outer, inner = (0.8, 0.66) if bad else (0.7, 0.56)
    parts = [
        part("Cylinder", (0, 0.02, 0), (0.9, 0.03, 0.9), icon, transparent=True, alpha=0.45, unlit=True),
        part("RoundedBox", (0, 0.75, 0), (outer, outer, 0.18), icon, radius=0.12, node="spin"),
        part("RoundedBox", (0, 0.75, 0), (inner, inner, 0.2), "#ffffff", radius=0.09, node="spin"),
    ]
    if bad:
        parts[1]["rot"] = parts[2]["rot"] = [0, 0, 45]
    parts += [dict(p, node="spin") for p in glyph(icon)]
    return name, {"kind": kind, "action": "NO_MOVE", "icon": icon, "spin": 120,
                  "collider": {"shape": "box", "center": [0, 0.7, 0], "size": [0.9, 1.2, 0.9]},
                  "parts": parts}


def g_missile(c):
    return [part("Capsule", (0, 0.78, -0.12), (0.12, 0.4, 0.06), c, rot=(0, 0, 45)),
            part("Box", (-0.12, 0.64, -0.12), (0.14, 0.06, 0.04), "#ff9a2a", rot=(0, 0, 45))]


def g_arrows(c, flip=False):
    s = -1 if flip else 1
    return [part("Box", (s * -0.08, 0.82, -0.12), (0.3, 0.07, 0.04), c),
            part("Box", (s * 0.08, 0.68, -0.12), (0.3, 0.07, 0.04), c),
            part("Box", (s * 0.17, 0.86, -0.12), (0.1, 0.1, 0.04), c, rot=(0, 0, 45)),
            part("Box", (s * -0.17, 0.64, -0.12), (0.1, 0.1, 0.04), c, rot=(0, 0, 45))]


def g_chevrons(c, up=True):
    dy = 0.06 if up else -0.06
    return [part("Box", (sx * 0.08, 0.75 + dy * 0.5 - abs(sx) * dy, -0.12), (0.2, 0.07, 0.04), c,
                 rot=(0, 0, sx * (35 if up else -35))) for sx in (-1, 1)] + \
           [part("Box", (sx * 0.08, 0.63 + dy * 0.5 - abs(sx) * dy, -0.12), (0.2, 0.07, 0.04), c,
                 rot=(0, 0, sx * (35 if up else -35))) for sx in (-1, 1)]


def g_bolt(c):
    return [part("Box", (0.04, 0.82, -0.12), (0.1, 0.26, 0.04), c, rot=(0, 0, -20)),
            part("Box", (-0.04, 0.66, -0.12), (0.1, 0.26, 0.04), c, rot=(0, 0, -20)),
            part("Box", (0, 0.74, -0.12), (0.2, 0.07, 0.04), c)]


def templates():
    out = dict([
        monster("mob_slime", "#7bd66b", "#5cb84e", "NO_MOVE"),
        monster("mob_jelly", "#7fc8ff", "#5aa7e8", "NO_MOVE", shape="jelly"),
        monster("mob_bunny", "#ffc2d9", "#ff8fb6", "MOVE", shape="bunny"),
        monster("mob_ghost", "#e9e4ff", "#b79cff", "MOVE", shape="ghost"),
        monster("mob_mole", "#a8774f", "#f3c9a0", "RANDOM_ANI", shape="mole", anim="mole"),
        monster("mob_comet", "#ff8a3d", "#ffd04a", "SHOOT", shape="comet", anim="comet",
                attack={"action": "item_minspeed", "shape": "sphere", "center": [0, 0.5, 0], "radius": 0.55}),
        car("car_red", "#e2463f", "#2b3442", stripe="#ffffff"),
        car("car_blue", "#3a7be0", "#243040"),
        car("car_taxi", "#f5c431", "#2b2b2b", stripe="#222222"),
        car("car_green", "#37b37e", "#203a30"),
        car("truck", "#8e8fa3", "#c94d3c", length=4.0, width=1.2, taller=True),
        item("item_missile", "item_missile", "#ff4d4d", g_missile),
        item("item_keyinverse", "item_keyinverse", "#b05cff", g_arrows, bad=True),
        item("item_addspeed", "item_addspeed", "#2fc6ff", lambda c: g_chevrons(c, True)),
        item("item_minspeed", "item_minspeed", "#4fd16a", lambda c: g_chevrons(c, False), bad=True),
        item("item_turbo", "item_turbo", "#ffc21a", g_bolt),
    ])
    out["gold"] = {"kind": "gold", "action": "NO_MOVE", "spin": 240,
                   "collider": {"shape": "box", "center": [0, 0.6, 0], "size": [0.8, 1.0, 0.8]},
                   "parts": [
                       part("Cylinder", (0, 0.65, 0), (0.62, 0.1, 0.62), "#ffcc33", rot=(90, 0, 0), node="spin"),
                       part("Cylinder", (0, 0.65, 0), (0.44, 0.12, 0.44), "#ffe27a", rot=(90, 0, 0), node="spin"),
                       part("Box", (0, 0.65, 0), (0.08, 0.26, 0.14), "#e0a41c", node="spin"),
                   ]}
    out["jump"] = {"kind": "jump", "action": "NO_MOVE", "icon": "#ff7a1a",
                   "collider": {"shape": "box", "center": [0, 0.2, 0], "size": [1.2, 0.4, 1.4]},
                   "parts": [
                       part("Box", (0, 0.18, 0.1), (1.2, 0.08, 1.5), "#ff7a1a", rot=(-12, 0, 0)),
                       part("Box", (0, 0.08, 0.5), (1.2, 0.16, 0.5), "#c65512"),
                       part("Box", (0, 0.24, -0.1), (0.9, 0.02, 0.2), "#ffffff", rot=(-12, 0, 0), unlit=True),
                       part("Box", (0, 0.3, 0.3), (0.9, 0.02, 0.2), "#ffffff", rot=(-12, 0, 0), unlit=True),
                   ]}
    return out


# ---------------------------------------------------------------- passability
CAR_HALF_W = 0.55     # player car
CAR_HALF_L = 1.4
MARGIN = 0.4
LATERAL = 8.0         # lane-change speed, units/s
DESIGN_SPEED = 40.0   # a little above the fastest base speed (36) for slack


def blocked_spans(points, tmpl_by_name, tile_templates):
    """Every spawn point that could become a car, as (zmin, zmax, xmin, xmax).
    Worst case: the tile draws its longest car template at every point."""
    cars = [tmpl_by_name[t] for t, w in tile_templates if w > 0 and tmpl_by_name[t]["kind"] == "car"]
    if not cars:
        return []
    half_l = max(c["collider"]["size"][2] for c in cars) / 2 + CAR_HALF_L + MARGIN
    half_w = max(c["collider"]["size"][0] for c in cars) / 2 + CAR_HALF_W
    return [(z - half_l, z + half_l, LANES[lane] - half_w, LANES[lane] + half_w) for lane, z in points]


def subtract(intervals, lo, hi):
    out = []
    for a, b in intervals:
        if b <= lo or a >= hi:
            out.append((a, b))
            continue
        if a < lo:
            out.append((a, lo))
        if b > hi:
            out.append((hi, b))
    return out


def passable(spans, speed=DESIGN_SPEED, dz=0.1):
    if any(s[0] < 0 or s[1] > TILE for s in spans):
        return False
    grow = LATERAL * dz / speed
    for x0 in LANES:
        reach = [(x0, x0)]
        z = 0.0
        while z < TILE:
            reach = [(max(a - grow, LANES[0]), min(b + grow, LANES[-1])) for a, b in reach]
            for s in spans:
                if s[0] < z < s[1]:
                    reach = subtract(reach, s[2], s[3])
            if not reach:
                return False
            z += dz
    return True


# ---------------------------------------------------------------- tiles
THEMES = {
    "coins": [("gold", 1)],
    "slimes": [("mob_slime", 3), ("mob_jelly", 1), ("gold", 2)],
    "critters": [("mob_slime", 2), ("mob_bunny", 2), ("mob_jelly", 1), ("gold", 3)],
    "drifters": [("mob_bunny", 2), ("mob_ghost", 2), ("gold", 2)],
    "goodies": [("item_missile", 3), ("item_addspeed", 2), ("item_turbo", 1), ("gold", 5)],
    "jumps": [("jump", 1), ("gold", 3), ("mob_jelly", 1)],
    "moles": [("mob_mole", 3), ("gold", 2)],
    "comets": [("mob_comet", 2), ("mob_slime", 1), ("gold", 1)],
    "debuffs": [("item_minspeed", 1), ("item_keyinverse", 1), ("mob_slime", 2), ("gold", 3)],
    "traffic_light": [("car_red", 1), ("gold", 3), ("mob_slime", 2)],
    "mixed_easy": [("gold", 3), ("mob_slime", 2), ("mob_bunny", 1), ("car_blue", 1), ("item_missile", 2),
                   ("item_turbo", 1)],
    "traffic": [("car_red", 2), ("car_blue", 2), ("car_taxi", 1), ("gold", 2), ("item_missile", 1)],
    "traffic_heavy": [("car_red", 2), ("car_blue", 2), ("car_taxi", 2), ("car_green", 2), ("truck", 1),
                      ("mob_bunny", 1), ("item_missile", 1)],
    "mayhem": [("car_red", 2), ("car_green", 1), ("truck", 1), ("mob_comet", 2), ("mob_mole", 2),
               ("item_keyinverse", 1), ("item_minspeed", 1), ("item_turbo", 1)],
}

# Hand-drawn shapes for the friendly tiles (rows nearest first, one char per lane).
SHAPES = {
    "line1": ["....", "....", ".x..", ".x..", ".x..", ".x..", ".x..", ".x..", "....", "....", "....", "...."],
    "line2": ["....", "....", "..x.", "..x.", "..x.", "..x.", "..x.", "..x.", "....", "....", "....", "...."],
    "snake": ["....", "x...", "x...", ".x..", ".x..", "..x.", "..x.", "...x", "...x", "....", "....", "...."],
    "snake_back": ["....", "...x", "...x", "..x.", "..x.", ".x..", ".x..", "x...", "x...", "....", "....", "...."],
    "pair": ["....", "....", "....", ".x..", "....", "....", "....", "....", "..x.", "....", "....", "...."],
    "edges": ["....", "....", "x...", "....", "....", "...x", "....", "....", "x...", "....", "....", "...."],
    "vee": ["....", "x..x", "....", ".xx.", "....", "....", "....", "....", "....", "....", "....", "...."],
    "diamond": ["....", "....", ".x..", "x.x.", ".x..", "....", "....", "..x.", ".x.x", "..x.", "....", "...."],
    "ladder": ["....", "x...", "....", ".x..", "....", "..x.", "....", "...x", "....", "..x.", "....", ".x.."],
    "rain": ["....", "x.x.", "....", ".x.x", "....", "x.x.", "....", ".x.x", "....", "x.x.", "....", "...."],
    "jump_row": ["....", "....", "....", "xxxx", "....", "....", ".xx.", ".xx.", ".xx.", "....", "....", "...."],
}


def shape_points(rows):
    pts = []
    for r, row in enumerate(rows):
        for lane, ch in enumerate(row):
            if ch == "x":
                pts.append([lane, 1.25 + ROW * r])
    return pts


def random_points(rng, count, car_capable, tmpl_by_name, theme):
    """Random layout; car-capable ones are redrawn until they pass the worst case."""
    lo_row, hi_row = (2, 9) if car_capable else (1, 10)
    for _ in range(20000):
        cells = set()
        while len(cells) < count:
            cells.add((rng.randint(lo_row, hi_row), rng.randint(0, 3)))
        pts = sorted([[lane, 1.25 + ROW * r] for r, lane in cells], key=lambda p: (p[1], p[0]))
        if not car_capable:
            return pts
        if passable(blocked_spans(pts, tmpl_by_name, THEMES[theme])):
            return pts
    raise SystemExit(f"no passable layout with {count} points for {theme}")


def plan(stage):
    """(theme, point count) per tile of a set, easy first. Later sets lean on traffic and tricky monsters."""
    d = stage / 16.0
    if stage == 0:
        # The first 240 m see only the first tile; after that one more every 120 m, so by the
        # 40-second mark the road already mixes monsters, coins, items and the odd car.
        return [("coins", "line1"), ("mixed_easy", 4), ("goodies", 4), ("traffic_light", 3), ("mixed_easy", 5),
                ("critters", 4), ("jumps", "jump_row"), ("critters", 5), ("traffic_light", 4), ("moles", 3),
                ("goodies", 5), ("traffic", 3)]
    rng = random.Random(1000 + stage)
    n = 14 if stage == 1 else 10
    friendly = ["coins", "slimes", "critters", "drifters", "goodies", "jumps"]
    tricky = ["moles", "comets", "debuffs"]
    cars = ["traffic_light", "traffic", "traffic_heavy", "mayhem"]
    # (mixed_easy only in the first set, hand-placed there.)
    out = []
    # Take friendly and tricky themes in turn so no set is all coins or all jumps.
    friendly_turn = rng.randrange(len(friendly))
    tricky_turn = rng.randrange(len(tricky))
    for i in range(n):
        t = i / max(1, n - 1)  # 0 at the front of the set, 1 at its back
        roll = rng.random()
        car_share = 0.15 + 0.4 * d + 0.2 * t
        tricky_share = 0.1 + 0.25 * d
        if roll < car_share:
            level = min(len(cars) - 1, int(d * 2.3 + t * 0.8 + rng.random() * 1.1))
            theme = cars[level]
        elif roll < car_share + tricky_share:
            pool = tricky if stage >= 2 else ["moles", "debuffs"]
            theme = pool[tricky_turn % len(pool)]
            tricky_turn += 1
        else:
            theme = friendly[friendly_turn % len(friendly)]
            friendly_turn += 1
        if theme == "coins":
            count = rng.choice(["line1", "line2", "snake", "snake_back", "ladder", "rain"])
        elif theme == "jumps":
            count = "jump_row"
        else:
            base = 2 + d * 6 + t * 2
            cap = {"traffic_light": 9, "traffic": 8, "traffic_heavy": 7, "mayhem": 7}.get(theme, 10)
            count = max(2, min(cap, int(base + rng.random() * 2)))
        out.append((theme, count))
    # Easiest first: eligibility within a set grows from the front.
    def weight(e):
        theme, count = e
        k = len(shape_points(SHAPES[count])) if isinstance(count, str) else count
        return (cars.index(theme) + 1 if theme in cars else 0) * 10 + k
    out.sort(key=weight)
    return out


LOOKS = [  # road and verge colours per set, so the scenery moves on as the run does
    ("#5b5f6a", "#7cc45a"), ("#5b5f6a", "#8fd066"), ("#595d68", "#a9d45c"), ("#585c66", "#d4c25a"),
    ("#57606a", "#e0a44e"), ("#565a64", "#d9805a"), ("#555965", "#6fb5d9"), ("#545863", "#5a9fd1"),
    ("#535761", "#8d7fd9"), ("#52565f", "#b06fd0"), ("#51555e", "#d66fa8"), ("#50545d", "#e0e4ea"),
    ("#4f535c", "#cfd8e4"), ("#4e525b", "#6c7f92"), ("#4d515a", "#53687c"), ("#4c5059", "#3f4f63"),
    ("#4a4e57", "#2f3a4d"),
]


def main():
    tmpls = templates()
    enemy_dir = os.path.join(ROOT, "assets", "Enemy")
    stage_dir = os.path.join(ROOT, "assets", "Stage")
    os.makedirs(enemy_dir, exist_ok=True)
    os.makedirs(stage_dir, exist_ok=True)
    for name, d in sorted(tmpls.items()):
        with open(os.path.join(enemy_dir, name + ".json"), "w") as f:
            json.dump(d, f, indent=1)
            f.write("\n")
    for stage in range(17):
        rng = random.Random(stage * 7919 + 17)
        tiles = []
        for idx, (theme, count) in enumerate(plan(stage)):
            templates_ = THEMES[theme]
            car_capable = any(tmpls[t]["kind"] == "car" for t, _ in templates_)
            if isinstance(count, str):
                pts = shape_points(SHAPES[count])
                shape = count
            else:
                pts = random_points(rng, count, car_capable, tmpls, theme)
                shape = f"{count}pt"
            tiles.append({
                "name": f"s{stage:02d}_{idx:02d}_{theme}_{shape}",
                "templates": [{"template": "Enemy/" + t, "rate": w} for t, w in templates_],
                "points": pts,
            })
        road, verge = LOOKS[stage]
        with open(os.path.join(stage_dir, f"Set{stage:02d}.json"), "w") as f:
            json.dump({"road": road, "verge": verge, "tiles": tiles}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
