"""The sword-and-magic soldier (o_enemy06): a tall machine knight in red plate with a dark
cape, a broad blade and a spell hand. Frames follow its state records:

 0     asleep: head sunk, eye dark, sword planted point-down, "z" rising
 1-2   waking: 1 head lifting, eye dim; 2 upright, eye lit, blade up
 3-4   walk (3 is shown twice a cycle)
 5-7   charge: leaning in, blade trailing low behind
 8-9   leap take-off, blade raised overhead (drawn 7 px back by the game)
 10-12 leaping slash: 10 blade over the head, 11 cutting down ahead, 12 falling, blade low
 13-15 cast, on one knee: 13 hand out, 14-15 the spell burning in the hand (14 ahead, 9 up)
 16-19 parry swing: 16 wind-up, 17 blade over, 18 level cut with its arc, 19 follow-through
       (drawn 7 px back by the game)
"""
import math
from sprite_kit import Canvas
from art_enemies import Biped, add, cut_below, grunt, grunt_pose

RIG = Biped(64, 44, 28, 41)
SOLDIER = {"@arm": "red", "@arm_d": "plum", "@arm_hi": "orange", "@body": "iron", "@body_hi": "steel",
           "@body_d": "ink", "@eye": "yellow", "@joint": "stone"}
# Frames the game draws 7 px back: their figure stands 7 px ahead in the picture.
SHIFTED = (8, 9, 19)

HELM = [
    "....rrr.",
    "...rr...",
    "..bBBBb.",
    ".bBBBBBb",
    "bBBBBBBb",
    "bBkkkkkk",
    "bBkEEEEk",
    "bbbbbbb.",
]


def blade(c, rig, p):
    """A broad blade from the front hand to its tip, with a gold guard."""
    s = p.get("sword")
    if not s:
        return
    hx, hy = rig.P(*p["hf"])
    tx, ty = rig.P(*s)
    d = math.hypot(tx - hx, ty - hy) or 1
    ux, uy = (tx - hx) / d, (ty - hy) / d
    nx, ny = -uy, ux
    c.line(hx, hy, tx, ty, "white")
    c.line(hx + nx, hy + ny, tx + nx * 0.6, ty + ny * 0.6, "steel")
    c.line(hx - ux * 3, hy - uy * 3, hx, hy, "rust")                 # grip
    c.line(hx + nx * 3, hy + ny * 3, hx - nx * 3, hy - ny * 3, "yellow")


