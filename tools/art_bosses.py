"""The stage-1 boss (a war hornet), the final boss (a horned caster), their overlays, masks and
shots. Frame numbers follow each boss's state records."""
import math
from sprite_kit import Canvas
from art_enemies import Biped
from art_fx import blob, noise

WING = (222, 238, 214, 120)        # wing membrane: the palette's white, half transparent
WING_EDGE = (222, 238, 214, 220)
WING_BLUR = (222, 238, 214, 80)


class Frame2D:
    """Draws in a local frame (u forward, v up) turned by ang degrees (nose up) about a pivot."""

    def __init__(self, c, px, py, ang=0.0):
        self.c, self.px, self.py = c, px, py
        self.a = math.radians(ang)

    def at(self, u, v):
        ca, sa = math.cos(self.a), math.sin(self.a)
        return self.px + u * ca - v * sa, self.py - (u * sa + v * ca)

    def back(self, x, y):
        ca, sa = math.cos(self.a), math.sin(self.a)
        dx, dy = x - self.px, self.py - y
        return dx * ca + dy * sa, -dx * sa + dy * ca

    def ellipse(self, u, v, rx, ry, col, rot=0.0, band=None):
        """Filled ellipse; band(t) may pick the colour by position along the long axis (t in -1..1)."""
        r = math.radians(rot)
        reach = max(rx, ry) + 2
        x0, y0 = self.at(u, v)
        for y in range(int(y0 - reach), int(y0 + reach) + 1):
            for x in range(int(x0 - reach), int(x0 + reach) + 1):
                lu, lv = self.back(x, y)
                du, dv = lu - u, lv - v
                eu = du * math.cos(r) + dv * math.sin(r)
                ev = -du * math.sin(r) + dv * math.cos(r)
                if (eu / rx) ** 2 + (ev / ry) ** 2 <= 1.0:
                    self.c.set(x, y, band(eu / rx, ev / ry) if band else col)

    def capsule(self, u0, v0, u1, v1, r, col):
        (x0, y0), (x1, y1) = self.at(u0, v0), self.at(u1, v1)
        self.c.capsule(x0, y0, x1, y1, r, col)

    def line(self, u0, v0, u1, v1, col):
        (x0, y0), (x1, y1) = self.at(u0, v0), self.at(u1, v1)
        self.c.line(x0, y0, x1, y1, col)

    def poly(self, pts, col):
        self.c.poly([self.at(u, v) for (u, v) in pts], col)

    def disc(self, u, v, r, col):
        x, y = self.at(u, v)
        self.c.disc(x, y, r, col)

    def wing(self, u, v, rx, ry, rot, fill=WING, vein=WING_EDGE):
        """A membrane with a vein along its leading edge."""
        self.ellipse(u, v, rx, ry, fill, rot=rot)
        r = math.radians(rot)
        du, dv = math.cos(r) * rx * 0.92, math.sin(r) * rx * 0.92
        ou, ov = -math.sin(r) * ry * 0.45, math.cos(r) * ry * 0.45
        self.line(u - du + ou, v - dv + ov, u + du + ou, v + dv + ov, vein)

    def dot(self, u, v, col):
        x, y = self.at(u, v)
        self.c.set(int(round(x)), int(round(y)), col)


def outline_solid(c, col="ink"):
    """Outline only around opaque pixels: translucent wings keep a soft edge of their own."""
    src = [row[:] for row in c.px]
    for y in range(c.h):
        for x in range(c.w):
            if src[y][x] is not None and not isinstance(src[y][x], tuple):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < c.w and 0 <= yy < c.h and isinstance(src[yy][xx], str) and src[yy][xx] != col:
                    c.px[y][x] = col
                    break


# ---- stage-1 boss: the war hornet ---------------------------------------------------------------

HORNET_W, HORNET_H = 88, 64
HORNET_OX, HORNET_OY = 44, 60          # origin: middle of the feet when it stands on the floor
THORAX_H = 30                          # the thorax's centre, 30 px above the origin


def P07(x, h):
    return HORNET_OX + x, HORNET_OY - h


def hornet(ang=0.0, legs="tuck", wings=None, aim=None, glow=0, eye="yellow", hurt=False, shift=(0, 0)):
    c = Canvas(HORNET_W, HORNET_H)
    px, py = HORNET_OX + shift[0], HORNET_OY - THORAX_H + shift[1]
    f = Frame2D(c, px, py, ang)

    # wings behind the body
    if wings == "fold":
        f.wing(-12, 8, 15, 3.2, 8)
    elif wings == "spread":
        f.wing(-9, 19, 13, 4.5, 35)
        f.wing(-15, 13, 13, 3.5, 12)
    elif wings == "up":
        f.wing(-3, 22, 14, 4.2, 75)
        f.wing(-10, 19, 13, 3.5, 55)
    elif wings == "back":
        f.wing(-17, 10, 17, 3.2, 4)
        f.wing(-15, 6, 14, 2.6, -4)

    # far legs
    def leg(u0, knee, foot, col):
        f.capsule(u0, -6, knee[0], knee[1], 1.5, col)
        f.capsule(knee[0], knee[1], foot[0], foot[1], 1.2, col)
        f.dot(foot[0], foot[1], "stone")

    leg_sets = {
        "down": [(-4, (-9, -16), (-12, -28)), (2, (3, -17), (1, -28)), (7, (14, -15), (14, -28))],
        "tuck": [(-4, (-8, -11), (-3, -15)), (2, (4, -12), (8, -14)), (7, (12, -10), (15, -13))],
        "dangle": [(-4, (-7, -15), (-9, -22)), (2, (3, -16), (2, -23)), (7, (11, -14), (12, -21))],
        "splay": [(-4, (-12, -10), (-17, -16)), (2, (2, -16), (-2, -22)), (7, (15, -9), (21, -12))],
    }
    for i, (u0, knee, foot) in enumerate(leg_sets[legs]):
        if i != 1:
            leg(u0 - 1, (knee[0] - 1, knee[1] + 1), (foot[0] - 1, foot[1] + 1), "iron")

    # abdomen with bands and the stinger
    def bands(t, s):
        k = int((t + 1.0) * 3.5)
        if s > 0.55:
            return "white" if k % 2 == 0 else "orange"
        return "yellow" if k % 2 == 0 else "rust"
    f.poly([(-27, -9), (-37, -15), (-29, -4)], "steel")
    f.line(-29, -8, -36, -14, "white")
    f.ellipse(-17, -3, 12.5, 7.5, "yellow", rot=-18, band=bands)
    # thorax: red armour
    def thorax(t, s):
        if s > 0.5 and t < 0.4:
            return "peach"
        if s < -0.45:
            return "plum"
        return "red"
    f.ellipse(0, 0, 12, 9.5, "red", band=thorax)
    f.line(-4, 8, 5, 8, "peach")
    # head: iron with two big eyes and mandibles
    f.ellipse(14, 1, 7.5, 6.5, "iron")
    f.ellipse(13, 3, 5, 3, "stone")
    f.ellipse(17, 2, 3.2, 3.4, eye if not hurt else "plum")
    f.dot(18, 3, "white" if not hurt else "iron")
    f.capsule(19, -4, 23, -7, 0.9, "steel")
    f.capsule(17, -5, 20, -9, 0.9, "steel")
    # near legs
    for i, (u0, knee, foot) in enumerate(leg_sets[legs]):
        if i == 1 or legs == "down":
            leg(u0 + 1, knee, foot, "steel")
    # gun turret slung under the thorax: the fan leaves from 15 px above the origin
    tu, tv = f.back(*P07(0, 15))
    f.disc(tu, tv, 3.8, "iron")
    f.disc(tu - 0.8, tv + 0.8, 1.6, "steel")
    if aim is not None:
        a = math.radians(aim)
        f.capsule(tu, tv, tu + math.cos(a) * 6, tv + math.sin(a) * 6, 1.3, "iron")
    outline_solid(c)
    # glowing charge at the turret's muzzle (drawn over the outline)
    if aim is not None and glow:
        a = math.radians(aim)
        mx, my = f.at(tu + math.cos(a) * 7, tv + math.sin(a) * 7)
        if glow >= 1:
            c.disc(mx, my, 1.5 + glow * 0.6, "peach")
            c.disc(mx, my, 0.8 + glow * 0.4, "white")
        if glow >= 3:
            for k in range(4):
                b = k * math.pi / 2 + math.pi / 4
                c.line(mx, my, mx + math.cos(b) * 5, my + math.sin(b) * 5, "yellow")
    if hurt:
        for (sx, sy) in [(-6, 10), (8, 12), (-14, 2), (4, -4)]:
            x, y = f.at(sx, sy)
            c.set(int(x), int(y), "white")
            c.set(int(x) + 1, int(y), "yellow")
            c.set(int(x), int(y) - 1, "yellow")
        for k in range(3):
            sx, sy = f.at(2 + 3 * k, 12 + 5 * k)
            blob(c, sx, sy, 2.4 - 0.4 * k, "stone" if k < 2 else "iron", 140 + k, rough=0.5)
    return c


