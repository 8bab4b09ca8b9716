"""Player shots, effects, items and collision masks."""
import math
from sprite_kit import Canvas

# Energy colours of each player's shots (the first player's are warm, the second's cool).
ENERGY_P1 = {"@e_hi": "white", "@e": "yellow", "@e_mid": "orange", "@e_lo": "red", "@stripe": "red",
             "@shell": "red", "@shell_d": "plum"}
ENERGY_P2 = {"@e_hi": "white", "@e": "cyan", "@e_mid": "leaf", "@e_lo": "moss", "@stripe": "leaf",
             "@shell": "leaf", "@shell_d": "moss"}


def noise(x, y, seed):
    """Deterministic hash in [0, 1): the art is the same on every run."""
    n = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65536.0


def blob(c, cx, cy, r, col, seed, rough=0.8):
    """A disc with a ragged edge."""
    for y in range(int(cy - r - 2), int(cy + r + 3)):
        for x in range(int(cx - r - 2), int(cx + r + 3)):
            d = math.hypot(x - cx, y - cy)
            if d <= r + (noise(x, y, seed) - 0.5) * 2 * rough:
                c.set(x, y, col)


# ---- masks and the punch hitbox -------------------------------------------------------

def mask_frame(w, h):
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, (255, 0, 255, 90))
    c.rect(0, 0, w - 1, 0, (255, 0, 255, 200))
    c.rect(0, h - 1, w - 1, h - 1, (255, 0, 255, 200))
    c.rect(0, 0, 0, h - 1, (255, 0, 255, 200))
    c.rect(w - 1, 0, w - 1, h - 1, (255, 0, 255, 200))
    return c


def hitbox_frame(w, h):
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, (255, 64, 32, 110))
    for x in range(w):
        c.set(x, 0, (255, 64, 32, 220))
        c.set(x, h - 1, (255, 64, 32, 220))
    for y in range(h):
        c.set(0, y, (255, 64, 32, 220))
        c.set(w - 1, y, (255, 64, 32, 220))
    return c


# ---- player shots ----------------------------------------------------------------------

def boomerang():
    """Returning throw, 14 x 14, pointing right: 0 the blade, 1 the blade spinning."""
    out = []
    c = Canvas(14, 14)
    # a wide V whose tip leads
    c.capsule(10, 7, 4, 2, 1.3, "@e_mid")
    c.capsule(10, 7, 4, 12, 1.3, "@e_mid")
    c.capsule(10, 7, 5, 3, 0.5, "@e")
    c.capsule(10, 7, 5, 11, 0.5, "@e")
    c.set(10, 7, "@e_hi")
    c.outline("ink")
    out.append(c)
    c = Canvas(14, 14)
    c.ring(6.5, 6.5, 4.2, 5.6, "@e_lo")
    c.capsule(3, 3, 10, 10, 1.2, "@e_mid")
    c.capsule(3, 10, 10, 3, 1.2, "@e_mid")
    c.capsule(4, 4, 9, 9, 0.4, "@e")
    c.set(6, 6, "@e_hi")
    c.set(7, 7, "@e_hi")
    c.outline("ink")
    out.append(c)
    return out


def missile():
    """Missile, 16 x 8, flying right; two frames of exhaust."""
    out = []
    for k in range(2):
        c = Canvas(16, 8)
        c.capsule(6, 3.5, 12, 3.5, 1.6, "white")
        c.rect(5, 2, 11, 2, "white")
        c.rect(5, 5, 11, 5, "steel")
        c.capsule(13, 3.5, 13.5, 3.5, 1.2, "@stripe")
        c.rect(8, 2, 8, 5, "@stripe")
        c.poly([(4, 0.5), (7, 2.5), (4, 2.5)], "navy")
        c.poly([(4, 7), (7, 5), (4, 5)], "navy")
        c.outline("ink")
        flame = [(3, 3, "yellow"), (3, 4, "yellow"), (2, 3, "orange"), (2, 4, "orange"), (1, 3, "red")]
        if k == 1:
            flame += [(1, 4, "orange"), (0, 3, "red"), (2, 2, "red"), (2, 5, "red")]
        for x, y, col in flame:
            c.set(x, y, col)
        out.append(c)
    return out


