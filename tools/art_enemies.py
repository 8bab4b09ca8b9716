"""Regular enemies, their masks, the enemy hitbox and the shots they fire.

Enemies are the machine army: iron bodies with red armour and a yellow eye, so that they
never read like the heroes (blue, green). Variants that only add health wear other armour
colours. Frame numbers follow the state records of each enemy."""
import math
from sprite_kit import Canvas
from art_fx import blob, explosion, noise

# Colour roles of an enemy; each variant maps them to palette keys.
GRUNT = {"@arm": "red", "@arm_d": "plum", "@arm_hi": "peach", "@body": "iron", "@body_hi": "steel",
         "@body_d": "ink", "@eye": "yellow", "@joint": "stone"}
GRUNT_A = dict(GRUNT, **{"@arm": "orange", "@arm_d": "rust", "@arm_hi": "yellow"})
GRUNT_B = dict(GRUNT, **{"@arm": "leaf", "@arm_d": "moss", "@arm_hi": "yellow", "@eye": "red"})
GRUNT_C = dict(GRUNT, **{"@arm": "white", "@arm_d": "steel", "@arm_hi": "white", "@eye": "red",
                         "@body": "navy", "@body_hi": "blue"})

# The sturdier standing gunner wears a pale iron shell.
GUNNER_B = {"red": "stone", "peach": "white", "plum": "iron"}

# Enemy energy: red and peach, so enemy shots never look like a hero's (warm yellow, cool cyan).
SHOT = {"@e_hi": "white", "@e": "peach", "@e_mid": "red", "@e_lo": "plum"}


def roles(frames, mapping):
    return [f.recolour(mapping) for f in frames]


def muzzle_flash(c, x, y):
    """A star of fire at a muzzle, opening to the right."""
    for (dx, dy, col) in [(0, 0, "white"), (1, 0, "white"), (2, 0, "white"), (1, -1, "yellow"), (1, 1, "yellow"),
                          (3, 0, "yellow"), (2, -1, "peach"), (2, 1, "peach"), (4, 0, "peach"), (3, -2, "red"),
                          (3, 2, "red"), (5, 0, "red"), (0, -1, "peach"), (0, 1, "peach")]:
        c.set(x + dx, y + dy, col)


def cut_below(c, oy, lifted=False):
    """Nothing below the sole row; a lifted frame may use one row more (its planted foot)."""
    floor = oy + (1 if lifted else 0)
    for y in range(floor + 1, c.h):
        for x in range(c.w):
            c.px[y][x] = None


# ---- masks and the hitbox (drawn translucent, never shown in the game) -----------------------

def box(w, h, col=(255, 0, 255)):
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, col + (90,))
    for x in range(w):
        c.set(x, 0, col + (200,))
        c.set(x, h - 1, col + (200,))
    for y in range(h):
        c.set(0, y, col + (200,))
        c.set(w - 1, y, col + (200,))
    return [c]


# ---- a small biped puppet ----------------------------------------------------------------------

class Biped:
    """Jointed figure in (x right of the origin, h above the soles) coordinates."""

    def __init__(self, w, h, ox, oy):
        self.w, self.h, self.ox, self.oy = w, h, ox, oy

    def P(self, x, h):
        return self.ox + x, self.oy - h

    def limb(self, c, a, b, r, col):
        (x0, y0), (x1, y1) = self.P(*a), self.P(*b)
        c.capsule(x0, y0, x1, y1, r, col)

    def leg(self, c, hip, knee, ankle, front):
        thigh = "@body_hi" if front else "@body"
        self.limb(c, hip, knee, 1.6, thigh)
        self.limb(c, knee, ankle, 1.4, thigh)
        x, y = self.P(*ankle)
        c.capsule(x - 1, y, x + 2, y, 1.3, "@arm" if front else "@arm_d")
        if front:
            c.set(*self.P(*knee), "@arm")

    def arm(self, c, sh, el, hand, front):
        col = "@body_hi" if front else "@body"
        self.limb(c, sh, el, 1.4, col)
        self.limb(c, el, hand, 1.2, "@body_hi" if front else "@body")
        x, y = self.P(*hand)
        c.disc(x, y, 1.5, "@body_hi" if front else "@body")


def grunt_pose(**kw):
    p = dict(hip=(0, 11), neck=(1, 19), head=(2, 23), ef=(3, 14), hf=(4, 10), eb=(-2, 14), hb=(-3, 10),
             kf=(1, 6), af=(1, 2), kb=(-1, 6), ab=(-2, 2), lifted=False)
    p.update(kw)
    return p


GRUNT_HEAD = [
    "..bbbb..",
    ".bBBBBb.",
    "bBBBBBBb",
    "bBBkkkkk",
    "bBBkEEEk",
    "bbBkkkkk",
    ".bbbbbb.",
]