def standing(c):
    """The standing frame keeps to the floor: nothing below its soles."""
    for y in range(HORNET_OY + 1, HORNET_H):
        for x in range(HORNET_W):
            c.px[y][x] = None
    return c


def hornet_frames():
    """0 stands (intro, hidden), 1 flies (wings are the flight overlay), 2-4 the fan (4 drawn 2 px
    forward), 5 hovers (drawn 3 px lower; wings are the hover overlay), 6 rises and bombs, 7-8 the
    dive, 9 knocked back."""
    F = [
        standing(hornet(ang=0, legs="down", wings="fold")),
        hornet(ang=0, legs="tuck"),
        hornet(ang=8, legs="dangle", wings="spread", aim=-60, glow=0),
        hornet(ang=8, legs="dangle", wings="spread", aim=-50, glow=2),
        hornet(ang=8, legs="dangle", wings="spread", aim=-45, glow=3),
        hornet(ang=10, legs="dangle"),
        hornet(ang=22, legs="tuck", wings="up"),
        hornet(ang=-30, legs="tuck", wings="back"),
        hornet(ang=-52, legs="tuck", wings="back", shift=(0, 6)),
        hornet(ang=28, legs="splay", wings="spread", eye="plum", hurt=True),
    ]
    return F


def hornet_flight_wings():
    """Flight overlay (sprite 71): the wings' blur above the thorax, rooted at its origin;
    0 wings raised, 1 wings swept back."""
    out = []
    for k in range(2):
        c = Canvas(40, 30)
        f = Frame2D(c, 30, 27)
        if k == 0:
            f.wing(-7, 12, 14, 4.5, 60, fill=WING_BLUR)
            f.wing(-13, 8, 14, 3.6, 32)
        else:
            f.wing(-15, 5, 15, 3.5, 15, fill=WING_BLUR)
            f.wing(-14, 2, 14, 2.8, 2)
        out.append(c)
    return out


def hornet_hover_wings():
    """Hover overlay (sprite 148): the wings beating over the back, rooted low at its origin so
    they rise from behind the body; 0 forward stroke, 1 back stroke."""
    out = []
    for k in range(2):
        c = Canvas(44, 40)
        f = Frame2D(c, 26, 36)
        if k == 0:
            f.wing(2, 20, 17, 4.6, 82, fill=WING_BLUR)
            f.wing(-2, 19, 17, 3.8, 100)
        else:
            f.wing(-8, 18, 18, 4.6, 128, fill=WING_BLUR)
            f.wing(-11, 15, 16, 3.6, 145)
        out.append(c)
    return out


# ---- final boss: the horned caster ---------------------------------------------------------------

CASTER_W, CASTER_H = 104, 64
CASTER_OX, CASTER_OY = 48, 61
ROBE = {"robe": "navy", "robe_d": "plum", "trim": "red", "armour": "iron", "armour_hi": "steel",
        "horn": "white", "horn_d": "stone", "eye": "cyan", "gem": "cyan", "skin": "navy"}


def P(x, h):
    return CASTER_OX + x, CASTER_OY - h


def caster(neck=(0, 36), hip=(0, 20), lean=0.0, kneel=0.0, hand_f=(8, 26), hand_b=(-6, 24),
           staff=None, cape="hang", hem=0.0, crystal=1, cracks=0, fade=0, streaks=False, drop_staff=False):
    """The caster in robe and plate, 42 px tall with the horns.
    staff: (grip point (x, h), angle in degrees, length ahead of the grip, length behind)."""
    c = Canvas(CASTER_W, CASTER_H)
    K = ROBE
    nx, nh = neck
    hx, hh = hip
    # cape, behind everything
    wave = {"hang": [(-7, 35), (-11, 20), (-12, 6), (-13, 1), (-4, 1)],
            "wind": [(-7, 35), (-16, 27), (-24, 20), (-30, 14), (-22, 10), (-10, 6)],
            "wind2": [(-7, 35), (-15, 29), (-25, 24), (-31, 19), (-21, 13), (-10, 7)],
            "flare": [(-7, 35), (-14, 26), (-20, 12), (-22, 3), (-6, 2)],
            "slump": [(-6, 26), (-12, 14), (-15, 2), (-3, 1)]}[cape]
    pts = [P(x + nx * 0.5, h - (36 - nh)) for (x, h) in wave] + [P(nx - 1, nh - 2)]
    c.poly(pts, K["robe_d"])
    c.poly([(x + 1, y) for (x, y) in pts[:2]] + [P(nx, nh - 3)], K["trim"])
    # the staff behind the body when held in the back hand
    def draw_staff():
        if not staff:
            return
        (gx, gh), ang, ahead, behind = staff
        a = math.radians(ang)
        x0, y0 = P(gx - math.cos(a) * behind, gh - math.sin(a) * behind)
        x1, y1 = P(gx + math.cos(a) * ahead, gh + math.sin(a) * ahead)
        c.capsule(x0, y0, x1, y1, 0.9, "rust")
        c.line(x0, y0, x1, y1, "orange")
        # the crystal head with prongs
        if crystal:
            tx, ty = x1 + math.cos(a) * 1.5, y1 - math.sin(a) * 1.5
            c.capsule(x1 - math.sin(a) * 2.5, y1 - math.cos(a) * 2.5, tx, ty, 0.7, K["armour_hi"])
            c.capsule(x1 + math.sin(a) * 2.5, y1 + math.cos(a) * 2.5, tx, ty, 0.7, K["armour_hi"])
            c.disc(tx, ty, 1.6 + 0.4 * crystal, K["gem"])
            c.set(int(round(tx)), int(round(ty)), "white")
    # robe: from the shoulders, flaring to the hem
    sx, sy = P(nx, nh - 2)
    hem_l, hem_r = -9 - hem * 6, 8 + hem * 2
    base = 1 + kneel * 1
    robe = [P(nx - 5, nh - 2), P(nx + 5, nh - 2), P(hx + 6, hh - 2), P(hem_r, base), P(hem_l, base), P(hx - 6, hh - 2)]
    c.poly(robe, K["robe"])
    c.poly([P(hx - 1, hh), P(hx + 2, hh), P((hem_r + hem_l) / 2 + 3, base), P((hem_r + hem_l) / 2 - 1, base)], K["trim"])
    c.hline(int(P(hem_l, 0)[0]) + 1, int(P(hem_r, 0)[0]) - 1, int(P(0, base)[1]), K["trim"])
    # back arm
    bx, by = P(*hand_b)
    c.capsule(sx - 2, sy + 1, (sx + bx) / 2 - 1, (sy + by) / 2, 1.6, K["robe_d"])
    c.capsule((sx + bx) / 2 - 1, (sy + by) / 2, bx, by, 1.4, K["armour"])
    # chest plate with a gem
    c.poly([P(nx - 4, nh - 1), P(nx + 5, nh - 1), P(nx + 4, nh - 9), P(nx - 3, nh - 9)], K["armour"])
    c.hline(int(P(nx - 3, 0)[0]), int(P(nx + 4, 0)[0]), int(P(0, nh - 1)[1]), K["armour_hi"])
    c.disc(*P(nx + 1, nh - 5), 1.3, K["gem"])
    c.rect(*P(hx - 5, hh + 1), *P(hx + 5, hh), K["armour"])
    # head: a helm with swept horns
    hx0, hy0 = P(nx + 1, nh + 5)
    c.disc(hx0, hy0, 4.0, K["armour"])
    c.rect(int(hx0) - 3, int(hy0) + 1, int(hx0) + 4, int(hy0) + 3, K["armour"])
    c.hline(int(hx0) - 2, int(hx0) + 2, int(hy0) - 3, K["armour_hi"])
    c.rect(int(hx0) + 1, int(hy0), int(hx0) + 4, int(hy0) + 1, "ink")
    c.set(int(hx0) + 2, int(hy0), K["eye"])
    c.set(int(hx0) + 4, int(hy0), K["eye"])
    c.capsule(hx0 - 2, hy0 - 2, hx0 - 7, hy0 - 6, 1.3, K["horn_d"])
    c.capsule(hx0 - 7, hy0 - 6, hx0 - 8, hy0 - 11, 0.9, K["horn"])
    c.capsule(hx0 + 1, hy0 - 3, hx0 + 3, hy0 - 8, 1.2, K["horn_d"])
    c.capsule(hx0 + 3, hy0 - 8, hx0 + 7, hy0 - 11, 0.8, K["horn"])
    # pauldron
    c.disc(sx + 1, sy + 1, 3.0, K["armour"])
    c.hline(int(sx) - 1, int(sx) + 3, int(sy) - 1, K["armour_hi"])
    # staff and the front arm holding it
    fx, fy = P(*hand_f)
    if not drop_staff:
        draw_staff()
    c.capsule(sx + 1, sy + 1, (sx + fx) / 2 + 1, (sy + fy) / 2, 1.7, K["robe"])
    c.capsule((sx + fx) / 2 + 1, (sy + fy) / 2, fx, fy, 1.5, K["armour_hi"])
    c.disc(fx, fy, 1.7, K["armour_hi"])
    for y in range(CASTER_OY + 1, CASTER_H):
        for x in range(CASTER_W):
            c.px[y][x] = None
    c.outline("ink")
    for y in range(CASTER_OY + 1, CASTER_H):
        for x in range(CASTER_W):
            c.px[y][x] = None
    if drop_staff:
        draw_staff()
        outline_staff(c)
    # light breaking out of the body as it dies
    if cracks:
        for k in range(cracks * 3):
            a = noise(k, 0, 77) * 2 * math.pi
            r0, r1 = 2, 5 + cracks * 3 + noise(k, 1, 78) * 6
            cx, cy = P(nx * 0.7, 26)
            c.line(cx + math.cos(a) * r0, cy + math.sin(a) * r0, cx + math.cos(a) * r1, cy + math.sin(a) * r1,
                   "white" if k % 3 else K["eye"])
        cx, cy = P(nx * 0.7, 26)
        c.disc(cx, cy, 1.5 + cracks, "white")
    if fade:
        # dark, cooling husk: the colours sink a step
        sink = {"plum": "ink", "navy": "ink", "red": "plum", "iron": "ink", "steel": "iron", "white": "stone", "cyan": "navy",
                "stone": "iron", "orange": "rust", "rust": "plum"}
        for y in range(c.h):
            for x in range(c.w):
                v = c.px[y][x]
                if isinstance(v, str) and v in sink and noise(x, y, 80) < 0.35 + 0.3 * fade:
                    c.px[y][x] = sink[v]
    if streaks:
        for h in (10, 18, 26, 34):
            y = P(0, h)[1]
            x0 = P(-34 + (h % 7), 0)[0]
            for x in range(x0, x0 + 8 + (h % 5)):
                if c.get(x, y) is None:
                    c.set(x, y, (109, 194, 202, 150))
    return c