def explosion(size, frames, seed, smoke=True):
    """A fireball that swells, burns out and leaves smoke; frame count sets its life."""
    out = []
    cx = cy = (size - 1) / 2
    rmax = size / 2 - 2
    for i in range(frames):
        t = i / (frames - 1)
        c = Canvas(size, size)
        if i == 0:
            blob(c, cx, cy, rmax * 0.35, "yellow", seed)
            blob(c, cx, cy, rmax * 0.25, "white", seed + 1)
        else:
            r = rmax * (0.55 + 0.45 * min(1.0, t * 1.8))
            if t < 0.75:
                blob(c, cx, cy, r, "red", seed + i)
                blob(c, cx, cy, r * (0.8 - 0.4 * t), "orange", seed + 2 * i)
                blob(c, cx, cy, r * max(0.0, 0.55 - 0.6 * t), "yellow", seed + 3 * i)
                if t < 0.3:
                    blob(c, cx, cy, r * 0.3, "white", seed + 4 * i)
            if smoke and t >= 0.5:
                # the fire breaks into puffs of smoke that drift outwards
                for k in range(6):
                    a = k * math.pi / 3 + seed
                    d = r * (0.45 + 0.4 * t)
                    pr = max(1.0, rmax * (0.42 - 0.3 * t))
                    col = "stone" if t < 0.85 else "iron"
                    blob(c, cx + math.cos(a) * d, cy + math.sin(a) * d - t * 2, pr, col, seed + k + i)
                if t < 0.75:
                    blob(c, cx, cy, r * 0.35, "orange", seed + 9 * i)
        c.outline("ink")
        out.append(c)
    return out


def shell():
    """Burst shell, 10 x 10; a spark runs round its fuse ring."""
    out = []
    for k in range(4):
        c = Canvas(10, 10)
        c.disc(4.5, 4.5, 3.6, "@shell")
        c.disc(3.5, 3.5, 1.2, "@e_hi")
        c.capsule(5, 6.5, 7, 4.5, 0.6, "@shell_d")
        c.rect(4, 4, 5, 5, "@shell")
        c.outline("ink")
        a = k * math.pi / 2 + math.pi / 4
        c.set(int(round(4.5 + math.cos(a) * 4.4)), int(round(4.5 + math.sin(a) * 4.4)), "@e")
        out.append(c)
    return out


def fragment():
    """Burst fragment, 8 x 8, flying right."""
    out = []
    for k in range(2):
        c = Canvas(8, 8)
        c.capsule(2, 3.5, 5, 3.5, 1.3 if k == 0 else 1.0, "@e_mid")
        c.capsule(3, 3.5, 5.5, 3.5, 0.6, "@e")
        c.set(5, 3, "@e_hi")
        c.set(5, 4, "@e_hi")
        c.outline("ink")
        c.set(0, 3 + k, "@e_lo")
        out.append(c)
    return out


def crescent(w, h, cx, rx, ry, shift, bands):
    """Punch wave: a crescent bulging forward (to the right), thickest in the middle.
    bands: colours from the leading edge backwards."""
    c = Canvas(w, h)
    cy = (h - 1) / 2
    for y in range(h):
        for x in range(w):
            outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            inner = ((x - cx + shift) / rx) ** 2 + ((y - cy) / (ry * 1.02)) ** 2
            if outer <= 1.0 and inner > 1.0:
                # 1 at the leading (outer) edge, 0 at the trailing (inner) one
                t = (inner - 1.0) / ((inner - 1.0) + (1.0 - outer) + 1e-9)
                c.set(x, y, bands[min(len(bands) - 1, int((1.0 - t) * len(bands)))])
    c.outline("ink")
    return [c]


def wave1():
    return crescent(12, 16, 0.5, 8.5, 7.0, 4.5, ["@e_hi", "@e", "@e_mid"])


def wave2():
    return crescent(16, 24, 0.5, 12.5, 10.5, 6.0, ["@e_hi", "@e", "@e_mid", "@e_lo"])


# ---- effects -----------------------------------------------------------------------------