def grunt(pose, rig, c=None, draw_weapon=None):
    """The walker's body: a hunched robot in a red breastplate, big shoulder plates, a single eye."""
    c = c or Canvas(rig.w, rig.h)
    p = pose
    rig.arm(c, add(p["neck"], (-2, -1)), p["eb"], p["hb"], False)
    rig.leg(c, add(p["hip"], (-1, 0)), p["kb"], p["ab"], False)
    # torso: a barrel of armour leaning forward, darker at the back and the belly
    (x0, y0), (x1, y1) = rig.P(*p["hip"]), rig.P(*p["neck"])
    c.capsule(x0, y0, x1, y1 + 1, 3.9, "@arm")
    c.capsule(x0 - 2.5, y0, x1 - 2.5, y1 + 1, 1.0, "@arm_d")
    c.capsule(x0 + 1.5, y0 - 2, x1 + 1.5, y1 + 2, 0.6, "@arm_hi")
    c.capsule(x0 - 3, y0 + 1, x0 + 3, y0 + 1, 1.0, "@body")
    rig.leg(c, add(p["hip"], (1, 0)), p["kf"], p["af"], True)
    hx, hy = rig.P(*p["head"])
    c.stamp(GRUNT_HEAD, hx - 4, hy - 3, {"b": "@body", "B": "@body_hi", "k": "ink", "E": "@eye"})
    if draw_weapon:
        draw_weapon(c, rig, p)
    rig.arm(c, add(p["neck"], (1, -1)), p["ef"], p["hf"], True)
    # shoulder plate over the front arm's root
    sx, sy = rig.P(*add(p["neck"], (1, -1)))
    c.capsule(sx - 2, sy, sx + 1, sy, 2.0, "@arm")
    c.hline(sx - 2, sx + 1, sy - 2, "@arm_hi")
    c.hline(sx - 3, sx + 1, sy + 2, "@arm_d")
    cut_below(c, rig.oy, p["lifted"])
    c.outline("ink")
    cut_below(c, rig.oy, p["lifted"])
    return c


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


# ---- walker: frames 0-5 walk (0 and 3 drawn a pixel higher by the game), 5 fall, 6 land ----------

WALK_RIG = Biped(32, 36, 16, 33)


def walker_frames():
    legs = {
        0: dict(kf=(1, 6), af=(0, 1), kb=(2, 8), ab=(0, 4), lifted=True),
        1: dict(kf=(-1, 6), af=(-3, 2), kb=(3, 7), ab=(4, 3)),
        2: dict(kb=(4, 7), ab=(5, 2), kf=(-3, 6), af=(-5, 2)),
        3: dict(kb=(1, 6), ab=(0, 1), kf=(2, 8), af=(0, 4), lifted=True),
        4: dict(kb=(-1, 6), ab=(-3, 2), kf=(3, 7), af=(4, 3)),
        5: dict(kf=(4, 7), af=(5, 2), kb=(-3, 6), ab=(-5, 2)),
    }
    arms = {
        0: dict(ef=(2, 14), hf=(2, 10), eb=(0, 14), hb=(0, 10)),
        1: dict(ef=(4, 14), hf=(6, 11), eb=(-2, 14), hb=(-4, 10)),
        2: dict(ef=(4, 14), hf=(7, 12), eb=(-3, 14), hb=(-5, 11)),
        3: dict(ef=(0, 14), hf=(0, 10), eb=(2, 14), hb=(2, 10)),
        4: dict(ef=(-2, 14), hf=(-4, 10), eb=(4, 14), hb=(6, 11)),
        5: dict(ef=(-3, 14), hf=(-5, 11), eb=(4, 14), hb=(7, 12)),
    }
    out = []
    for k in range(6):
        out.append(grunt(grunt_pose(**legs[k], **arms[k]), WALK_RIG))
    # landing: knees bent deep, arms thrown forward for balance
    out.append(grunt(grunt_pose(hip=(-1, 7), neck=(2, 14), head=(4, 18), kf=(3, 5), af=(2, 2), kb=(-1, 4),
                                ab=(-4, 2), ef=(5, 11), hf=(8, 9), eb=(0, 10), hb=(2, 7)), WALK_RIG))
    return out


# ---- crawler: 12 frames of a spiny shell creeping on six legs ---------------------------------