def outline_staff(c):
    outline_solid(c)


def caster_frames():
    """0 stands (drawn 3 px forward), 1-5 the shot (5 also the dash's wind-up), 6-7 the summon
    (6 drawn 2 px back), 8-13 the dash, 14-19 the death (15 and 16 drawn back; 19 stays)."""
    F = []
    # 0: standing, staff planted upright in the front hand
    F.append(caster(hand_f=(7, 24), staff=((7, 24), 88, 20, 22)))
    # 1: the staff swung down to point ahead; 2-3 levelled at the muzzle (39 ahead, 28 up)
    F.append(caster(neck=(1, 36), hand_f=(10, 27), hand_b=(-3, 26), staff=((10, 27), 60, 24, 10), cape="flare"))
    F.append(caster(neck=(2, 36), hand_f=(13, 28), hand_b=(2, 27), staff=((13, 28), 0, 25, 14), cape="flare",
                    crystal=2))
    F.append(caster(neck=(2, 36), hand_f=(13, 28), hand_b=(2, 27), staff=((13, 28), 0, 25, 14), cape="wind",
                    crystal=3))
    # 4: recoil, the staff kicked up; 5: low guard, staff held back (the dash's wind-up too)
    F.append(caster(neck=(-1, 36), hand_f=(11, 29), hand_b=(0, 27), staff=((11, 29), 18, 24, 14), cape="wind2",
                    crystal=2))
    F.append(caster(neck=(2, 33), hip=(0, 18), hand_f=(9, 22), hand_b=(-4, 22), staff=((9, 22), -10, 20, 18),
                    cape="flare", hem=0.6))
    # 6-7: the summon, staff raised overhead and thrust at the sky
    F.append(caster(neck=(-1, 36), hand_f=(5, 38), hand_b=(-6, 34), staff=((5, 38), 80, 16, 14), cape="flare",
                    crystal=2))
    F.append(caster(neck=(0, 37), hand_f=(4, 42), hand_b=(-5, 40), staff=((4, 42), 90, 14, 14), cape="flare",
                    crystal=3))
    # 8-13: the dash, gliding low with the staff couched ahead and the cape streaming
    for k in range(6):
        F.append(caster(neck=(5, 33), hip=(1, 18), lean=0.3, hand_f=(13, 24), hand_b=(5, 23),
                        staff=((13, 24), -6, 22, 16), cape="wind" if k % 2 == 0 else "wind2", hem=0.8 + 0.2 * (k % 3),
                        streaks=True, crystal=1 + (k % 2)))
    # 14-19: struck down; kneels (15), light breaks out (16-17), sinks (18), a husk remains (19)
    F.append(caster(neck=(-2, 35), hand_f=(3, 28), hand_b=(-7, 22), staff=((5, 24), 75, 18, 20), cape="hang",
                    cracks=0))
    F.append(caster(neck=(1, 28), hip=(-1, 14), hand_f=(7, 16), hand_b=(-5, 14),
                    staff=((7, 16), 85, 16, 14), cape="slump", hem=1.2, cracks=1))
    F.append(caster(neck=(1, 28), hip=(-1, 14), hand_f=(7, 16), hand_b=(-5, 14), staff=((7, 16), 85, 16, 14),
                    cape="slump", hem=1.2, cracks=2))
    F.append(caster(neck=(1, 28), hip=(-1, 14), hand_f=(7, 16), hand_b=(-5, 14), staff=((7, 16), 85, 16, 14),
                    cape="slump", hem=1.2, cracks=3, crystal=0))
    F.append(caster(neck=(2, 24), hip=(-1, 12), hand_f=(7, 12), hand_b=(-5, 11), staff=((14, 3), 10, 14, 12),
                    cape="slump", hem=1.4, cracks=1, crystal=0, fade=1, drop_staff=True))
    F.append(caster(neck=(3, 22), hip=(-1, 11), hand_f=(8, 9), hand_b=(-5, 9), staff=((16, 2), 5, 14, 12),
                    cape="slump", hem=1.5, crystal=0, fade=2, drop_staff=True))
    return F


# ---- shots of the bosses -------------------------------------------------------------------------