def hero_death():
    """The hero's death, 48 x 48 (origin at the feet): a flash, then rings of light
    bursting out; the helmet is thrown backwards (the effect faces like the hero)."""
    out = []
    n = 10
    cx, cy = 23.5, 24
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(48, 48)
        if i < 2:
            blob(c, cx, cy, 6 + 4 * i, "white", 7 + i, rough=0.6)
            blob(c, cx, cy, 3 + 3 * i, "cyan", 3 + i, rough=0.4)
        else:
            for ring, speed in ((0, 1.0), (1, 0.6)):
                d = 4 + speed * 18 * t
                count = 8
                for k in range(count):
                    a = (k + 0.5 * ring) * 2 * math.pi / count
                    x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
                    r = 2.6 * (1 - t) + 0.8
                    c.disc(x, y, r, "cyan" if ring == 0 else "white")
                    c.disc(x, y, max(0.3, r - 1.3), "white")
            # the helmet, spinning away behind the hero and falling
            hx, hy = cx - 3 - 14 * t, cy - 6 - 10 * t + 18 * t * t
            if t < 0.95:
                c.disc(hx, hy, 2.6, "white")
                c.set(int(hx) + (1 if i % 2 else -1), int(hy), "cyan")
        c.outline("ink")
        out.append(c)
    return out


def puff_death():
    """A regular enemy's death, 32 x 32: a pop of fire and smoke with flying bits."""
    out = explosion(32, 6, 21)
    for i, c in enumerate(out):
        t = i / 5
        for k in range(5):
            a = k * 2 * math.pi / 5 + 0.4
            d = 5 + 10 * t
            x, y = 15.5 + math.cos(a) * d, 15.5 + math.sin(a) * d + 4 * t * t
            if i > 0 and c.get(int(x), int(y)) is None:
                c.set(int(x), int(y), "peach")
    return out


def star_flash():
    """Flash that steps through 4 frames (0 small, 1 full, 2 half, 3 sparkle)."""
    out = []
    for k, (arm, core) in enumerate([(3, 1.2), (7, 2.6), (5, 1.8), (2, 0)]):
        c = Canvas(16, 16)
        cx = cy = 7.5
        if k == 3:
            for (x, y) in [(4, 4), (11, 5), (5, 11), (10, 10), (8, 2), (2, 8)]:
                c.set(x, y, "white")
            out.append(c)
            continue
        c.capsule(cx - arm, cy, cx + arm, cy, 0.6, "yellow")
        c.capsule(cx, cy - arm, cx, cy + arm, 0.6, "yellow")
        c.capsule(cx - arm * 0.5, cy - arm * 0.5, cx + arm * 0.5, cy + arm * 0.5, 0.5, "white")
        c.capsule(cx - arm * 0.5, cy + arm * 0.5, cx + arm * 0.5, cy - arm * 0.5, 0.5, "white")
        c.disc(cx, cy, core, "white")
        out.append(c)
    return out


def blast():
    """Boss blast, 32 x 24, facing right: a burst of fire (0-2), then smoke drifting back (3-5;
    the game draws those 8 px further back)."""
    out = []
    for i in range(6):
        c = Canvas(32, 24)
        if i < 3:
            r = 4 + 3 * i
            blob(c, 12 + 2 * i, 11.5, r, "orange", 40 + i)
            blob(c, 13 + 2 * i, 11.5, r * 0.65, "yellow", 50 + i)
            blob(c, 14 + 2 * i, 11.5, r * 0.3, "white", 60 + i)
        else:
            t = (i - 3) / 2
            for k, (dx, dy) in enumerate([(0, 0), (6, -3), (5, 4), (11, 1)]):
                blob(c, 12 + dx - 2 * t, 11.5 + dy - 2 * t, 4.5 - 1.5 * t, "stone" if i < 5 else "iron", 70 + k + i)
            if i == 3:
                blob(c, 18, 11.5, 3, "orange", 80)
        c.outline("ink")
        out.append(c)
    return out