def crawler_frames():
    out = []
    for k in range(12):
        c = Canvas(32, 24)
        ox, oy = 16, 22
        bob = 1 if k % 6 in (1, 2, 3) else 0
        ph = k * 2 * math.pi / 12
        # legs: three pairs, tripod gait; back pair darker
        for j, lx in enumerate((-5, 0, 5)):
            for side, col in ((0, "iron"), (1, "stone")):
                a = ph + (j + side) * math.pi
                fx = ox + lx + math.cos(a) * 2
                lift = max(0.0, math.sin(a)) * 1.5
                c.line(ox + lx * 0.8, oy - 4, fx + (1 if side else -1), oy - lift, col)
        # shell
        cy = oy - 6 - bob
        for y in range(c.h):
            for x in range(c.w):
                dx, dy = (x - ox) / 8.5, (y - cy) / 6.0
                if dx * dx + dy * dy <= 1.0 and y <= oy - 3 - bob:
                    c.set(x, y, "stone" if dy > 0.2 else "steel")
        c.hline(ox - 7, ox + 7, oy - 3 - bob, "iron")
        # segment lines
        for sx in (-3, 2):
            c.vline(ox + sx, cy - 4, oy - 3 - bob, "iron")
        # spikes on the back, red tips, swaying a pixel
        sway = [0, 0, 1, 1, 0, 0, 0, 0, -1, -1, 0, 0][k]
        for j, (sx, ln) in enumerate(((-6, 5), (-2, 7), (2, 8), (6, 5))):
            bx, by = ox + sx, cy - 3 + (1 if abs(sx) > 4 else 0)
            tx, ty = bx + sway + sx * 0.3, by - ln
            c.poly([(bx - 1.6, by + 0.5), (tx, ty), (bx + 1.6, by + 0.5)], "steel")
            c.line(bx - 1, by, tx, ty, "white")
            c.set(int(round(tx)), int(round(ty)), "red")
            c.set(int(round(tx)), int(round(ty)) + 1, "red")
        # head with an eye in front
        c.disc(ox + 8, oy - 5 - bob, 2.3, "iron")
        c.set(ox + 9, oy - 6 - bob, "yellow")
        c.set(ox + 10, oy - 6 - bob, "yellow")
        c.outline("ink")
        cut_below(c, oy)
        out.append(c)
    return out


# ---- rushing mine: 0 light off, 1 light on; 1-4 while arming and rushing ------------------------

def mine_frames():
    out = []
    for k in range(5):
        c = Canvas(16, 12)
        ox, oy = 8, 11
        # dome on a tread
        for y in range(c.h):
            for x in range(c.w):
                dx, dy = (x - 7.5) / 6.6, (y - 8.5) / 5.0
                if dx * dx + dy * dy <= 1.0 and y <= 8:
                    c.set(x, y, "iron" if dy > -0.1 else "stone")
        c.hline(2, 13, 8, "plum")
        c.rect(1, 9, 14, 10, "iron")
        for x in range(1 + (k % 2), 15, 2):
            c.set(x, 10, "stone")
        c.disc(4, 9.5, 0.8, "steel")
        c.disc(11, 9.5, 0.8, "steel")
        # the warning light: off, on, then flashing hard while armed
        lit = {0: None, 1: "red", 2: "yellow", 3: "red", 4: "white"}[k]
        c.rect(6, 3, 9, 4, lit or "plum")
        if lit in ("yellow", "white"):
            c.set(7, 2, "yellow")
            c.set(8, 2, "yellow")
        c.set(3, 6, "steel")
        c.set(12, 6, "steel")
        c.outline("ink")
        cut_below(c, oy)
        if k >= 2:                      # sparks from the treads while rushing
            c.set(0 if k % 2 else 15, 10, "yellow")
        out.append(c)
    return out


# ---- standing gunner: 0 idle, 1 ready, 2 fires (its shot leaves 12 px ahead, 12 up) --------------

def gunner_frames():
    out = []
    ox, oy = 18, 25
    for k in range(3):
        c = Canvas(36, 28)
        recoil = 1 if k == 2 else 0
        # three stubby legs
        for lx, col in ((-6, "iron"), (5, "stone"), (0, "iron")):
            c.capsule(ox + lx * 0.4, oy - 6, ox + lx, oy - 1, 1.2, col)
            c.hline(ox + lx - 1, ox + lx + 1, oy - 1, "plum")
        # round body
        bx = ox - recoil
        c.disc(bx, oy - 12, 7.2, "red")
        c.disc(bx - 1, oy - 13, 5.4, "red")
        c.capsule(bx - 5, oy - 8, bx + 4, oy - 8, 1.2, "plum")
        c.set(bx - 3, oy - 17, "peach")
        c.set(bx - 2, oy - 18, "peach")
        # the cannon: forward at 12 px
        c.capsule(bx + 3, oy - 12, bx + 10 + (1 if k == 1 else 0), oy - 12, 1.6, "iron")
        c.hline(bx + 4, bx + 10, oy - 13, "steel")
        # eye slit
        c.rect(bx, oy - 17, bx + 4, oy - 16, "ink")
        c.set(bx + 2 + (1 if k else 0), oy - 17, "yellow")
        c.set(bx + 3 + (1 if k else 0), oy - 17, "yellow")
        c.outline("ink")
        cut_below(c, oy)
        if k == 2:
            muzzle_flash(c, ox + 12, oy - 12)
        out.append(c)
    return out