def needle():
    """o_blt_e05: the hornet's dart, 14 x 7, pointing right (turned to its flight)."""
    c = Canvas(14, 7)
    c.poly([(1, 1.5), (8, 2), (12.5, 3), (8, 4), (1, 4.5)], "@e_mid")
    c.capsule(3, 3, 9, 3, 0.8, "@e")
    c.line(5, 3, 12, 3, "@e_hi")
    c.set(1, 2, "@e_lo")
    c.set(1, 4, "@e_lo")
    c.outline("ink")
    return [c]


def bomb():
    """o_blt_e06: the hornet's bomb, 12 x 14, falling; 4 frames of its blinking nose."""
    out = []
    for k in range(4):
        c = Canvas(12, 14)
        c.poly([(3, 1), (8, 1), (6, 4), (5, 4)], "iron")
        c.disc(5.5, 7.5, 4.0, "iron")
        c.disc(4.5, 6.5, 1.6, "steel")
        c.hline(2, 9, 4, "rust")
        c.outline("ink")
        col = ["red", "peach", "white", "peach"][k]
        c.set(5, 11, col)
        c.set(6, 11, col)
        if k == 2:
            c.set(5, 12, "red")
            c.set(6, 12, "red")
        out.append(c)
    return out


def lance():
    """o_blt_e47: the final boss's shot, 40 x 16, flying right; frames 0 flare, 1 and 3 the
    ripple, 2 the rest frame (every other step), 4 stretched (drawn 6 px behind)."""
    out = []
    specs = [(12, 4.6, 1.0, 0), (12, 4.0, 0.0, 1), (12, 4.0, 0.0, 0), (12, 4.0, 0.0, -1), (18, 3.6, 0.0, 0)]
    for k, (length, r, flare, rip) in enumerate(specs):
        c = Canvas(40, 16)
        cy = 7.5
        head = 31 if k != 4 else 35
        tail = head - length - (8 if k == 4 else 0)
        c.capsule(tail, cy, head - 4, cy, r * 0.6, "cyan")
        c.capsule(head - 10, cy, head - 4, cy, r, "cyan")
        c.poly([(head - 5, cy - r), (head + 4, cy), (head - 5, cy + r)], "cyan")
        c.capsule(head - 9, cy, head - 1, cy, r * 0.5, "white")
        c.set(head + 1, int(cy), "white")
        c.set(head + 1, int(cy + 0.5), "white")
        # wake: short dashes trailing, shifted by the ripple
        for j, tx in enumerate(range(tail - 2, tail - 12, -4)):
            y = cy + (rip if j % 2 == 0 else -rip)
            c.line(tx, y, tx + 2, y, "cyan" if j < 2 else "blue")
        if flare:
            for a in (-60, -25, 25, 60):
                b = math.radians(a)
                c.line(head, cy, head - math.cos(b) * 7, cy - math.sin(b) * 7, "white")
        c.outline("navy")
        out.append(c)
    return out


def falling_bolt():
    """o_blt_e48: a bolt of lightning dropping, 14 x 44 with its origin at the tip; 4 frames."""
    out = []
    for k in range(4):
        c = Canvas(14, 44)
        pts = []
        y, x = 0, 6.5
        while y < 42:
            pts.append((x, y))
            y += 5 + noise(k, int(y), 90) * 3
            x = 6.5 + (noise(k, int(y), 91) - 0.5) * 7
        pts.append((6.5, 43))
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.capsule(x0, y0, x1, y1, 1.4, "cyan")
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, "white")
        # a fork near the tip that flickers
        fx, fy = pts[-2]
        c.line(fx, fy, fx + (3 if k % 2 else -3), fy + 4, "yellow")
        c.disc(6.5, 42, 1.6 if k % 2 else 2.2, "white")
        c.outline("navy")
        for yy in range(44):
            for xx in range(14):
                if yy > 43:
                    c.px[yy][xx] = None
        out.append(c)
    return out


# ---- stage-3 boss: the knight --------------------------------------------------------------------
# The body is drawn without its sword: the game draws the blade (spr_enemy18_blade) over each
# frame at the hand, turned by a table of body frames. Only the intro frames (0-2) carry the
# sword in the body itself, planted or still lowered.

KNIGHT = Biped(72, 72, 36, 68)
PLATE = {"plate": "steel", "plate_hi": "white", "plate_d": "iron", "cape": "red", "cape_d": "plum",
         "visor": "ink", "eye": "yellow", "plume": "red", "hilt": "orange"}


def knight_body(hip=(0, 14), neck=(1, 30), feet=((-5, 0), (6, 0)), knees=None, hand_f=(17, 23), hand_b=(8, 22),
                cape="hang", lean=0, held=None, eye="yellow"):
    """The armoured knight, about 40 px tall. Points are (ahead, height) from the feet.
    held: a sword drawn with the body, (grip, angle in degrees, length)."""
    c = Canvas(KNIGHT.w, KNIGHT.h)
    K = PLATE
    hx, hh = hip
    nx, nh = neck
    # cape behind everything, streaming back from the shoulders
    tail = {"hang": [(-6, 4), (-2, 3)], "wind": [(-18, 12), (-12, 8)], "up": [(-12, 34), (-8, 22)],
            "low": [(-14, 2), (-6, 2)]}[cape]
    c.poly([KNIGHT.P(nx - 3, nh - 1), KNIGHT.P(nx + 2, nh - 1), KNIGHT.P(*tail[1]), KNIGHT.P(*tail[0])], K["cape_d"])
    c.poly([KNIGHT.P(nx - 3, nh - 1), KNIGHT.P(nx - 1, nh - 1), KNIGHT.P(*tail[0])], K["cape"])
    # legs: thigh and greave, the back one darker
    if knees is None:
        knees = tuple(((hx + fx) / 2 + 1, (hh + fh) / 2 + 1) for (fx, fh) in feet)
    for i, ((fx, fh), (kx, kh)) in enumerate(zip(feet, knees)):
        col = K["plate_d"] if i == 0 else K["plate"]
        c.capsule(*KNIGHT.P(hx + (i * 2 - 1) * 2, hh), *KNIGHT.P(kx, kh), 2.2, col)
        c.capsule(*KNIGHT.P(kx, kh), *KNIGHT.P(fx, fh + 1), 2.0, col)
        c.rect(*KNIGHT.P(fx - 2, fh + 1), *KNIGHT.P(fx + 3, fh), K["plate_d"])
    # back arm
    sx, sy = KNIGHT.P(nx - 1, nh - 3)
    bx, by = KNIGHT.P(*hand_b)
    c.capsule(sx, sy, bx, by, 1.8, K["plate_d"])
    # torso: a breastplate from the hips to the shoulders, a belt and a tabard
    c.poly([KNIGHT.P(hx - 5, hh), KNIGHT.P(hx + 5, hh), KNIGHT.P(nx + 6, nh - 2), KNIGHT.P(nx - 6, nh - 2)], K["plate"])
    c.line(*KNIGHT.P(nx + 4, nh - 3), *KNIGHT.P(hx + 4, hh + 1), K["plate_hi"])
    c.rect(*KNIGHT.P(hx - 5, hh + 1), *KNIGHT.P(hx + 5, hh), K["plate_d"])
    c.poly([KNIGHT.P(hx - 2, hh), KNIGHT.P(hx + 3, hh), KNIGHT.P(hx + 2, hh - 6), KNIGHT.P(hx - 2, hh - 6)], K["cape"])
    # helmet: a great helm with a slit visor and a plume
    hx0, hy0 = KNIGHT.P(nx + 1 + lean, nh + 5)
    c.disc(hx0, hy0, 4.6, K["plate"])
    c.rect(int(hx0) - 4, int(hy0), int(hx0) + 4, int(hy0) + 4, K["plate"])
    c.hline(int(hx0) - 1, int(hx0) + 4, int(hy0), K["visor"])
    c.set(int(hx0) + 3, int(hy0), eye)
    c.hline(int(hx0) - 3, int(hx0) + 1, int(hy0) - 3, K["plate_hi"])
    c.capsule(hx0 - 1, hy0 - 5, hx0 - 7, hy0 - 7, 1.4, K["plume"])
    c.capsule(hx0 - 7, hy0 - 7, hx0 - 11, hy0 - 3, 1.0, K["cape_d"])
    # pauldron and the sword arm reaching for the hilt
    c.disc(sx + 1, sy + 1, 3.2, K["plate"])
    c.hline(int(sx) - 1, int(sx) + 3, int(sy) - 2, K["plate_hi"])
    fx, fy = KNIGHT.P(*hand_f)
    c.capsule(sx + 1, sy + 1, fx, fy, 1.8, K["plate"])
    c.disc(fx, fy, 1.9, K["plate_d"])
    if held:
        (gx, gh), ang, length = held
        a = math.radians(ang)
        x0, y0 = KNIGHT.P(gx, gh)
        x1, y1 = x0 + math.cos(a) * length, y0 - math.sin(a) * length
        c.capsule(x0, y0, x1, y1, 1.0, "steel")
        c.line(x0, y0, x1, y1, "white")
        px, py = -math.sin(a) * 3, -math.cos(a) * 3
        c.line(x0 + math.cos(a) * 2 + px, y0 - math.sin(a) * 2 + py,
               x0 + math.cos(a) * 2 - px, y0 - math.sin(a) * 2 - py, K["hilt"])
    c.outline("ink")
    return c