def cape(c, rig, p):
    """The cape hangs from the shoulders behind the body, lifted by speed."""
    nx, ny = rig.P(*add(p["neck"], (-1, 0)))
    flow = p.get("cape", 0)
    hx, hy = rig.P(*add(p["hip"], (-3 - flow, -6 + flow // 2)))
    c.poly([(nx, ny - 1), (nx + 2, ny), (hx + 1, hy + 2), (hx - 4 - flow, hy)], "plum")
    c.line(nx - 1, ny, hx - 4 - flow, hy, "ink")


def spell(c, rig, p, big):
    x, y = rig.P(*p["spell"])
    r = 3.2 if big else 2.3
    c.disc(x, y, r + 1.2, "plum")
    c.disc(x, y, r, "red")
    c.disc(x, y, r - 1.2, "peach")
    c.set(x, y, "white")
    if big:
        for dx, dy in ((0, -5), (0, 5), (5, 0), (-5, 0)):
            c.set(x + dx, y + dy, "peach")


def zs(c, rig, p, k):
    """Sleep marks rising from the helmet."""
    hx, hy = rig.P(*p["head"])
    for i, (dx, dy, size) in enumerate(((5, -8, 4), (10, -15, 5))[: k + 1]):
        x0, y0 = hx + dx, hy + dy
        c.hline(x0, x0 + size - 1, y0, "white")
        c.line(x0 + size - 1, y0, x0, y0 + size - 1, "white")
        c.hline(x0, x0 + size - 1, y0 + size - 1, "white")


def arc(c, rig, p):
    """The cut's arc ahead of the body, where its hitbox reaches."""
    cx, cy = rig.P(5, 17)
    for a in range(-70, 75, 6):
        t = math.radians(a)
        for r, col in ((21, "white"), (20, "peach"), (22, "peach")):
            c.set(cx + math.cos(t) * r, cy + math.sin(t) * r * 0.9, col)


def soldier(p):
    shift = p.get("shift", 0)
    if shift:
        p = {k: (add(v, (shift, 0)) if isinstance(v, tuple) else v) for k, v in p.items()}
    c = Canvas(RIG.w, RIG.h)
    cape(c, RIG, p)
    c = grunt(p, RIG, c, draw_weapon=blade)
    hx, hy = RIG.P(*p["head"])
    c.stamp(HELM, hx - 4, hy - 5, {"r": "@arm_hi", "b": "@body", "B": "@body_hi", "k": "ink",
                                   "E": p.get("eye", "@eye")})
    if p.get("spell"):
        spell(c, RIG, p, p.get("big", False))
    if p.get("arc"):
        arc(c, RIG, p)
    if p.get("z") is not None:
        zs(c, RIG, p, p["z"])
    cut_below(c, RIG.oy, p["lifted"])
    return c


def frames():
    P = grunt_pose
    F = []
    # 0 asleep: slumped over the planted sword, eye out
    F.append(P(hip=(0, 10), neck=(3, 16), head=(6, 18), ef=(5, 13), hf=(7, 12), eb=(-1, 12), hb=(6, 11),
               kf=(2, 5), af=(2, 1), kb=(-2, 5), ab=(-3, 1), sword=(8, 0), eye="ink", z=1))
    # 1 waking: head lifting, eye dim
    F.append(P(hip=(0, 11), neck=(1, 18), head=(3, 22), ef=(5, 14), hf=(7, 13), eb=(-1, 13), hb=(6, 12),
               kf=(2, 6), af=(2, 1), kb=(-2, 6), ab=(-3, 1), sword=(9, 2), eye="rust"))
    # 2 awake: upright, blade raised on guard
    F.append(P(hip=(0, 11), neck=(0, 19), head=(1, 23), ef=(4, 15), hf=(6, 15), eb=(-2, 14), hb=(-1, 11),
               kf=(2, 6), af=(3, 1), kb=(-2, 6), ab=(-3, 1), sword=(12, 27)))
    walk_legs = [dict(kf=(3, 6), af=(4, 1), kb=(-3, 6), ab=(-4, 1)),
                 dict(kf=(1, 6), af=(0, 1), kb=(1, 7), ab=(-1, 3), lifted=True)]
    for k in range(2):   # 3-4 walk, blade held ahead
        F.append(P(hip=(0, 11), neck=(0, 19 - k), head=(1, 23 - k), ef=(3, 14), hf=(6, 13), eb=(-2, 14),
                   hb=(-1, 11), sword=(17, 18 - k), **walk_legs[k]))
    run_legs = [dict(kf=(5, 6), af=(7, 1), kb=(-4, 5), ab=(-8, 2)),
                dict(kf=(2, 6), af=(1, 1), kb=(0, 7), ab=(-3, 4), lifted=True),
                dict(kf=(-1, 5), af=(-4, 1), kb=(5, 7), ab=(7, 3), lifted=True)]
    for k in range(3):   # 5-7 charge: leaning in, blade trailing behind
        F.append(P(hip=(0, 10), neck=(4, 17), head=(6, 21), ef=(1, 12), hf=(-3, 10), eb=(5, 13), hb=(8, 11),
                   sword=(-17, 5), cape=3, **run_legs[k]))
    # 8-9 take-off (drawn 7 px back): crouched spring, then stretched up, blade overhead
    F.append(P(hip=(0, 8), neck=(3, 15), head=(5, 19), kf=(5, 5), af=(6, 1), kb=(-4, 4), ab=(-6, 1),
               ef=(2, 20), hf=(0, 24), eb=(5, 13), hb=(8, 11), sword=(-10, 35), cape=2, shift=7))
    F.append(P(hip=(0, 12), neck=(2, 20), head=(3, 24), kf=(3, 7), af=(1, 2), kb=(-3, 8), ab=(-6, 5),
               ef=(2, 26), hf=(1, 31), eb=(4, 16), hb=(7, 14), sword=(-12, 38), cape=4, lifted=True, shift=7))
    # 10 blade over the head, 11 cutting down ahead, 12 falling with the blade low ahead
    F.append(P(hip=(0, 12), neck=(2, 20), head=(4, 24), kf=(4, 8), af=(4, 3), kb=(-3, 8), ab=(-6, 5),
               ef=(5, 25), hf=(7, 29), eb=(4, 16), hb=(7, 14), sword=(20, 36), cape=4, lifted=True))
    F.append(P(hip=(0, 12), neck=(3, 19), head=(5, 23), kf=(5, 8), af=(5, 3), kb=(-3, 8), ab=(-6, 5),
               ef=(8, 17), hf=(12, 17), eb=(3, 15), hb=(6, 13), sword=(30, 8), cape=4, lifted=True))
    F.append(P(hip=(0, 11), neck=(2, 19), head=(3, 23), kf=(4, 6), af=(4, 1), kb=(-3, 7), ab=(-5, 3),
               ef=(6, 13), hf=(9, 11), eb=(2, 15), hb=(5, 13), sword=(24, 3), cape=3, lifted=True))
    # 13-15 cast on one knee, the blade held upright behind, the spell hand out low
    kneel = dict(hip=(0, 8), neck=(2, 16), head=(3, 20), kf=(5, 7), af=(6, 1), kb=(-3, 1), ab=(-8, 1),
                 eb=(-2, 12), hb=(-4, 10), sword=(-6, 30))
    F.append(P(ef=(6, 12), hf=(10, 10), **kneel))
    F.append(P(ef=(7, 11), hf=(11, 9), spell=(14, 9), **kneel))
    F.append(P(ef=(7, 11), hf=(11, 9), spell=(14, 9), big=True, **kneel))
    # 16-19 parry: wind-up behind, over the head, level cut with its arc, follow-through
    stance = dict(hip=(0, 10), kf=(5, 6), af=(7, 1), kb=(-4, 5), ab=(-7, 1))
    F.append(P(neck=(-1, 18), head=(0, 22), ef=(-4, 19), hf=(-6, 22), eb=(2, 14), hb=(4, 12),
               sword=(-20, 30), **stance))
    F.append(P(neck=(1, 18), head=(2, 22), ef=(2, 23), hf=(3, 27), eb=(3, 14), hb=(5, 12),
               sword=(6, 44), **stance))
    F.append(P(neck=(3, 17), head=(5, 21), ef=(8, 16), hf=(13, 17), eb=(3, 13), hb=(1, 11),
               sword=(32, 18), arc=True, **stance))
    F.append(P(neck=(2, 17), head=(4, 21), ef=(6, 12), hf=(9, 10), eb=(2, 13), hb=(0, 11),
               sword=(22, 2), shift=7, **stance))
    assert len(F) == 20
    return [soldier(p).recolour(SOLDIER) for p in F]