# ---- squatting gunner: 0 crouch (drawn a pixel back by the game), 1 rise, 2 stand, 3 aim,
#      4 aim with the gun settling, 5 going down; the shot leaves 13 px ahead, 22 up ---------------

SQUAT_RIG = Biped(40, 36, 18, 33)


def rifle(c, rig, p):
    """Rifle held level in the front hand, muzzle at the pose's 'muzzle'."""
    mx, mh = p.get("muzzle", (13, 22))
    (hx, hy), (tx, ty) = rig.P(*p["hf"]), rig.P(mx, mh)
    c.capsule(hx - 5, hy, tx, ty, 1.0, "iron")
    c.hline(hx - 4, tx - 1, hy - 1, "steel")
    c.rect(hx - 6, hy, hx - 4, hy + 2, "rust")
    c.set(hx - 1, hy + 2, "iron")


def squat_gunner_frames():
    F = []
    crouch = dict(hip=(-2, 6), neck=(0, 13), head=(1, 17), kf=(3, 5), af=(3, 2), kb=(-3, 3), ab=(-6, 1),
                  ef=(4, 9), hf=(7, 10), eb=(1, 9), hb=(5, 9), muzzle=(13, 11))
    F.append(grunt_pose(**crouch))
    F.append(grunt_pose(hip=(-1, 9), neck=(0, 17), head=(1, 21), kf=(2, 5), af=(2, 2), kb=(-2, 5), ab=(-4, 2),
                        ef=(3, 13), hf=(6, 14), eb=(1, 13), hb=(4, 13), muzzle=(12, 15)))
    stand = dict(hip=(0, 11), neck=(0, 19), head=(1, 23), kf=(2, 6), af=(3, 2), kb=(-2, 6), ab=(-3, 2))
    F.append(grunt_pose(**stand, ef=(4, 17), hf=(6, 19), eb=(2, 16), hb=(4, 19), muzzle=(12, 21)))
    F.append(grunt_pose(**stand, ef=(4, 19), hf=(7, 21), eb=(2, 18), hb=(4, 21), muzzle=(13, 22)))
    F.append(grunt_pose(**dict(stand, neck=(-1, 19), head=(0, 23)), ef=(3, 19), hf=(6, 21), eb=(1, 18),
                        hb=(3, 21), muzzle=(12, 22)))
    F.append(grunt_pose(hip=(-1, 9), neck=(0, 16), head=(1, 20), kf=(2, 5), af=(2, 2), kb=(-2, 5), ab=(-4, 2),
                        ef=(3, 12), hf=(5, 11), eb=(0, 12), hb=(3, 11), muzzle=(11, 12)))
    out = []
    for p in F:
        out.append(grunt(p, SQUAT_RIG, draw_weapon=rifle))
    return out


# ---- walking gunner: a two-legged cannon, 0-1 walk, 2 fires its fan, 3 recoil ------------------

def walking_gunner_frames():
    out = []
    ox, oy = 24, 37
    for k in range(4):
        c = Canvas(48, 40)
        bob = [0, 1, 0, 1][k]
        recoil = [0, 0, 1, 2][k]
        # legs: bird legs bending backwards
        legs = [((-7, 15), (-11, 8), (-7, 2)), ((6, 15), (9, 8), (6, 2))]
        if k == 1:
            legs = [((-7, 15), (-9, 8), (-4, 2)), ((6, 15), (10, 9), (9, 2))]
        for j, (hip, knee, ank) in enumerate(legs):
            col = "iron" if j == 0 else "stone"
            hip = (hip[0], hip[1] - bob)
            for a, b in ((hip, knee), (knee, ank)):
                c.capsule(ox + a[0], oy - a[1], ox + b[0], oy - b[1], 1.8, col)
            c.capsule(ox + ank[0] - 3, oy - 1, ox + ank[0] + 3, oy - 1, 1.1, "plum" if j == 0 else "red")
        # hull
        hx, hy = ox - recoil, oy - 23 + bob
        c.poly([(hx - 13, hy - 6), (hx + 8, hy - 8), (hx + 13, hy - 1), (hx + 10, hy + 8), (hx - 12, hy + 8)], "red")
        c.poly([(hx - 11, hy - 4), (hx + 6, hy - 6), (hx + 9, hy - 2), (hx - 11, hy - 1)], "peach")
        c.hline(hx - 12, hx + 10, hy + 6, "plum")
        c.hline(hx - 12, hx + 10, hy + 7, "plum")
        for rx in (-8, -2, 4):
            c.set(hx + rx, hy + 2, "plum")
        # cockpit eye
        c.rect(hx + 4, hy - 3, hx + 9, hy - 1, "ink")
        c.rect(hx + 6, hy - 2, hx + 8, hy - 2, "yellow")
        # the cannon, slanting down at the front, muzzle at (17, 19)
        mx, my = ox + 17 - recoil, oy - 19 + bob
        c.capsule(hx + 6, hy + 4, mx - 1, my, 2.0, "iron")
        c.capsule(hx + 7, hy + 3, mx - 1, my - 1, 0.6, "steel")
        c.outline("ink")
        cut_below(c, oy)
        if k == 2:
            muzzle_flash(c, mx + 1, my + 1)
        if k == 3:
            for (dx, dy) in [(1, -2), (2, -3), (0, -3)]:
                c.set(mx + dx, my + dy, "stone")
        out.append(c)
    return out