def knight_frames():
    """0-1 kneeling on the planted sword (the intro; 0 is also the hidden death), 2 rising with
    the sword, 3 the slash's end with the blade swept down, 4-5 standing guard, 6-9 walking,
    10 the wind-up (blade overhead), 11 the cut, 12 the follow-through, 13 crouching, 14 jumping,
    15 the high jump (blade raised), 16-18 the air slash."""
    F = []
    kneel = dict(hip=(-1, 9), neck=(2, 24), feet=((-7, 0), (7, 0)), knees=((-9, 2), (9, 8)))
    F.append(knight_body(hand_f=(9, 16), hand_b=(7, 15), cape="low", held=((9, 16), -90, 16), eye="iron", **kneel))
    F.append(knight_body(hand_f=(9, 16), hand_b=(7, 15), cape="low", held=((9, 16), -90, 16), **kneel))
    F.append(knight_body(hip=(0, 12), neck=(2, 27), feet=((-6, 0), (7, 0)), hand_f=(12, 16), hand_b=(9, 16),
                         cape="hang", held=((12, 16), -70, 18)))
    # 3: the slash's end: low and forward, the hand at (17, 15) with the blade pointing down
    F.append(knight_body(hip=(2, 11), neck=(6, 25), feet=((-8, 0), (10, 0)), knees=((-6, 6), (12, 8)),
                         hand_f=(17, 15), hand_b=(12, 17), cape="wind", lean=1))
    # 4-5: standing guard, blade level ahead at the hand (17, 23 / 24)
    F.append(knight_body(hand_f=(17, 23), hand_b=(9, 21)))
    F.append(knight_body(neck=(1, 31), hand_f=(17, 24), hand_b=(9, 22)))
    # 6-9: walking, legs swinging, the blade kept level
    strides = [((-7, 0), (7, 0)), ((-3, 0), (3, 1)), ((7, 0), (-7, 0)), ((3, 1), (-3, 0))]
    for k, feet in enumerate(strides):
        F.append(knight_body(feet=feet, neck=(2, 30 + k % 2), hand_f=(17, 23 + k % 2), hand_b=(9, 21),
                             cape="wind" if k % 2 == 0 else "hang"))
    # 10: the wind-up: reared back, both hands high over the head (0, 48)
    F.append(knight_body(hip=(-1, 14), neck=(-2, 30), feet=((-7, 0), (8, 0)), hand_f=(0, 48), hand_b=(-2, 44),
                         cape="hang"))
    # 11: the cut: stepping in, arms thrown forward at (17, 40)
    F.append(knight_body(hip=(2, 13), neck=(5, 29), feet=((-8, 0), (10, 0)), hand_f=(17, 40), hand_b=(11, 36),
                         cape="wind", lean=1))
    # 12: the follow-through: the hand low at (7, 14), the blade swept behind
    F.append(knight_body(hip=(1, 12), neck=(4, 27), feet=((-8, 0), (9, 0)), knees=((-6, 6), (11, 7)),
                         hand_f=(7, 14), hand_b=(3, 16), cape="wind"))
    # 13: crouching to spring, the blade level at (19, 16)
    F.append(knight_body(hip=(-1, 8), neck=(3, 22), feet=((-7, 0), (8, 0)), knees=((-4, 6), (12, 8)),
                         hand_f=(19, 16), hand_b=(10, 14), cape="low"))
    # 14: the jump: legs tucked, the blade thrust ahead at (19, 31)
    F.append(knight_body(hip=(0, 16), neck=(3, 32), feet=((-5, 6), (6, 8)), knees=((-1, 11), (9, 14)),
                         hand_f=(19, 31), hand_b=(10, 28), cape="up"))
    # 15: the high jump: stretched up, the blade raised straight over the head (0, 56)
    F.append(knight_body(hip=(0, 18), neck=(1, 36), feet=((-3, 2), (3, 4)), hand_f=(0, 56), hand_b=(-2, 50),
                         cape="up"))
    # 16-18: the air slash: the blade levelled high (17, 48), cut down (17, 23), swept behind (7, 21)
    F.append(knight_body(hip=(0, 22), neck=(2, 38), feet=((-5, 8), (6, 10)), knees=((-1, 14), (9, 16)),
                         hand_f=(17, 48), hand_b=(8, 42), cape="up"))
    F.append(knight_body(hip=(1, 18), neck=(5, 33), feet=((-5, 6), (7, 6)), knees=((-1, 11), (10, 12)),
                         hand_f=(17, 23), hand_b=(10, 27), cape="up", lean=1))
    F.append(knight_body(hip=(1, 17), neck=(4, 32), feet=((-6, 4), (6, 4)), knees=((-3, 10), (9, 10)),
                         hand_f=(7, 21), hand_b=(3, 24), cape="up"))
    return F


BLADE_W, BLADE_H = 34, 9
BLADE_OX, BLADE_OY = 3, 4


def knight_blade():
    """The knight's sword, pointing right from the hilt at the origin (the game turns it about
    the hilt): 0-4 a glint running along the edge."""
    out = []
    for k in range(5):
        c = Canvas(BLADE_W, BLADE_H)
        oy = BLADE_OY
        c.hline(0, 2, oy, "rust")                 # grip and pommel
        c.set(0, oy, "orange")
        c.vline(3, oy - 3, oy + 3, "orange")      # crossguard
        c.rect(4, oy - 1, 29, oy + 1, "steel")    # blade
        c.hline(4, 29, oy - 1, "white")
        c.line(29, oy - 1, 32, oy, "steel")
        c.line(29, oy + 1, 32, oy, "steel")
        c.set(32, oy, "white")
        c.hline(5, 28, oy, "cyan")                # the fuller's cold shine
        g = 6 + k * 5
        for x in range(g, min(g + 4, 31)):
            c.set(x, oy - 1, "white")
            c.set(x, oy, "white")
        c.outline("ink")
        out.append(c)
    return out


# ---- stage 4 bosses: the twin sentinels ----------------------------------------------------------

SENTINEL_W, SENTINEL_H = 48, 48
SENTINEL_OX, SENTINEL_OY = 24, 24     # the origin is the core: the pair's discs leave level with it
SENTINEL_COOL = {"shell": "steel", "shell_hi": "white", "shell_d": "iron", "core": "cyan", "core_hi": "white",
                 "jet": "blue", "trim": "navy"}
SENTINEL_HOT = dict(SENTINEL_COOL, core="red", core_hi="yellow", jet="orange", trim="plum")