def splash(w, h, main, light, seed):
    """A liquid splash, origin at the bottom middle: drops thrown up and falling back."""
    out = []
    cx = (w - 1) / 2
    for i in range(5):
        t = (i + 1) / 5
        c = Canvas(w, h)
        # the crown
        height = (h - 4) * math.sin(min(1.0, t * 1.6) * math.pi / 2) * (1.2 - t)
        if i < 3:
            c.capsule(cx - 2, h - 2, cx - 3 - t, h - 2 - height, 0.9, main)
            c.capsule(cx + 2, h - 2, cx + 3 + t, h - 2 - height, 0.9, main)
            c.capsule(cx, h - 2, cx, h - 2 - height * 1.2, 0.8, light)
        c.capsule(cx - 3 - 2 * t, h - 1.5, cx + 3 + 2 * t, h - 1.5, 0.9, main)
        # drops on their arcs
        for k, vx in enumerate((-5.0, -2.5, 2.5, 5.0)):
            x = cx + vx * t * 1.3
            y = h - 3 - (h - 4) * (2.4 * t - 2.2 * t * t) * (1.0 if k in (1, 2) else 0.75)
            if i > 0:
                c.disc(x, y, 1.0, light if k % 2 else main)
        c.outline("ink")
        out.append(c)
    return out


def muzzle_charge():
    """Muzzle flash of the final boss's shot, 24 x 24: charges up, flares, is gone."""
    out = []
    for i, (r, arms) in enumerate([(1.5, 0), (3, 3), (4.5, 6), (6, 9), (4, 11), (2, 6)]):
        c = Canvas(24, 24)
        cx = cy = 11.5
        if arms:
            for k in range(4):
                a = k * math.pi / 2 + (math.pi / 4 if i % 2 else 0)
                c.capsule(cx, cy, cx + math.cos(a) * arms, cy + math.sin(a) * arms, 0.7, "cyan")
        c.disc(cx, cy, r, "cyan")
        c.disc(cx, cy, r * 0.6, "white")
        if i < 5:
            c.outline("navy")
        out.append(c)
    return out


def bolt_burst():
    """Burst of a bolt striking the ground, 24 x 24, origin at the bottom middle."""
    out = []
    cx = 11.5
    for i in range(6):
        t = i / 5
        c = Canvas(24, 24)
        if i < 4:
            # forked sparks jumping up from the point of impact
            for k, a in enumerate((-60, -30, 0, 30, 60)):
                ang = math.radians(a - 90)
                length = (5 + 9 * t) * (1.0 if k % 2 == 0 else 0.7)
                x1, y1 = cx + math.cos(ang) * length, 22 + math.sin(ang) * length
                mx, my = (cx + x1) / 2 + (1.5 if (k + i) % 2 else -1.5), (22 + y1) / 2
                c.line(cx, 22, mx, my, "yellow")
                c.line(mx, my, x1, y1, "white" if i < 2 else "yellow")
        r = 5 - 3 * t
        blob(c, cx, 21, r, "white" if i < 2 else "yellow", 90 + i, rough=0.5)
        c.capsule(cx - 6 - 3 * t, 22.5, cx + 6 + 3 * t, 22.5, 0.6, "cyan" if i < 4 else "blue")
        c.outline("navy")
        for y in range(23, 24):
            for x in range(24):
                if c.px[y][x] == "navy":
                    c.px[y][x] = None
        out.append(c)
    return out


# ---- items (9 x 8, origin at the bottom middle) ----------------------------------------------

def item(rows, key):
    """Items are drawn 7 x 6 inside a dark outline, 9 x 8 in all."""
    c = Canvas(9, 8)
    c.stamp(rows, 1, 1, key)
    c.outline("ink")
    return [c]


def item_hp():
    return item([
        ".RR.RR.",
        "RWRRRRR",
        "RWRRRrR",
        ".RRRrR.",
        "..RrR..",
        "...R...",
    ], {"R": "red", "W": "white", "r": "plum"})


def item_ammo():
    return item([
        ".W.W.W.",
        ".Y.Y.Y.",
        "sssssss",
        "sOOOOOs",
        "sOiOiOs",
        "sssssss",
    ], {"Y": "orange", "W": "yellow", "s": "stone", "O": "orange", "i": "rust"})


def item_b():
    return item([
        "...W...",
        "..YWY..",
        ".YYWYY.",
        "YYYYYYO",
        ".YYYYO.",
        "..YOO..",
    ], {"Y": "yellow", "W": "white", "O": "orange"})