# ---- hopper: 0 crouched to spring (its idle ends on it, so it crouches before every leap),
#      1 risen, 2 in the air ----------------------------------------------------------------------

def hopper_frames():
    out = []
    ox, oy = 16, 25
    for k in range(3):
        c = Canvas(32, 28)
        if k < 2:
            sq = 2 if k == 0 else -1    # crouched: the body sinks onto its coiled legs
            body_c, body_h = (0, 8 - sq), (10, 6 + sq * 0.5)
            # folded hind legs
            c.capsule(ox - 8, oy - 5, ox - 3, oy - 8 + sq, 2.4, "iron")
            c.capsule(ox - 8, oy - 5, ox - 4, oy - 1, 1.4, "iron")
            c.capsule(ox - 6, oy - 1, ox - 1, oy - 1, 1.0, "plum")
            c.capsule(ox + 5, oy - 6, ox + 7, oy - 1, 1.2, "stone")
            c.capsule(ox + 6, oy - 1, ox + 9, oy - 1, 0.9, "plum")
        else:
            body_c, body_h = (1, 12), (8, 6.5)
            # legs thrown back and down
            c.capsule(ox - 4, oy - 10, ox - 9, oy - 4, 1.8, "iron")
            c.capsule(ox - 9, oy - 4, ox - 12, oy - 1, 1.2, "iron")
            c.capsule(ox + 4, oy - 8, ox + 7, oy - 3, 1.1, "stone")
        cx, cy = ox + body_c[0], oy - body_c[1]
        for y in range(c.h):
            for x in range(c.w):
                dx, dy = (x - cx) / (body_h[0] + 0.5), (y - cy) / (body_h[1] + 0.5)
                if dx * dx + dy * dy <= 1.0:
                    c.set(x, y, "leaf" if dy < 0.1 else "moss")
        c.capsule(cx - 6, cy + 2, cx + 6, cy + 2, 0.6, "yellow")
        # armour plate on the back, two eyes on top of the head
        c.capsule(cx - 7, cy - 3, cx + 1, cy - 5, 1.2, "iron")
        c.capsule(cx - 6, cy - 4, cx, cy - 6, 0.4, "steel")
        for ex in (4, 7):
            c.disc(cx + ex, cy - 5, 1.3, "red")
            c.set(cx + ex, cy - 6, "yellow")
        c.set(cx + 10, cy, "ink")
        c.outline("ink")
        cut_below(c, oy)
        out.append(c)
    return out


# ---- diver: body 0 level, 1 diving (tilted), 2 firing; two fan overlays ---------------------------

DIVE_OX, DIVE_OY = 24, 34


def diver_frames():
    out = []
    ox, oy = DIVE_OX, DIVE_OY
    for k in range(3):
        c = Canvas(48, 36)
        tilt = 0 if k == 0 else 1
        cx, cy = ox, oy - 19
        # struts out to the fans at +-15, 23 up (the rear one only when tilted)
        if tilt == 0:
            c.capsule(cx - 14, oy - 23, cx + 14, oy - 23, 1.0, "iron")
        else:
            c.capsule(cx - 14, oy - 22, cx, oy - 20, 1.0, "iron")
        # the pod, nose up when tilted
        ang = -0.35 if tilt else 0.0
        for y in range(c.h):
            for x in range(c.w):
                rx, ry = x - cx, y - cy
                u = rx * math.cos(ang) + ry * math.sin(ang)
                v = -rx * math.sin(ang) + ry * math.cos(ang)
                if (u / 10.5) ** 2 + (v / 7.5) ** 2 <= 1.0:
                    c.set(x, y, "red" if v < 1 else "plum")
        # canopy eye at the front
        ex, ey = cx + 6, cy - 2 - (2 if tilt else 0)
        c.rect(ex - 2, ey - 1, ex + 2, ey + 1, "ink")
        c.rect(ex - 1, ey, ex + 1, ey, "yellow")
        c.set(cx - 5, cy - 5 + (2 if tilt else 0), "peach")
        c.set(cx - 4, cy - 6 + (2 if tilt else 0), "peach")
        # gun under the nose, aimed 20 degrees down when tilted; muzzle at (16, 17)
        if tilt:
            c.capsule(cx + 4, cy + 4, ox + 15, oy - 16, 1.2, "iron")
        else:
            c.capsule(cx + 2, cy + 6, cx + 9, cy + 7, 1.1, "iron")
        # tail fin
        c.poly([(cx - 9, cy - 1), (cx - 15, cy - 6 + (3 if tilt else 0)), (cx - 13, cy + 2)], "iron")
        c.outline("ink")
        if k == 2:
            muzzle_flash(c, ox + 16, oy - 17)
        out.append(c)
    return out