def sentinel(arms=0.0, glow=0, split=0.0, heat=0.0, hatch=0.0, orb=None, seed=0):
    """A twin sentinel: an ice-steel shell round a lens, two cannons on its flanks, a crest on top
    and a jet below (it floats). arms: cannons run out 0..4 px; glow 0..3: muzzle light;
    split: the shell's plates parted 0..4 px (the change); heat 0..1: the lens from cold cyan to
    the second form's red; hatch: the crest opened 0..1; orb: height of the rising orb above the
    core (the second form's shot)."""
    c = Canvas(SENTINEL_W, SENTINEL_H)
    ox, oy = SENTINEL_OX, SENTINEL_OY
    pal = SENTINEL_HOT if heat >= 0.5 else SENTINEL_COOL
    sp = int(round(split))
    # jet below, flickering by seed; short enough to clear the floor on the circuit's lowest leg
    jl = 3 + (seed % 2)
    c.poly([(ox - 4, oy + 11), (ox + 4, oy + 11), (ox, oy + 11 + jl)], pal["jet"])
    c.poly([(ox - 2, oy + 11), (ox + 2, oy + 11), (ox, oy + 8 + jl)], "white")
    # cannons on both flanks, run out by `arms`
    a = int(round(arms))
    for s in (-1, 1):
        x0, x1 = ox + s * 9, ox + s * (14 + a)
        c.capsule(x0, oy, x1, oy, 2.6, pal["shell_d"])
        c.capsule(x0, oy - 1, x1, oy - 1, 0.8, "stone")
        c.disc(x1, oy, 1.6, "ink")
        if glow:
            c.disc(x1 + s, oy, 0.6 + 0.7 * glow, "yellow" if glow < 3 else "white")
            if glow >= 2:
                c.set(x1 + s * 3, oy, "yellow")
                c.set(x1 + s * 2, oy - 2, "yellow")
                c.set(x1 + s * 2, oy + 2, "yellow")
    # the shell: upper and lower plates, parted by `split`
    c.poly([(ox - 11, oy - 2 - sp), (ox - 7, oy - 10 - sp), (ox + 7, oy - 10 - sp), (ox + 11, oy - 2 - sp)],
           pal["shell"])
    c.poly([(ox - 11, oy + 2 + sp), (ox - 7, oy + 10 + sp), (ox + 7, oy + 10 + sp), (ox + 11, oy + 2 + sp)],
           pal["shell_d"])
    c.hline(ox - 6, ox + 6, oy - 9 - sp, pal["shell_hi"])
    c.hline(ox - 9, ox + 9, oy + 3 + sp, pal["trim"])
    # the middle band with the lens
    c.rect(ox - 10, oy - 2 - sp, ox + 10, oy + 2 + sp, pal["trim"])
    r = 3.6 + 0.8 * heat + 0.3 * sp
    c.disc(ox, oy, r + 1, "ink")
    c.disc(ox, oy, r, pal["core"])
    c.disc(ox - 1, oy - 1, max(0.8, r - 2.4), pal["core_hi"])
    if 0 < heat < 0.5:
        c.set(ox + 1, oy + 1, "red")
    # cracks of light as the plates part
    if sp:
        for k in range(-2, 3):
            c.set(ox + 4 * k, oy - 2 - sp + (k % 2), "yellow" if heat >= 0.5 else "cyan")
    # crest on top: a fin that opens as a hatch for the orb
    h = hatch
    top = oy - 10 - sp
    c.poly([(ox - 3 - 3 * h, top), (ox - 1 - 2 * h, top - 6), (ox - 0.5 - 2 * h, top)], pal["shell"])
    c.poly([(ox + 0.5 + 2 * h, top), (ox + 1 + 2 * h, top - 6), (ox + 3 + 3 * h, top)], pal["shell"])
    if heat >= 0.5:
        # the second form's horns on the upper plate
        for s in (-1, 1):
            c.poly([(ox + s * 7, top), (ox + s * 11, top - 5), (ox + s * 9, top + 2)], "white")
    if orb is not None:
        c.disc(ox, oy - orb, 3.4, "red")
        c.disc(ox - 0.5, oy - orb - 0.5, 1.6, "yellow")
    c.outline("ink")
    return c


def sentinel_frames():
    """0 floats, 1-4 the pair's shot (cannons run out, 4 the flash as the discs leave, 12 px to each
    side level with the core), 5-13 the change (the plates part and the lens heats from cyan to red;
    13 the second form), 14-17 the second form's shot (the crest opens, the orb rises; 17 it leaves
    12 px above the core)."""
    F = [sentinel(seed=0)]
    for k in range(4):
        F.append(sentinel(arms=k + 1, glow=k, seed=k))
    for k in range(9):
        t = (k + 1) / 9.0
        F.append(sentinel(split=min(4.0, 1 + k * 0.5), heat=t, seed=k))
    for k in range(4):
        F.append(sentinel(split=4, heat=1, hatch=(k + 1) / 4.0, orb=4 + 2.5 * k, seed=k))
    return F


def sentinel_aura():
    """Sprite 173: the second form's overlay, sparks of heat wheeling round the shell and a haze
    over it; 4 subimages, a quarter of the way round each."""
    out = []
    ox, oy = SENTINEL_OX, SENTINEL_OY
    for k in range(4):
        c = Canvas(SENTINEL_W, SENTINEL_H)
        c.ring(ox, oy, 17.5, 18.5, (210, 125, 44, 70))
        for j in range(6):
            a = math.radians(60 * j + 15 * k)
            x, y = ox + math.cos(a) * 18, oy - math.sin(a) * 18
            c.disc(x, y, 1.3, "orange")
            c.set(int(x), int(y), "yellow")
            tx, ty = ox + math.cos(a - 0.25) * 18, oy - math.sin(a - 0.25) * 18
            c.set(int(tx), int(ty), (208, 70, 72, 160))
        out.append(c)
    return out


# ---- stage-5 first boss: the brawler -------------------------------------------------------------
# A heavy bare-chested fighter in iron gauntlets, about 40 px tall, origin under its feet. Points
# are (ahead, height) from the feet.

BRAWLER = Biped(80, 64, 40, 60)
BRAWN = {"skin": "peach", "skin_d": "rust", "pants": "navy", "pants_d": "ink", "belt": "red",
         "fist": "steel", "fist_d": "iron", "band": "red", "eye": "white"}


