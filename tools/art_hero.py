"""The hero's frames (49 poses, frame numbers as the hero's state records use them),
drawn as a jointed puppet so every pose keeps the same proportions and colours."""
from sprite_kit import Canvas

W, H = 48, 40          # frame size
OX, OY = 24, 37        # origin: middle of the feet, on the row of the soles

# Colour roles; each hero maps them to palette keys.
ROLES_P1 = {
    "@suit": "blue", "@suit_d": "navy", "@armor": "white", "@armor_d": "steel",
    "@armor_dd": "stone", "@scarf": "red", "@scarf_d": "plum", "@visor": "cyan",
    "@boot": "iron", "@boot_hi": "stone", "@eye": "white",
    "@glove": "orange", "@glove_d": "rust", "@glove_hi": "yellow",
    "@pants": "navy", "@pants_d": "plum",
}
ROLES_P2 = {
    "@suit": "leaf", "@suit_d": "moss", "@armor": "white", "@armor_d": "steel",
    "@armor_dd": "stone", "@scarf": "cyan", "@scarf_d": "blue", "@visor": "yellow",
    "@boot": "iron", "@boot_hi": "stone", "@eye": "white",
    "@glove": "orange", "@glove_d": "rust", "@glove_hi": "yellow",
    "@pants": "moss", "@pants_d": "plum",
}

HELMET = [
    "..aAAa..",
    ".aAAAAA.",
    "aAAAAAAA",
    "aAAAvvvv",
    "aaAvVVVe",
    "aaaAvvvv",
    ".aaaaaa.",
]
HELMET_KEY = {"A": "@armor", "a": "@armor_d", "v": "ink", "V": "@visor", "e": "@eye"}


def P(x, h):
    """Puppet coordinates (x right of the origin, h above the soles) to frame pixels."""
    return OX + x, OY - h


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


SCARVES = {
    "hang":  [(-2, -1), (-3, -4), (-4, -7)],
    "hang2": [(-2, -1), (-4, -4), (-4, -7)],
    "sway":  [(-2, 0), (-4, -3), (-6, -5)],
    "wind":  [(-3, 0), (-6, 1), (-9, 0), (-12, 1)],
    "wind2": [(-3, 1), (-6, 0), (-9, 1), (-12, 0)],
    "up":    [(-2, 2), (-4, 4), (-5, 7)],
    "up2":   [(-2, 2), (-3, 5), (-6, 7)],
    "down":  [(-2, -2), (-3, -5), (-3, -8)],
    "back":  [(-3, 1), (-5, 3), (-8, 4)],
    "low":   [(-3, 0), (-5, -1), (-8, -1)],
}

STAND = dict(
    hip=(0, 12), neck=(0, 20),
    ef=(2, 15), hf=(4, 13),
    eb=(-2, 15), hb=(0, 13),
    kf=(2, 7), af=(2, 2),
    kb=(-2, 7), ab=(-3, 2),
    scarf="hang",
)


def pose(base=STAND, **kw):
    p = dict(base)
    p.update(kw)
    return p