def diver_fan(tilted):
    """Spinning fan at a strut's tip, 18 x 7 around its centre: two frames of the blades."""
    out = []
    for k in range(2):
        c = Canvas(18, 8)
        cx, cy = 8.5, 3.5
        half = 8 if k == 0 else 4
        if tilted:
            c.capsule(cx - half * 0.9, cy + half * 0.35, cx + half * 0.9, cy - half * 0.35, 0.7, "steel" if k else "white")
        else:
            c.capsule(cx - half, cy, cx + half, cy, 0.7, "steel" if k else "white")
            if k == 1:
                c.capsule(cx - 7, cy, cx + 7, cy, 0.3, "stone")
        c.disc(cx, cy, 1.2, "iron")
        out.append(c)
    return out


# ---- swordsman: 0-3 walk (1 and 3 drawn a pixel higher), 4 wind-up (drawn 8 px back),
#      5 lunge, 6 recovery ---------------------------------------------------------------------------

SWORD_RIG = Biped(56, 36, 24, 33)
KNIGHT = {"@arm": "plum", "@arm_d": "ink", "@arm_hi": "red", "@body": "iron", "@body_hi": "stone",
          "@body_d": "ink", "@eye": "yellow", "@joint": "steel"}
KNIGHT_A = dict(KNIGHT, **{"@arm": "moss", "@arm_hi": "leaf"})
KNIGHT_B = dict(KNIGHT, **{"@arm": "rust", "@arm_hi": "orange", "@body_hi": "steel"})


def sword(c, rig, p):
    s = p.get("sword")
    if not s:
        return
    (hx, hy) = rig.P(*p["hf"])
    tx, ty = rig.P(*s)
    c.line(hx, hy, tx, ty, "white")
    c.line(hx, hy + 1, tx, ty + 1, "steel")
    # guard across the blade near the hand
    d = math.hypot(tx - hx, ty - hy) or 1
    nx, ny = -(ty - hy) / d, (tx - hx) / d
    c.line(hx + nx * 2, hy + ny * 2, hx - nx * 2, hy - ny * 2, "yellow")


def swordsman_frames():
    F = []
    walk_legs = [
        dict(kf=(3, 7), af=(4, 2), kb=(-3, 6), ab=(-4, 2)),
        dict(kf=(1, 6), af=(0, 1), kb=(1, 8), ab=(-1, 4), lifted=True),
        dict(kb=(3, 7), ab=(4, 2), kf=(-3, 6), af=(-4, 2)),
        dict(kb=(1, 6), ab=(0, 1), kf=(1, 8), af=(-1, 4), lifted=True),
    ]
    for k in range(4):
        sw = 1 if k % 2 else 0
        F.append(grunt_pose(hip=(0, 11), neck=(0, 19), head=(1, 23), ef=(3, 14), hf=(5, 12 + sw),
                            eb=(-2, 14), hb=(-1, 11), sword=(13, 20 + sw), **walk_legs[k]))
    # wind-up: drawn 8 px back by the game, so it reads as a step back with the blade raised behind
    F.append(grunt_pose(hip=(-1, 10), neck=(-2, 18), head=(-1, 22), kf=(3, 6), af=(5, 2), kb=(-3, 5), ab=(-6, 2),
                        ef=(-3, 20), hf=(-5, 24), eb=(1, 15), hb=(3, 14), sword=(-15, 27)))
    # lunge: body low and forward, blade level (the hitbox reaches 5 to 25 px ahead)
    F.append(grunt_pose(hip=(1, 9), neck=(5, 16), head=(7, 20), kf=(7, 6), af=(9, 2), kb=(-4, 5), ab=(-8, 2),
                        ef=(10, 16), hf=(14, 17), eb=(2, 13), hb=(-1, 11), sword=(26, 18)))
    # recovery: upright again, blade lowered in front
    F.append(grunt_pose(hip=(1, 10), neck=(2, 18), head=(3, 22), kf=(5, 6), af=(7, 2), kb=(-3, 6), ab=(-5, 2),
                        ef=(6, 14), hf=(8, 11), eb=(0, 14), hb=(-1, 11), sword=(17, 5)))
    return [knight(p) for p in F]


KNIGHT_HEAD = [
    "...rr...",
    "..bBBb..",
    ".bBBBBb.",
    "bBBBBBBb",
    "bBkkkkkk",
    "bBkEEkEk",
    "bbbbbbb.",
]