def brawler(hip=(0, 16), neck=(1, 34), feet=((-7, 0), (7, 0)), knees=None, hand_f=(12, 20), hand_b=(-8, 20),
            elbow_f=None, elbow_b=None, head_down=0, shout=False, streaks=False, dust=0):
    """The brawler. hand_f / hand_b: the front and back fists; elbows default halfway out."""
    c = Canvas(BRAWLER.w, BRAWLER.h)
    K = BRAWN
    hx, hh = hip
    nx, nh = neck
    if knees is None:
        knees = tuple(((hx + fx) / 2 + 2, (hh + fh) / 2 + 1) for (fx, fh) in feet)
    sx_b, sy_b = BRAWLER.P(nx - 6, nh - 2)
    sx_f, sy_f = BRAWLER.P(nx + 6, nh - 2)
    # back arm behind the body
    eb = elbow_b or ((nx - 6 + hand_b[0]) / 2 - 3, (nh - 2 + hand_b[1]) / 2 - 2)
    c.capsule(sx_b, sy_b, *BRAWLER.P(*eb), 3.0, K["skin_d"])
    c.capsule(*BRAWLER.P(*eb), *BRAWLER.P(*hand_b), 2.6, K["skin_d"])
    c.disc(*BRAWLER.P(*hand_b), 3.6, K["fist_d"])
    # legs: heavy trousers and boots, the back one darker
    for i, ((fx, fh), (kx, kh)) in enumerate(zip(feet, knees)):
        col = K["pants_d"] if i == 0 else K["pants"]
        c.capsule(*BRAWLER.P(hx + (i * 2 - 1) * 4, hh), *BRAWLER.P(kx, kh), 3.6, col)
        c.capsule(*BRAWLER.P(kx, kh), *BRAWLER.P(fx, fh + 2), 3.0, col)
        c.rect(*BRAWLER.P(fx - 3, fh + 3), *BRAWLER.P(fx + 5, fh), "iron")
    # torso: a broad chest tapering to the belt
    c.poly([BRAWLER.P(hx - 7, hh + 1), BRAWLER.P(hx + 7, hh + 1), BRAWLER.P(nx + 10, nh - 3),
            BRAWLER.P(nx + 7, nh), BRAWLER.P(nx - 7, nh), BRAWLER.P(nx - 10, nh - 3)], K["skin"])
    c.line(*BRAWLER.P(nx + 1, nh - 3), *BRAWLER.P(hx + 1, hh + 4), K["skin_d"])
    c.line(*BRAWLER.P(nx - 5, nh - 8), *BRAWLER.P(nx + 7, nh - 8), K["skin_d"])
    c.rect(*BRAWLER.P(hx - 8, hh + 2), *BRAWLER.P(hx + 8, hh - 1), K["belt"])
    c.rect(*BRAWLER.P(hx - 1, hh + 2), *BRAWLER.P(hx + 2, hh - 1), "yellow")
    # head: shaven, a red band, a heavy jaw
    hx0, hy0 = BRAWLER.P(nx + 2, nh + 5 - head_down)
    c.disc(hx0, hy0, 5.0, K["skin"])
    c.rect(int(hx0) - 4, int(hy0) - 3, int(hx0) + 5, int(hy0) - 2, K["band"])
    c.capsule(hx0 - 5, hy0 - 2, hx0 - 10, hy0 + 1, 0.8, K["band"])
    c.set(int(hx0) + 3, int(hy0), "ink")
    c.set(int(hx0) + 4, int(hy0), K["eye"] if not head_down else "ink")
    if shout:
        c.rect(int(hx0) + 2, int(hy0) + 2, int(hx0) + 4, int(hy0) + 3, "ink")
    # front arm over the body, with a big gauntlet
    ef = elbow_f or ((nx + 6 + hand_f[0]) / 2 + 1, (nh - 2 + hand_f[1]) / 2 - 3)
    c.disc(sx_f, sy_f, 4.2, K["skin"])
    c.capsule(sx_f, sy_f, *BRAWLER.P(*ef), 3.2, K["skin"])
    c.capsule(*BRAWLER.P(*ef), *BRAWLER.P(*hand_f), 2.8, K["skin"])
    fx, fy = BRAWLER.P(*hand_f)
    c.disc(fx, fy, 4.0, K["fist"])
    c.hline(int(fx) - 2, int(fx) + 2, int(fy) - 3, "white")
    c.outline("ink")
    if streaks:
        for h in (6, 14, 22, 30):
            y = BRAWLER.P(0, h)[1]
            x0 = BRAWLER.P(-36 + (h % 5), 0)[0]
            for x in range(x0, x0 + 10 + (h % 4)):
                if c.get(x, y) is None:
                    c.set(x, y, (222, 238, 214, 150))
    if dust:
        # landing dust thrown out along the floor to both sides
        for s in (-1, 1):
            for k in range(4):
                cx, cy = BRAWLER.P(s * (14 + 6 * k), 2 + (k % 2) * 2)
                c.disc(cx, cy, 2.6 - 0.4 * k + dust * 0.3, (117, 113, 97, 190 - 30 * k))
    return c


def brawler_frames():
    """0-1 hunched with the head down (the intro, 1 breathing in; 0 is also the hidden death),
    2 rising, 3 unused, 4 standing up, 5 the fists raised, 6 the roar (drawn 2 px back),
    7 the guard struck, 8 standing guard, 9 the dash's wind-up (low), 10 the shoulder charge,
    11 the punch drawn back (drawn 1 px back), 12 the punch going out, 13 the blow (drawn 2 px
    forward, the fist 22 ahead and 24 up), 14 the leap (drawn 2 px lower), 15 the landing crouch
    in dust, 16 charging the shot overhead, 17 the throw (the shot leaves 19 ahead, 26 up)."""
    F = []
    hunch = dict(hip=(-1, 13), neck=(5, 27), feet=((-8, 0), (8, 0)), knees=((-6, 7), (12, 8)),
                 hand_f=(10, 10), hand_b=(-2, 9), head_down=2)
    F.append(brawler(**hunch))
    F.append(brawler(**dict(hunch, neck=(5, 28), hand_f=(10, 11), hand_b=(-2, 10))))
    F.append(brawler(hip=(0, 15), neck=(3, 31), feet=((-8, 0), (8, 0)), hand_f=(11, 15), hand_b=(-4, 14),
                     head_down=1))
    F.append(brawler())
    F.append(brawler(neck=(1, 35), hand_f=(12, 22), hand_b=(-9, 21)))
    F.append(brawler(neck=(0, 35), feet=((-9, 0), (9, 0)), hand_f=(12, 38), hand_b=(-12, 38),
                     elbow_f=(14, 28), elbow_b=(-15, 28)))
    F.append(brawler(neck=(-1, 35), feet=((-9, 0), (9, 0)), hand_f=(14, 36), hand_b=(-14, 36),
                     elbow_f=(16, 26), elbow_b=(-16, 26), shout=True))
    F.append(brawler(feet=((-9, 0), (9, 0)), hand_f=(14, 26), hand_b=(4, 27)))
    # 8: the guard
    F.append(brawler(feet=((-8, 0), (9, 0)), hand_f=(13, 25), hand_b=(5, 26)))
    # 9-10: the dash, low behind the shoulder
    F.append(brawler(hip=(-2, 11), neck=(6, 22), feet=((-10, 0), (10, 0)), knees=((-8, 6), (14, 7)),
                     hand_f=(14, 14), hand_b=(4, 13)))
    F.append(brawler(hip=(-1, 11), neck=(8, 21), feet=((-12, 0), (11, 0)), knees=((-9, 5), (15, 7)),
                     hand_f=(16, 18), hand_b=(6, 12), streaks=True))
    # 11-13: the punch
    F.append(brawler(neck=(-1, 34), feet=((-9, 0), (9, 0)), hand_f=(2, 24), hand_b=(8, 27)))
    F.append(brawler(neck=(2, 34), feet=((-9, 0), (10, 0)), hand_f=(15, 25), hand_b=(0, 23)))
    F.append(brawler(neck=(4, 33), feet=((-10, 0), (11, 0)), hand_f=(20, 24), hand_b=(-4, 22),
                     elbow_f=(12, 27), shout=True))
    # 14: the leap, knees tucked and both fists raised
    F.append(brawler(hip=(0, 18), neck=(1, 35), feet=((-6, 6), (8, 8)), knees=((-2, 12), (12, 14)),
                     hand_f=(10, 40), hand_b=(-8, 39), elbow_f=(12, 32), elbow_b=(-11, 31)))
    # 15: the landing crouch, fist to the floor, dust
    F.append(brawler(hip=(-1, 10), neck=(5, 21), feet=((-10, 0), (10, 0)), knees=((-8, 6), (14, 6)),
                     hand_f=(16, 2), hand_b=(-6, 8), dust=1))
    # 16-17: the shot, charged overhead behind, then thrown
    F.append(brawler(neck=(-1, 34), feet=((-9, 0), (9, 0)), hand_f=(10, 24), hand_b=(-6, 44),
                     elbow_b=(-8, 36)))
    F.append(brawler(neck=(3, 33), feet=((-10, 0), (11, 0)), hand_f=(17, 26), hand_b=(-6, 22),
                     elbow_f=(11, 29), shout=True))
    return F


def brawler_glow():
    """Sprite 59: the charge held over the brawler's raised fist, 2 subimages that pulse."""
    out = []
    for k in range(2):
        c = Canvas(24, 24)
        r = 8.5 + k * 1.5
        c.disc(11.5, 11.5, r + 1.5, (218, 212, 94, 90))
        c.disc(11.5, 11.5, r, "orange")
        c.disc(11.5, 11.5, r - 3, "yellow")
        c.disc(10.5, 10.5, r - 6, "white")
        for j in range(8):
            a = math.radians(45 * j + 22 * k)
            c.set(int(11.5 + math.cos(a) * (r + 2)), int(11.5 - math.sin(a) * (r + 2)), "yellow")
        out.append(c)
    return out