def lowered(p, d):
    """The pose with its upper body sunk by d pixels (knees bend, feet stay)."""
    q = dict(p)
    for k in ("hip", "neck", "ef", "hf", "eb", "hb"):
        q[k] = add(q[k], (0, -d))
    if "sf" in q:
        q["sf"] = add(q["sf"], (0, -d))
    if "sb" in q:
        q["sb"] = add(q["sb"], (0, -d))
    q["kf"] = add(q["kf"], (1 if d > 0 else 0, -d // 2))
    q["kb"] = add(q["kb"], (0, -d // 2))
    return q


def draw_leg(c, hip, knee, ankle, toe, front):
    suit = "@pants" if front else "@pants_d"
    boot = "@boot_hi" if front else "@boot"
    x0, y0 = P(*hip)
    x1, y1 = P(*knee)
    x2, y2 = P(*ankle)
    x3, y3 = P(*toe)
    c.capsule(x0, y0, x1, y1, 1.7, suit)
    c.capsule(x1, y1, x2, y2, 1.5, suit)
    c.capsule(x2, y2, x3, y3, 1.3, boot)
    c.capsule(x2, y2 - 1, x2, y2, 1.3, boot)


def draw_arm(c, sh, el, hand, front, fist="fist"):
    suit = "@suit" if front else "@suit_d"
    arm = "@glove" if front else "@glove_d"
    x0, y0 = P(*sh)
    x1, y1 = P(*el)
    x2, y2 = P(*hand)
    c.capsule(x0, y0, x1, y1, 1.3, suit)
    c.capsule(x1, y1, x2, y2, 1.4, arm)
    if fist == "fist":
        c.disc(x2, y2, 1.8, arm)
        if front:
            c.set(x2, y2 - 1, "@glove_hi")
    elif fist == "cannon":
        c.capsule(x2 - 1, y2, x2 + 1, y2, 1.5, arm)
        c.set(x2 + 2, y2, "ink")
        if front:
            c.set(x2, y2 - 1, "@glove_hi")


def draw_torso(c, hip, neck):
    x0, y0 = P(*hip)
    x1, y1 = P(*neck)
    c.capsule(x0, y0, x1, y1 + 0.5, 3.1, "@suit")
    # darker back, the belt at the hip
    c.capsule(x0 - 2.2, y0 - 1, x1 - 2.2, y1 + 1, 0.7, "@suit_d")
    c.capsule(x0 - 2.5, y0, x0 + 2.5, y0, 0.6, "@armor_d")


def draw_scarf(c, neck, shape):
    pts = SCARVES[shape] if isinstance(shape, str) else shape
    ax, ay = P(neck[0] - 1, neck[1])
    prev = (ax, ay)
    r = 1.6
    for i, (dx, dh) in enumerate(pts):
        nx, ny = ax + dx, ay - dh
        c.capsule(prev[0], prev[1], nx, ny, r, "@scarf" if i % 2 == 0 else "@scarf_d")
        prev = (nx, ny)
        r = max(0.7, r - 0.2)


def draw_head(c, neck, dx=0, dh=0, flip=False):
    x, y = P(neck[0] + dx, neck[1] + dh)
    c.stamp(HELMET, x - 3, y - 6, HELMET_KEY, flip=flip)


def render(p):
    c = Canvas(W, H)
    hip, neck = p["hip"], p["neck"]
    sf = p.get("sf", add(neck, (1, -1)))
    sb = p.get("sb", add(neck, (-1, -1)))
    if p.get("scarf"):
        draw_scarf(c, neck, p["scarf"])
    draw_arm(c, sb, p["eb"], p["hb"], False, p.get("fist_b", "fist"))
    draw_leg(c, add(hip, (-1, 0)), p["kb"], p["ab"], p.get("tb", add(p["ab"], (2, 0))), False)
    draw_torso(c, hip, neck)
    draw_leg(c, add(hip, (1, 0)), p["kf"], p["af"], p.get("tf", add(p["af"], (2, 0))), True)
    # the scarf knot sits over the neck
    nx, ny = P(*neck)
    c.capsule(nx - 2, ny, nx, ny, 0.8, "@scarf")
    draw_head(c, neck, *p.get("head", (0, 0)), flip=p.get("head_flip", False))
    if not p.get("front_behind"):
        draw_arm(c, sf, p["ef"], p["hf"], True, p.get("fist_f", "fist"))

    # nothing below the soles: the origin row is the lowest row drawn
    floor = OY + (1 if p.get("lifted") else 0)
    for y in range(floor, H):
        for x in range(W):
            c.px[y][x] = None
    c.outline("ink")
    for y in range(floor + 1, H):
        for x in range(W):
            c.px[y][x] = None
    for fx in p.get("fx", []):
        fx(c)
    return c


# ---- effects drawn on top of a pose -------------------------------------------------

def muzzle(x, h):
    def f(c):
        px, py = P(x, h)
        for (dx, dy, col) in [(0, 0, "white"), (1, 0, "white"), (2, 0, "yellow"), (1, -1, "yellow"),
                              (1, 1, "yellow"), (3, 0, "orange"), (2, -2, "orange"), (2, 2, "orange")]:
            c.set(px + dx, py + dy, col)
    return f


def streaks(h_list, x0, x1, col="white"):
    def f(c):
        for h in h_list:
            a, y = P(x0, h)
            b, _ = P(x1, h)
            for x in range(min(a, b), max(a, b) + 1):
                if c.get(x, y) is None:
                    c.set(x, y, col)
    return f


def impact(x, h):
    def f(c):
        px, py = P(x, h)
        for (dx, dy) in [(0, -3), (0, -2), (2, -2), (3, -3), (-2, -2), (-3, -3), (2, 2), (3, 3), (-2, 2), (-3, 3), (0, 2), (0, 3)]:
            if c.get(px + dx, py + dy) is None:
                c.set(px + dx, py + dy, "white")
    return f


def throw_item(x, h):
    """The weapon still in the hand during the throw wind-up."""
    def f(c):
        px, py = P(x, h)
        c.set(px, py, "yellow")
        c.set(px + 1, py, "orange")
        c.set(px, py - 1, "orange")
    return f


# ---- the 49 poses --------------------------------------------------------------------

def frames():
    F = {}
    F[0] = pose()
    # settle after stopping, standing up or landing: 1 lowest, 4 nearly upright
    F[1] = lowered(pose(ef=(2, 15), hf=(5, 14), eb=(-2, 14), hb=(1, 12), kf=(3, 7), kb=(-2, 6), scarf="sway"), 2)
    F[2] = lowered(pose(hf=(4, 14), scarf="sway"), 1)
    F[3] = pose(hf=(4, 14), scarf="hang2")
    F[4] = pose(hf=(4, 13), scarf="hang2", kf=(2, 7))
    # crouch (also landing and the end of the drop-in)
    F[5] = pose(hip=(-1, 6), neck=(1, 13), ef=(3, 9), hf=(5, 8), eb=(-1, 9), hb=(1, 7),
                kf=(4, 5), af=(3, 2), kb=(-1, 4), ab=(-4, 2), tb=(-2, 2), scarf="low")
    # walk: 8 and 11 are the contact frames, 6/7/9/10 are drawn a pixel higher by the game
    # (the planted foot of 6, 7, 9, 10 reaches a row below the soles, so that after the
    # game lifts those frames the foot stays on the ground and only the body bobs)
    walk_legs = {
        8:  dict(kf=(4, 7), af=(5, 2), tf=(7, 2), kb=(-3, 6), ab=(-5, 2), tb=(-3, 2)),
        9:  dict(kf=(1, 6), af=(0, 1), tf=(2, 1), kb=(1, 8), ab=(-1, 4), tb=(1, 4)),
        10: dict(kf=(-1, 6), af=(-3, 1), tf=(-1, 1), kb=(3, 8), ab=(4, 3), tb=(6, 3)),
        11: dict(kb=(4, 7), ab=(5, 2), tb=(7, 2), kf=(-3, 6), af=(-5, 2), tf=(-3, 2)),
        6:  dict(kb=(1, 6), ab=(0, 1), tb=(2, 1), kf=(1, 8), af=(-1, 4), tf=(1, 4)),
        7:  dict(kb=(-1, 6), ab=(-3, 1), tb=(-1, 1), kf=(3, 8), af=(4, 3), tf=(6, 3)),
    }
    arms = {
        8:  dict(ef=(-1, 15), hf=(-2, 12), eb=(2, 15), hb=(4, 13)),
        9:  dict(ef=(0, 15), hf=(1, 12), eb=(1, 15), hb=(2, 12)),
        10: dict(ef=(2, 15), hf=(4, 13), eb=(-1, 15), hb=(-2, 12)),
        11: dict(ef=(2, 15), hf=(4, 13), eb=(-1, 15), hb=(-2, 12)),
        6:  dict(ef=(1, 15), hf=(2, 12), eb=(0, 15), hb=(1, 12)),
        7:  dict(ef=(-1, 15), hf=(-2, 12), eb=(2, 15), hb=(4, 13)),
    }
    for k in range(6, 12):
        F[k] = pose(neck=(1, 20), scarf="sway" if k % 2 else "hang2", lifted=k in (6, 7, 9, 10),
                    **walk_legs[k], **arms[k])
    # jump (rising), apex / drop-in, falling loop
    F[12] = pose(hip=(0, 13), neck=(1, 21), ef=(3, 20), hf=(4, 24), eb=(-3, 17), hb=(-5, 15),
                 kf=(4, 11), af=(4, 6), tf=(6, 6), kb=(-1, 9), ab=(-4, 5), tb=(-2, 4), scarf="down")
    F[13] = pose(hip=(0, 12), neck=(0, 20), ef=(3, 17), hf=(6, 18), eb=(-3, 17), hb=(-6, 18),
                 kf=(3, 9), af=(4, 4), tf=(6, 4), kb=(-2, 8), ab=(-4, 3), tb=(-2, 3), scarf="hang")
    F[14] = pose(hip=(0, 12), neck=(0, 20), ef=(3, 19), hf=(5, 22), eb=(-3, 19), hb=(-5, 22),
                 kf=(3, 7), af=(4, 2), tf=(6, 2), kb=(-2, 9), ab=(-5, 5), tb=(-3, 4), scarf="up")
    F[15] = pose(hip=(0, 12), neck=(0, 20), ef=(3, 19), hf=(6, 21), eb=(-3, 19), hb=(-6, 21),
                 kf=(3, 7), af=(3, 2), tf=(5, 2), kb=(-2, 9), ab=(-5, 6), tb=(-3, 5), scarf="up2")
    # standing punch: wind-up, full reach (drawn 2 px forward by the game), pull back, guard
    legs_st = dict(kf=(3, 7), af=(4, 2), kb=(-3, 7), ab=(-5, 2))
    F[16] = pose(neck=(-1, 20), ef=(-2, 16), hf=(1, 17), eb=(1, 16), hb=(3, 17), scarf="sway", **legs_st)
    F[17] = pose(hip=(1, 12), neck=(2, 20), sf=(3, 19), ef=(7, 19), hf=(11, 19), eb=(0, 16), hb=(1, 15),
                 scarf="wind", fx=[impact(14, 19)], **legs_st)
    F[18] = pose(hip=(1, 12), neck=(1, 20), ef=(5, 18), hf=(8, 19), eb=(0, 16), hb=(1, 15), scarf="back", **legs_st)
    F[19] = pose(ef=(3, 16), hf=(5, 16), eb=(-1, 15), hb=(1, 14), scarf="sway", **legs_st)
    # crouching punch
    low = dict(hip=(-1, 6), kf=(4, 5), af=(3, 2), kb=(-1, 4), ab=(-4, 2), tb=(-2, 2))
    F[20] = pose(neck=(0, 13), ef=(-1, 10), hf=(2, 10), eb=(1, 9), hb=(3, 9), scarf="back", **low)
    F[21] = pose(neck=(2, 13), sf=(3, 12), ef=(7, 12), hf=(11, 12), eb=(0, 9), hb=(1, 8),
                 scarf="wind", fx=[impact(14, 12)], **low)
    F[22] = pose(neck=(1, 13), ef=(5, 11), hf=(8, 12), eb=(0, 9), hb=(1, 8), scarf="back", **low)
    F[23] = pose(neck=(1, 13), ef=(3, 9), hf=(5, 9), eb=(-1, 9), hb=(1, 7), scarf="back", **low)
    # air punch; 26 doubles as the dash pose
    air = dict(kf=(4, 9), af=(4, 4), tf=(6, 4), kb=(-2, 8), ab=(-5, 4), tb=(-3, 3))
    F[24] = pose(hip=(0, 12), neck=(-1, 20), ef=(-2, 16), hf=(1, 17), eb=(1, 17), hb=(3, 18), scarf="up", **air)
    F[25] = pose(hip=(1, 12), neck=(2, 20), sf=(3, 19), ef=(7, 19), hf=(10, 19), eb=(-1, 17), hb=(-3, 16),
                 scarf="wind", fx=[impact(13, 19)], **air)
    F[26] = pose(hip=(-1, 10), neck=(4, 17), sf=(4, 16), ef=(7, 14), hf=(9, 15), eb=(1, 13), hb=(-2, 11),
                 kf=(3, 6), af=(4, 2), tf=(7, 2), kb=(-5, 7), ab=(-9, 3), tb=(-11, 2), scarf="wind",
                 fx=[streaks([9, 13, 17], -14, -10)])
    F[27] = pose(hip=(0, 12), neck=(1, 20), ef=(3, 17), hf=(5, 17), eb=(-2, 17), hb=(-3, 15), scarf="up2", **air)
    # missile: aim with the arm straight out, then recoil with a flash at the hand
    F[28] = pose(hip=(0, 12), neck=(0, 20), sf=(2, 20), ef=(7, 21), hf=(11, 21), eb=(-1, 16), hb=(1, 15),
                 fist_f="cannon", scarf="sway", **legs_st)
    F[29] = pose(hip=(-1, 12), neck=(-1, 20), sf=(1, 20), ef=(5, 21), hf=(9, 21), eb=(-2, 16), hb=(0, 15),
                 fist_f="cannon", scarf="back", fx=[muzzle(12, 21)], **legs_st)
    F[30] = pose(neck=(1, 13), sf=(2, 12), ef=(7, 13), hf=(11, 13), eb=(0, 9), hb=(1, 8),
                 fist_f="cannon", scarf="back", **low)
    F[31] = pose(neck=(0, 13), sf=(1, 12), ef=(5, 13), hf=(9, 13), eb=(-1, 9), hb=(0, 8),
                 fist_f="cannon", scarf="back", fx=[muzzle(12, 13)], **low)
    F[32] = pose(hip=(0, 12), neck=(0, 20), sf=(2, 20), ef=(7, 21), hf=(11, 21), eb=(-2, 17), hb=(-4, 16),
                 fist_f="cannon", scarf="up", **air)
    F[33] = pose(hip=(-1, 12), neck=(-1, 20), sf=(1, 20), ef=(5, 21), hf=(9, 21), eb=(-3, 17), hb=(-5, 16),
                 fist_f="cannon", scarf="up2", fx=[muzzle(12, 21)], **air)
    # throw: hand back over the shoulder, swing over the head, release in front (36 drawn 2 px forward)
    F[34] = pose(neck=(-1, 20), sf=(-1, 19), ef=(-5, 20), hf=(-8, 23), eb=(1, 16), hb=(3, 16), scarf="sway",
                 fx=[throw_item(-8, 25)], **legs_st)
    F[35] = pose(neck=(0, 20), sf=(0, 19), ef=(0, 24), hf=(3, 28), eb=(0, 16), hb=(1, 14), scarf="back", **legs_st)
    F[36] = pose(hip=(1, 12), neck=(2, 20), sf=(3, 19), ef=(6, 18), hf=(8, 16), eb=(-1, 16), hb=(-3, 15),
                 scarf="wind", **legs_st)
    F[37] = pose(neck=(-1, 13), sf=(-1, 12), ef=(-5, 13), hf=(-8, 16), eb=(1, 9), hb=(3, 9), scarf="back",
                 fx=[throw_item(-8, 18)], **low)
    F[38] = pose(neck=(0, 13), sf=(0, 12), ef=(0, 17), hf=(3, 21), eb=(0, 9), hb=(1, 7), scarf="back", **low)
    F[39] = pose(neck=(2, 13), sf=(3, 12), ef=(6, 11), hf=(8, 9), eb=(-1, 9), hb=(-3, 8), scarf="wind", **low)
    F[40] = pose(hip=(0, 12), neck=(-1, 20), sf=(-1, 19), ef=(-5, 20), hf=(-8, 23), eb=(1, 17), hb=(3, 17),
                 scarf="up", fx=[throw_item(-8, 25)], **air)
    F[41] = pose(hip=(0, 12), neck=(0, 20), sf=(0, 19), ef=(0, 24), hf=(3, 28), eb=(-1, 17), hb=(-3, 16),
                 scarf="up2", **air)
    F[42] = pose(hip=(1, 12), neck=(2, 20), sf=(3, 19), ef=(6, 18), hf=(8, 16), eb=(-2, 17), hb=(-4, 16),
                 scarf="wind", **air)
    # wall cling, wall on the right at x + 5: grab, press in, coil for the kick
    F[43] = pose(hip=(0, 11), neck=(1, 19), ef=(3, 15), hf=(4, 17), eb=(3, 21), hb=(4, 25),
                 kf=(3, 8), af=(4, 4), tf=(4, 3), kb=(0, 6), ab=(0, 2), tb=(2, 2), scarf="up", fx=[wall_dust(5, 20)])
    F[44] = pose(hip=(-1, 10), neck=(0, 18), ef=(2, 14), hf=(4, 16), eb=(2, 20), hb=(4, 23),
                 kf=(3, 10), af=(4, 5), tf=(4, 4), kb=(1, 8), ab=(3, 3), tb=(4, 2), scarf="hang")
    F[45] = pose(hip=(-2, 9), neck=(-2, 17), head_flip=True, ef=(1, 13), hf=(3, 15), eb=(1, 19), hb=(3, 22),
                 kf=(2, 11), af=(4, 6), tf=(4, 5), kb=(0, 9), ab=(3, 4), tb=(4, 3), scarf="hang2")
    # hurt: thrown back, tumbling, curled while falling
    F[46] = pose(hip=(1, 12), neck=(-2, 19), head=(-1, 0), ef=(2, 21), hf=(5, 23), eb=(-4, 18), hb=(-7, 21),
                 kf=(4, 8), af=(6, 4), kb=(1, 7), ab=(2, 2), scarf="up", fx=[impact(6, 18)])
    F[47] = pose(hip=(1, 13), neck=(-3, 19), head=(-1, 0), ef=(1, 22), hf=(3, 24), eb=(-5, 18), hb=(-8, 19),
                 kf=(5, 10), af=(7, 6), kb=(3, 8), ab=(4, 3), scarf="up2")
    F[48] = pose(hip=(0, 11), neck=(-1, 19), ef=(2, 16), hf=(4, 15), eb=(-3, 16), hb=(-4, 14),
                 kf=(3, 9), af=(3, 4), kb=(0, 8), ab=(-2, 4), scarf="up")
    return [F[i] for i in range(49)]


def wall_dust(x, h):
    def f(c):
        px, py = P(x, h)
        for dy in (-4, -2, 0, 2, 4):
            if c.get(px + 1, py + dy) is None:
                c.set(px + 1, py + dy, "white")
    return f


def hero_frames(roles):
    """The 49 frames of one hero, in the palette of roles."""
    return [render(p).recolour(roles) for p in frames()]