def knight(p):
    """The swordsman: the grunt's frame in dark armour with a crested helmet and a long blade."""
    c = grunt(p, SWORD_RIG, draw_weapon=sword)
    hx, hy = SWORD_RIG.P(*p["head"])
    c.stamp(KNIGHT_HEAD, hx - 4, hy - 4, {"r": "@arm_hi", "b": "@body", "B": "@body_hi", "k": "ink", "E": "@eye"})
    for y in range(c.h):
        for x in range(c.w):
            if c.px[y][x] is None:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    v = c.get(x + dx, y + dy)
                    if v is not None and v != "ink" and isinstance(v, str) and v.startswith("@"):
                        c.px[y][x] = "ink"
                        break
    cut_below(c, SWORD_RIG.oy, p["lifted"])
    return c


# ---- rail patroller: a spiked saw that never turns, 2 frames of its spin -------------------------

def patroller_frames():
    out = []
    for k in range(2):
        c = Canvas(24, 24)
        cx = cy = 11.5
        for i in range(8):
            a = (i + 0.5 * k) * math.pi / 4
            c.capsule(cx + math.cos(a) * 6, cy + math.sin(a) * 6, cx + math.cos(a + 0.25) * 10.5,
                      cy + math.sin(a + 0.25) * 10.5, 0.8, "white")
        c.disc(cx, cy, 7.2, "iron")
        c.ring(cx, cy, 5.0, 7.2, "stone")
        c.disc(cx, cy, 3.6, "red")
        c.disc(cx - 1, cy - 1, 1.4, "peach")
        c.set(int(cx + math.cos(k * math.pi / 4) * 6), int(cy + math.sin(k * math.pi / 4) * 6), "steel")
        c.outline("ink")
        out.append(c)
    return out



def rail_piece():
    """An 8-px piece of the patroller's rail: a steel bar on a dark bracket, centred on the
    origin so that pieces laid every 8 px make one track under the saw."""
    c = Canvas(8, 8)
    c.rect(0, 2, 7, 5, "iron")
    c.hline(0, 7, 2, "steel")
    c.hline(0, 7, 5, "ink")
    c.rect(3, 6, 4, 7, "plum")      # the bracket holding it to the rock
    c.set(0, 3, "ink")
    return [c]

# ---- spawner: a hive on the ceiling; 0 closed, 1 opening, 2 open (releases its walker) -------------