def brawler_aura():
    """Sprite 60: the intro's rising aura round the brawler, same frame and origin as its body;
    4 subimages, the flames climbing and spreading."""
    out = []
    for k in range(4):
        c = Canvas(BRAWLER.w, BRAWLER.h)
        for j in range(9):
            u = -16 + 4 * j
            h = 10 + 6 * k + (7 * j) % 9
            top = BRAWLER.P(u, h)
            c.capsule(*BRAWLER.P(u, 0), *top, 1.4 if j % 2 else 1.0, (208, 70, 72, 120))
            c.disc(*top, 1.2, (218, 212, 94, 170))
        c.ring(*BRAWLER.P(0, 1), 14 + 3 * k, 15 + 3 * k, (210, 125, 44, 110))
        out.append(c)
    return out


def brawler_flash(bolt):
    """Sprites 61 and 178: the intro's flashes high above the brawler, origin where they are
    drawn: 61 a burst of light, 178 the bolt it throws down toward the brawler's head."""
    if not bolt:
        c = Canvas(48, 48)
        for j in range(12):
            a = math.radians(30 * j)
            r = 22 if j % 2 else 15
            c.line(24, 24, 24 + math.cos(a) * r, 24 - math.sin(a) * r, "yellow")
        c.disc(24, 24, 8, "white")
        c.disc(24, 24, 11, (222, 238, 214, 110))
        return [c]
    c = Canvas(32, 120)
    pts = [(16, 0), (10, 22), (20, 40), (11, 62), (21, 84), (14, 104), (16, 118)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.capsule(x0, y0, x1, y1, 2.2, "yellow")
        c.line(x0, y0, x1, y1, "white")
    c.disc(16, 6, 6, (222, 238, 214, 140))
    return [c]


# ---- stage 2: the core machine on the boss room's wall -----------------------------------------
# One machine in rust-red iron with cyan power lines: the core high on the wall, the static part
# (its generator) and the two guns in a column under the belt. Each piece has a mounting plate on
# its right, toward the wall, and shares the pipes' colours, so they read as one engine.

CORE_W, CORE_H, CORE_OX, CORE_OY = 40, 64, 28, 32
PART_W, PART_H, PART_OX, PART_OY = 24, 16, 12, 8
GUN_W, GUN_H, GUN_OX, GUN_OY = 28, 14, 14, 7


def core(port=0, shutter=0.0, eye=0, shield=False):
    """The stage-2 core, origin at its lens: an armoured housing bolted to the wall, shutters over
    the lens. port 0..3: the fan's muzzle opens and glows on the left; shutter 0..1: the shutters
    drawn back (1 open, the red lens bared); eye 0..2: the bared lens pulsing; shield: the cyan
    field over the closed shutters while its parts live."""
    c = Canvas(CORE_W, CORE_H)
    ox, oy = CORE_OX, CORE_OY
    # wall plate and the housing
    c.rect(ox + 6, 0, CORE_W - 1, CORE_H - 1, "iron")
    c.vline(ox + 7, 1, CORE_H - 2, "stone")
    for by in (4, 20, 44, 59):
        c.disc(ox + 9, by, 1.2, "steel")
    c.poly([(ox - 18, oy - 22), (ox + 6, oy - 28), (ox + 6, oy + 28), (ox - 18, oy + 22)], "rust")
    c.hline(ox - 16, ox + 4, oy - 23, "orange")
    c.hline(ox - 16, ox + 4, oy + 22, "plum")
    # power lines running into the wall
    for py in (oy - 16, oy + 16):
        c.hline(ox - 14, ox + 10, py, "cyan")
    # the lens and its shutters
    c.disc(ox - 4, oy, 12, "ink")
    lens = ("red", "orange", "yellow")[eye] if shutter >= 1 else "plum"
    c.disc(ox - 4, oy, 9, lens)
    if shutter >= 1:
        c.disc(ox - 4, oy, 4 + eye, "yellow" if eye < 2 else "white")
        c.disc(ox - 5, oy - 1, 1.5, "white")
    gap = int(round(10 * shutter))
    for s in (-1, 1):
        y0, y1 = (oy - 12, oy - 1 - gap) if s < 0 else (oy + 1 + gap, oy + 12)
        if y1 >= y0:
            c.rect(ox - 15, y0, ox + 7, y1, "steel")
            c.hline(ox - 14, ox + 6, y1 if s < 0 else y0, "white")
    if shield:
        c.ring(ox - 4, oy, 13, 14, (109, 194, 202, 200))
        for k in range(-2, 3):
            c.hline(ox - 13, ox + 5, oy + 4 * k, (109, 194, 202, 110))
    # the fan's muzzle, its three barrels on the left
    if port:
        for k in (-1, 0, 1):
            c.rect(ox - 22, oy + 10 * k - 1, ox - 15, oy + 10 * k + 1, "iron")
            c.disc(ox - 22, oy + 10 * k, 0.5 + 0.6 * port, ("orange", "yellow", "white")[port - 1])
    c.outline("ink")
    return c


def core_frames():
    """0 shut (and shielded), 1-3 the fan's muzzle opening and flaring (the fan leaves on 3), 4 the
    shutters parting, 5-7 open, the lens bared and pulsing: the only frames in which it is hurt."""
    F = [core(shield=True)]
    F += [core(port=p) for p in (1, 2, 3)]
    F.append(core(shutter=0.5))
    F += [core(shutter=1, eye=e) for e in (0, 1, 2)]
    return F


def core_lamps():
    """Sprite 207: the housing's running lamps, a light walking down its edge, 4 subimages."""
    out = []
    for k in range(4):
        c = Canvas(CORE_W, CORE_H)
        for j in range(4):
            y = 12 + 13 * j
            c.disc(CORE_OX + 9, y, 1.6, "yellow" if j == k else "navy")
            c.set(CORE_OX + 9, y, "white" if j == k else "blue")
        out.append(c)
    return out


def generator(glow=0):
    """The static part, origin at its middle: a coil in a cage between two mounting plates,
    glow 0..2 its charge."""
    c = Canvas(PART_W, PART_H)
    ox, oy = PART_OX, PART_OY
    c.rect(ox - 11, oy - 7, ox + 11, oy + 7, "rust")
    c.rect(ox + 7, oy - 8, ox + 11, oy + 7, "iron")
    c.hline(ox - 10, ox + 6, oy - 7, "orange")
    coil = ("blue", "cyan", "white")[glow]
    c.rect(ox - 8, oy - 4, ox + 5, oy + 4, "ink")
    for k in range(-7, 6, 3):
        c.vline(ox + k, oy - 4, oy + 4, coil)
    c.hline(ox - 8, ox + 5, oy, "cyan")
    c.outline("ink")
    return c


def generator_frames():
    return [generator(g) for g in (0, 1, 2)]


def generator_sparks():
    """Sprite 205: sparks jumping across the static part's coil, 4 subimages."""
    out = []
    for k in range(4):
        c = Canvas(PART_W, PART_H)
        x = PART_OX - 7 + 4 * k
        c.line(x, PART_OY - 4, x + 2, PART_OY, "white")
        c.line(x + 2, PART_OY, x, PART_OY + 4, (109, 194, 202, 200))
        out.append(c)
    return out


def gun(fire=False):
    """A gun, origin at its barrel's axis: a breech on a mounting plate, the barrel pointing left;
    fire: the recoil and the flash as the shell leaves 8 px ahead."""
    c = Canvas(GUN_W, GUN_H)
    ox, oy = GUN_OX, GUN_OY
    back = 2 if fire else 0
    c.rect(ox + 8, oy - 6, ox + 13, oy + 6, "iron")
    c.rect(ox - 2 + back, oy - 5, ox + 8, oy + 5, "rust")
    c.hline(ox - 1 + back, ox + 7, oy - 5, "orange")
    c.rect(ox - 9 + back, oy - 2, ox - 2 + back, oy + 2, "steel")
    c.hline(ox - 9 + back, ox - 2 + back, oy - 2, "white")
    c.disc(ox + 3, oy, 1.5, "cyan")
    if fire:
        c.disc(ox - 11, oy, 2.5, "yellow")
        c.disc(ox - 11, oy, 1.2, "white")
    c.outline("ink")
    return c


def gun_frames():
    """0 ready, 1 firing."""
    return [gun(False), gun(True)]