def spawner_frames(shell="iron", shell_hi="stone", glow="red"):
    out = []
    ox = 15.5
    for k in range(3):
        c = Canvas(32, 30)
        # mounting plate on the ceiling line (origin row 0)
        c.rect(4, 0, 27, 2, "iron")
        c.hline(4, 27, 0, "steel")
        # hive body
        for y in range(2, 27):
            t = (y - 2) / 24
            half = 12 - 5 * t * t
            for x in range(32):
                if abs(x - ox) <= half:
                    c.set(x, y, shell_hi if (x - ox) < -half * 0.3 else shell)
        for y in (8, 14, 20):
            c.hline(int(ox - 11 + y * 0.15), int(ox + 11 - y * 0.15), y, "ink")
        # the mouth: shutters open to show the glow inside
        gap = [0, 3, 6][k]
        c.rect(int(ox - 6), 22, int(ox + 6), 27, "ink")
        if gap:
            c.rect(int(ox - gap), 22, int(ox + gap) + 1, 27, glow)
            c.rect(int(ox - gap // 2), 23, int(ox + gap // 2) + 1, 26, "yellow")
        # shutter lips
        c.rect(int(ox - 7), 26, int(ox - gap) - 1, 28, shell_hi)
        c.rect(int(ox + gap) + 2, 26, int(ox + 8), 28, shell_hi)
        # lights on the flanks
        for lx in (6, 25):
            c.set(lx, 11, glow if k else "plum")
            c.set(lx, 17, glow if k == 2 else "plum")
        c.outline("ink")
        out.append(c)
    return out


# ---- kamikaze walker: 3 frames of a bomb on legs with a burning fuse ------------------------------

def kamikaze_frames(shell="plum", shell_hi="red"):
    out = []
    ox, oy = 10, 16
    for k in range(3):
        c = Canvas(20, 18)
        legs = [((-2, 4), (-4, 0)), ((2, 4), (3, 0))] if k == 0 else \
               [((-2, 4), (-1, 0)), ((2, 4), (5, 1))] if k == 1 else [((-2, 4), (-5, 1)), ((2, 4), (1, 0))]
        for j, (a, b) in enumerate(legs):
            c.line(ox + a[0], oy - a[1], ox + b[0], oy - b[1], "iron" if j == 0 else "stone")
            c.set(ox + b[0] + 1, oy - b[1], "iron")
        bob = 1 if k == 1 else 0
        c.disc(ox, oy - 8 - bob, 4.8, shell)
        c.disc(ox - 1, oy - 9 - bob, 2.8, shell_hi)
        c.set(ox - 2, oy - 11 - bob, "white")
        c.rect(ox + 2, oy - 9 - bob, ox + 4, oy - 8 - bob, "ink")
        c.set(ox + 3, oy - 9 - bob, "yellow")
        # fuse and its spark
        c.line(ox - 1, oy - 13 - bob, ox - 3, oy - 15 - bob, "stone")
        c.outline("ink")
        cut_below(c, oy)
        sx, sy = ox - 4, oy - 16 - bob
        spark = [[(0, 0, "yellow"), (-1, 0, "orange")], [(0, 0, "white"), (0, -1, "yellow"), (1, 0, "orange")],
                 [(0, 0, "yellow"), (-1, -1, "orange"), (1, -1, "yellow")]][k]
        for dx, dy, col in spark:
            c.set(sx + dx, sy + dy, col)
        out.append(c)
    return out


# ---- wall spear turret and its spear --------------------------------------------------------------

def turret_frames():
    c = Canvas(16, 28)
    ox, oy = 8, 27
    c.rect(1, 6, 14, 27, "iron")
    c.rect(2, 7, 5, 26, "stone")
    for y in (12, 20):
        c.hline(1, 14, y, "ink")
    c.rect(1, 3, 14, 5, "red")
    c.hline(1, 14, 3, "peach")
    # the slot the spear comes out of, 12 px up, and an eye above it
    c.rect(9, oy - 14, 14, oy - 10, "ink")
    c.rect(11, oy - 13, 14, oy - 11, "plum")
    c.set(11, 9, "yellow")
    c.set(12, 9, "yellow")
    c.outline("ink")
    cut_below(c, oy)
    return [c]


def spear_frames():
    """0 the head (pointing right from the origin), 1 an 8-px piece of the shaft."""
    head = Canvas(14, 7)
    head.rect(0, 2, 4, 4, "rust")
    head.poly([(4, 0.5), (13.5, 3), (4, 5.5)], "steel")
    head.hline(5, 12, 3, "white")
    head.set(4, 3, "stone")
    head.outline("ink")
    shaft = Canvas(14, 7)
    shaft.rect(0, 2, 7, 4, "rust")
    shaft.hline(0, 7, 2, "orange")
    shaft.hline(0, 7, 4, "plum")
    return [head, shaft]


# ---- enemy shots -----------------------------------------------------------------------------------

def pellet(length, frames, fade_from):
    """Standing gunner's pellet: a short red dart that flickers and burns out, flying right."""
    out = []
    for k in range(frames):
        c = Canvas(12, 6)
        if k < fade_from:
            c.capsule(3, 2.5, 8, 2.5, 1.4, "@e_mid")
            c.capsule(5, 2.5, 8.5, 2.5, 0.7, "@e" if k % 2 else "@e_hi")
            c.set(9, 2, "@e_hi")
            c.set(9, 3, "@e_hi")
        else:
            r = 1.3 - 0.4 * (k - fade_from)
            c.capsule(6, 2.5, 8, 2.5, max(0.4, r), "@e_mid" if k == fade_from else "@e_lo")
        c.outline("ink")
        if k < fade_from:
            c.set(1, 2 + k % 2, "@e_lo")
        out.append(c)
    return out


def bolt(w, h):
    """A straight bolt flying right, one frame."""
    c = Canvas(w, h)
    cy = (h - 1) / 2
    c.capsule(2, cy, w - 3, cy, h / 2 - 1.2, "@e_mid")
    c.capsule(w / 2 - 1, cy, w - 3, cy, max(0.5, h / 2 - 2.2), "@e")
    c.set(w - 3, int(cy), "@e_hi")
    c.set(w - 3, int(cy + 0.5), "@e_hi")
    c.outline("ink")
    return [c]


def ball(size, main="@e_mid", light="@e", frames=1):
    out = []
    for k in range(frames):
        c = Canvas(size, size)
        cc = (size - 1) / 2
        c.disc(cc, cc, size / 2 - 1.4, main)
        c.disc(cc - 0.5, cc - 0.5, max(0.6, size / 2 - 2.6), light)
        c.set(int(cc - 1), int(cc - 1), "@e_hi")
        c.outline("ink")
        if frames > 1 and k % 2:
            for (x, y) in ((0, int(cc)), (size - 1, int(cc)), (int(cc), 0), (int(cc), size - 1)):
                if c.get(x, y) is None or c.get(x, y) == "ink":
                    c.set(x, y, light)
        out.append(c)
    return out


def enemy_explosion():
    """Enemy explosion o_blt_e02: 8 frames, 10 steps at 0.8; a darker fire than the heroes'."""
    out = explosion(32, 8, 53)
    for i, c in enumerate(out):
        if 1 <= i <= 4:
            for y in range(c.h):
                for x in range(c.w):
                    if c.px[y][x] == "red" and noise(x, y, 61 + i) > 0.8:
                        c.px[y][x] = "plum"
    return out
