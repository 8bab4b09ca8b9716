"""Stage tilesets, stage backgrounds and the platform looks (conveyors, water, pipes, lamps).

Every stage tileset has the same 16 frames, so a room can change stage by changing its tileset:
0 ground top, 1 ground fill, 2 wall, 3 ledge (one-way; its top row is the surface), 4 ground top
left end, 5 ground top right end, 6 fill left side, 7 fill right side, 8 wall top, 9 back wall
(scenery behind the actors), 10 ledge left end, 11 ledge right end, 12-14 decorations, 15 ceiling
(fill with its lower edge)."""
import math
from sprite_kit import Canvas
from art_fx import noise

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, t):
    """True where a pixel takes the second colour of a blend at t (0..1), ordered 4 x 4."""
    return (BAYER[y % 4][x % 4] + 0.5) / 16 < t


# ---- stage themes ---------------------------------------------------------------------------------

THEMES = {
    # 1: ruins in a forest at dusk
    1: dict(top=["yellow", "leaf", "leaf", "moss"], fill="rust", fill_d="plum", fill_hi="orange", stones="stone",
            brick="stone", brick_hi="steel", mortar="iron", moss="moss", ledge=["peach", "orange", "rust"],
            back="navy", back_d="ink", back_hi="iron", edge="ink", seed=1),
    # 2: the factory
    2: dict(top=["white", "steel", "steel", "iron"], fill="iron", fill_d="ink", fill_hi="stone", stones="steel",
            brick="rust", brick_hi="orange", mortar="plum", moss=None, ledge=["steel", "iron", "ink"],
            back="ink", back_d="ink", back_hi="navy", edge="ink", seed=2, rivets=True),
    # 3: the castle
    3: dict(top=["steel", "stone", "stone", "iron"], fill="iron", fill_d="navy", fill_hi="stone", stones="steel",
            brick="stone", brick_hi="steel", mortar="iron", moss=None, ledge=["white", "steel", "stone"],
            back="navy", back_d="ink", back_hi="iron", edge="ink", seed=3),
    # 4: ice caverns
    4: dict(top=["white", "white", "cyan", "blue"], fill="blue", fill_d="navy", fill_hi="cyan", stones="cyan",
            brick="cyan", brick_hi="white", mortar="blue", moss=None, ledge=["white", "cyan", "blue"],
            back="navy", back_d="ink", back_hi="blue", edge="ink", seed=4),
    # 5: the dark fortress
    5: dict(top=["red", "plum", "plum", "ink"], fill="plum", fill_d="ink", fill_hi="red", stones="iron",
            brick="iron", brick_hi="stone", mortar="red", moss=None, ledge=["stone", "iron", "plum"],
            back="ink", back_d="ink", back_hi="plum", edge="ink", seed=5),
}


def fill(T, c=None):
    c = c or Canvas(16, 16)
    c.rect(0, 0, 15, 15, T["fill"])
    s = T["seed"] * 17
    for y in range(16):
        for x in range(16):
            n = noise(x, y, s)
            if n > 0.9:
                c.set(x, y, T["fill_d"])
            elif n < 0.04:
                c.set(x, y, T["fill_hi"])
    if T.get("rivets"):
        # riveted plates: seams on a 16-px grid, rivets at the corners
        c.hline(0, 15, 15, T["fill_d"])
        c.vline(15, 0, 15, T["fill_d"])
        c.hline(0, 14, 0, T["fill_hi"])
        for (x, y) in ((2, 2), (13, 2), (2, 13), (13, 13)):
            c.set(x, y, T["stones"])
            c.set(x + 1, y + 1, T["fill_d"])
    else:
        for (x, y) in [(3, 6), (11, 11), (7, 13), (13, 4)]:
            xx = (x + T["seed"] * 3) % 14
            c.rect(xx, y, xx + 1, y, T["stones"])
            c.set(xx, y + 1, T["fill_d"])
            c.set(xx + 1, y + 1, T["fill_d"])
    return c


def top(T, left=False, right=False):
    c = fill(T)
    rows = T["top"]
    s = T["seed"] * 31
    for x in range(16):
        depth = len(rows) - 1 + (1 if noise(x, 0, s) > 0.55 else 0) + (1 if x % 5 == 2 else 0)
        for y in range(depth + 1):
            c.set(x, y, rows[min(len(rows) - 1, y)])
        c.set(x, depth, rows[-1])
        c.set(x, depth + 1, T["fill_d"])
    c.hline(0, 15, 0, rows[0])
    if left:
        side(T, c, 0)
    if right:
        side(T, c, 15)
    return c


def side(T, c, x):
    inner = 1 if x == 0 else 14
    for y in range(16):
        if c.get(x, y) in T["top"][:2] and y < 3:
            continue
        c.set(x, y, T["edge"])
        if c.get(inner, y) not in T["top"]:
            c.set(inner, y, T["fill_d"])


def brick(T, c=None, cap=False):
    c = c or Canvas(16, 16)
    c.rect(0, 0, 15, 15, T["brick"])
    for row, off in ((0, 0), (8, 4)):
        c.hline(0, 15, row + 7, T["mortar"])
        for x in (off, off + 8):
            c.vline((x - 1) % 16, row, row + 6, T["mortar"])
            c.vline(x % 16, row, row + 6, T["brick_hi"])
        c.hline(0, 15, row, T["brick_hi"])
    s = T["seed"] * 41
    for y in range(16):
        for x in range(16):
            if c.get(x, y) == T["brick"] and noise(x, y, s) > 0.93:
                c.set(x, y, T["mortar"])
    if T["moss"]:
        for x in range(16):
            if noise(x, 0, s + 1) > 0.5:
                c.vline(x, 0, 1 + int(noise(x, 1, s + 2) * 3), T["moss"])
    if cap:
        c.rect(0, 0, 15, 3, T["brick_hi"])
        c.hline(0, 15, 0, T["ledge"][0])
        c.hline(0, 15, 3, T["mortar"])
        c.hline(0, 15, 4, T["edge"])
    return c


def ledge(T, left=False, right=False):
    c = Canvas(16, 16)
    a, b, d = T["ledge"]
    c.hline(0, 15, 0, a)
    c.rect(0, 1, 15, 3, b)
    c.hline(0, 15, 2, d if T["seed"] != 2 else b)
    c.hline(0, 15, 4, d)
    c.hline(0, 15, 5, T["edge"])
    if T["seed"] == 2:                 # a grating: holes along the bar
        for x in range(1, 16, 3):
            c.set(x, 2, T["edge"])
    if T["seed"] == 4:                 # icicles under the ice ledge
        for x in (2, 7, 12):
            c.vline(x, 6, 7 + (x % 3), "cyan")
            c.vline(x + 1, 6, 6 + (x % 2), "white")
    if left:
        c.rect(0, 0, 1, 5, T["edge"])
        c.set(2, 0, a)
        c.vline(2, 1, 4, d)
    if right:
        c.rect(14, 0, 15, 5, T["edge"])
        c.vline(13, 1, 4, d)
    return c


def back(T):
    """Scenery behind the actors: dark, low contrast."""
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, T["back"])
    for row, off in ((0, 0), (8, 8)):
        c.hline(0, 15, row + 7, T["back_d"])
        c.vline((off + 7) % 16, row, row + 6, T["back_d"])
    for y in range(16):
        for x in range(16):
            if c.get(x, y) == T["back"] and noise(x, y, T["seed"] * 53) > 0.88:
                c.set(x, y, T["back_hi"])
    return c


def ceiling(T):
    c = fill(T)
    for x in range(16):
        d = 13 + (1 if noise(x, 3, T["seed"] * 61) > 0.5 else 0)
        c.vline(x, d, 15, T["fill_d"])
        c.set(x, d - 1, T["fill_hi"] if x % 4 == 1 else T["fill"])
    c.hline(0, 15, 15, T["edge"])
    return c


# decorations (drawn over nothing: the tile layer shows the background behind)

def deco(stage, k):
    c = Canvas(16, 16)
    if stage == 1:
        if k == 0:      # tall grass
            for i, x in enumerate((2, 5, 7, 10, 13)):
                h = 5 + (i * 3) % 5
                c.line(x, 15, x + (1 if i % 2 else -1), 15 - h, "leaf" if i % 2 else "moss")
        elif k == 1:    # red flowers
            for x, h in ((4, 6), (9, 9), (12, 5)):
                c.vline(x, 15 - h, 15, "moss")
                c.disc(x, 15 - h, 1.2, "red")
                c.set(x, 15 - h, "yellow")
        else:           # a broken column stump
            c.rect(4, 6, 11, 15, "stone")
            c.rect(4, 6, 5, 15, "steel")
            c.poly([(4, 6), (7, 3), (9, 5), (11, 4), (11, 6)], "stone")
            c.vline(10, 7, 15, "iron")
            c.set(6, 9, "moss")
            c.set(7, 10, "moss")
    elif stage == 2:
        if k == 0:      # hazard stripes
            for y in range(8, 16):
                for x in range(16):
                    c.set(x, y, "yellow" if ((x + y) // 3) % 2 else "ink")
        elif k == 1:    # a vent grille
            c.rect(2, 4, 13, 13, "iron")
            for y in range(6, 12, 2):
                c.hline(3, 12, y, "ink")
            c.rect(2, 4, 13, 4, "steel")
        else:           # a warning lamp
            c.rect(6, 10, 9, 15, "iron")
            c.disc(7.5, 7, 3, "red")
            c.set(6, 6, "peach")
    elif stage == 3:
        if k == 0:      # a banner
            c.hline(2, 13, 0, "rust")
            c.rect(3, 1, 12, 12, "red")
            c.poly([(3, 12), (7.5, 15), (12, 12)], "red")
            c.rect(6, 4, 9, 8, "yellow")
            c.vline(3, 1, 12, "plum")
        elif k == 1:    # a torch
            c.rect(7, 8, 8, 15, "rust")
            c.rect(5, 7, 10, 8, "iron")
            c.poly([(5, 7), (7.5, 1), (10, 7)], "orange")
            c.poly([(6.5, 7), (7.5, 3), (8.5, 7)], "yellow")
        else:           # a hanging chain
            for y in range(0, 16, 3):
                c.rect(7, y, 8, y + 1, "steel" if (y // 3) % 2 else "stone")
    elif stage == 4:
        if k == 0:      # crystal cluster
            for x0, h in ((4, 9), (8, 13), (11, 7)):
                c.poly([(x0 - 2, 15.5), (x0, 15.5 - h), (x0 + 2, 15.5)], "cyan")
                c.line(x0, 15 - h + 1, x0, 15, "white")
        elif k == 1:    # icicles hanging from the top
            for x0, h in ((3, 7), (7, 11), (12, 6)):
                c.poly([(x0 - 1.5, -0.5), (x0, h), (x0 + 1.5, -0.5)], "cyan")
                c.vline(x0, 0, h // 2, "white")
        else:           # frost on the ground
            for i in range(8):
                x = int(noise(i, 0, 400) * 15)
                c.set(x, 15 - int(noise(i, 1, 400) * 3), "white")
    else:
        if k == 0:      # iron spikes (scenery)
            for x0 in (3, 8, 13):
                c.poly([(x0 - 2, 15.5), (x0, 5), (x0 + 2, 15.5)], "iron")
                c.line(x0, 6, x0 - 1, 15, "stone")
        elif k == 1:    # a glowing rune
            c.rect(3, 3, 12, 12, "ink")
            for (x0, y0, x1, y1) in ((5, 5, 10, 10), (10, 5, 5, 10), (7, 4, 7, 11)):
                c.line(x0, y0, x1, y1, "red")
        else:           # a red crystal
            c.poly([(5, 15.5), (8, 4), (11, 15.5)], "red")
            c.line(8, 5, 7, 14, "peach")
    c.outline("ink")
    return c


def tileset(stage):
    T = THEMES[stage]
    return [top(T), fill(T), brick(T), ledge(T), top(T, left=True), top(T, right=True),
            side_fill(T, True), side_fill(T, False), brick(T, cap=True), back(T), ledge(T, left=True),
            ledge(T, right=True), deco(stage, 0), deco(stage, 1), deco(stage, 2), ceiling(T)]


def side_fill(T, left):
    c = fill(T)
    side(T, c, 0 if left else 15)
    return c


# ---- backgrounds: 400 x 240, dark and muted, seamless left to right --------------------------------

BG_W, BG_H = 400, 240


def ridge(x, base, amp, waves, seed):
    """A skyline height at x, periodic over the background's width."""
    h = base
    for i, (cycles, a) in enumerate(waves):
        h += amp * a * math.sin(2 * math.pi * cycles * x / BG_W + seed * (i + 1))
    return h


def sky(c, top, bottom, y0, y1, third=None):
    for y in range(BG_H):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        for x in range(BG_W):
            if third and t > 0.5:
                c.px[y][x] = third if dither(x, y, (t - 0.5) * 2) else bottom
            else:
                tt = t * 2 if third else t
                c.px[y][x] = bottom if dither(x, y, tt) else top


def layer(c, col, heights, dither_edge=None):
    for x in range(BG_W):
        h = int(heights(x))
        for y in range(max(0, h), BG_H):
            c.px[y][x] = col
        if dither_edge and 0 < h < BG_H:
            for y in range(max(0, h - 2), h):
                if dither(x, y, 0.5):
                    c.px[y][x] = col


def stars(c, n, col, ymax, seed):
    for i in range(n):
        x = int(noise(i, 0, seed) * BG_W)
        y = int(noise(i, 1, seed) * ymax)
        c.px[y][x] = col


def moon(c, cx, cy, r, col, shade):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            if 0 <= x < BG_W and 0 <= y < BG_H and math.hypot(x - cx, y - cy) <= r:
                c.px[y][x] = shade if math.hypot(x - cx + r * 0.35, y - cy + r * 0.2) > r * 0.9 else col


def bg_stage1():
    """Dusk over a forest: plum sky, a dim moon, far hills, ruined arches, the tree line."""
    c = Canvas(BG_W, BG_H)
    sky(c, "navy", "plum", 0, 170)
    stars(c, 40, "iron", 90, 501)
    moon(c, 300, 50, 14, "stone", "iron")
    hills = lambda x: ridge(x, 150, 14, [(2, 1.0), (5, 0.4), (9, 0.2)], 1.0)
    for x in range(BG_W):
        for y in range(max(0, int(hills(x))), BG_H):
            c.px[y][x] = "iron" if dither(x, y, 0.5) else "navy"
    # ruined arches on the far hills
    for ax in (40, 160, 230):
        for x in range(ax, ax + 36):
            for y in range(118, 170):
                lx = x - ax
                inner = abs(lx - 18) < 10 and y > 126 + (abs(lx - 18) ** 2) / 12
                if not inner and (lx < 6 or lx > 29 or y < 132):
                    if not (y < 122 and (lx * 7 + ax) % 11 < 3):
                        c.px[y][x] = "plum"
    layer(c, "plum", lambda x: ridge(x, 186, 8, [(3, 1.0), (7, 0.5)], 2.0), True)
    # tree line: round crowns along a wavy base
    for i in range(40):
        tx = i * 10 + int(noise(i, 0, 502) * 6)
        r = 8 + noise(i, 1, 502) * 7
        ty = 214 - noise(i, 2, 502) * 12
        for y in range(int(ty - r), BG_H):
            for x in range(int(tx - r), int(tx + r) + 1):
                if (y >= ty or math.hypot(x - tx, y - ty) <= r):
                    c.px[y][x % BG_W] = "ink"
    return [c]


def bg_stage2():
    """The factory: smog, far halls with lit windows, chimneys, girders close by."""
    c = Canvas(BG_W, BG_H)
    sky(c, "ink", "plum", 20, 200)
    # far halls
    for i in range(12):
        x0 = i * 34 + int(noise(i, 0, 510) * 8)
        w = 24 + int(noise(i, 1, 510) * 10)
        h = 150 - int(noise(i, 2, 510) * 50)
        for y in range(h, BG_H):
            for x in range(x0, x0 + w):
                c.px[y][x % BG_W] = "navy"
        for wy in range(h + 6, 200, 9):
            for wx in range(x0 + 3, x0 + w - 3, 6):
                if noise(wx, wy, 511) > 0.55:
                    c.px[wy][wx % BG_W] = "rust"
                    c.px[wy][(wx + 1) % BG_W] = "rust"
    # chimneys with smoke
    for cx in (70, 250, 330):
        for y in range(70, 200):
            for x in range(cx - 5, cx + 5):
                c.px[y][x] = "iron" if x > cx - 4 else "navy"
        for k in range(7):
            sx, sy, r = cx + k * 6 + (k % 2) * 3, 64 - k * 8, 5 + k * 1.4
            for y in range(int(sy - r), int(sy + r)):
                for x in range(int(sx - r), int(sx + r)):
                    if 0 <= y < BG_H and math.hypot(x - sx, y - sy) < r and dither(x, y, 0.45 - k * 0.05):
                        c.px[y][x % BG_W] = "iron"
    # girders in front
    for y in range(204, 212):
        for x in range(BG_W):
            c.px[y][x] = "ink"
    for x0 in range(0, BG_W, 40):
        for k in range(40):
            for y in (204 - k, 204 - (40 - k)):
                if 164 <= y < 204:
                    c.px[y][(x0 + k) % BG_W] = "ink"
    for y in range(212, BG_H):
        for x in range(BG_W):
            c.px[y][x] = "ink"
    return [c]


def bg_stage3():
    """Night over the castle: stars, a large moon, towers, battlements."""
    c = Canvas(BG_W, BG_H)
    sky(c, "ink", "navy", 0, 150)
    stars(c, 70, "stone", 140, 520)
    stars(c, 20, "steel", 120, 521)
    moon(c, 110, 64, 26, "stone", "iron")
    # far towers
    for i, (tx, w, h) in enumerate(((30, 22, 90), (95, 16, 120), (180, 26, 70), (260, 18, 105), (340, 24, 80))):
        for y in range(h, BG_H):
            for x in range(tx, tx + w):
                c.px[y][x % BG_W] = "iron" if x < tx + 3 else "navy"
        for x in range(tx - 3, tx + w + 3):           # pointed roof
            roof = h - (w / 2 + 3 - abs(x - tx - w / 2)) * 1.6
            for y in range(int(roof), h):
                if 0 <= y < BG_H:
                    c.px[y][x % BG_W] = "navy"
        for wy in range(h + 12, 190, 22):
            c.px[wy][(tx + w // 2) % BG_W] = "rust"
            c.px[wy + 1][(tx + w // 2) % BG_W] = "rust"
    # battlements along the front
    for x in range(BG_W):
        top_y = 180 if (x // 12) % 2 else 172
        for y in range(top_y, BG_H):
            c.px[y][x] = "ink"
    return [c]


def bg_stage4():
    """Ice caverns: a dark blue hall, ice columns hanging and rising, a few crystal glints."""
    c = Canvas(BG_W, BG_H)
    for y in range(BG_H):
        t = 1 - abs(y - 110) / 110
        for x in range(BG_W):
            c.px[y][x] = "navy" if dither(x, y, min(1.0, t * 1.6)) else "ink"
    # far columns: lighter, thin
    for i in range(10):
        x0 = i * 40 + int(noise(i, 0, 540) * 20)
        w = 5 + noise(i, 1, 540) * 4
        for y in range(BG_H):
            wob = math.sin(y * 0.05 + i) * 1.5
            for x in range(int(x0 - w + wob), int(x0 + w + wob) + 1):
                if dither(x, y, 0.75 if x < x0 + wob - w * 0.4 else 0.4):
                    c.px[y][x % BG_W] = "navy"
    # near stalactites and stalagmites
    for i in range(14):
        x0 = i * 29 + int(noise(i, 2, 541) * 12)
        for hang in (True, False):
            h = (30 + noise(i, 3 + hang, 541) * 60) * (1.0 if hang else 0.7)
            w = 6 + noise(i, 5 + hang, 541) * 8
            for k in range(int(h)):
                half = w * (1 - k / h)
                y = k if hang else BG_H - 1 - k
                for x in range(int(x0 - half), int(x0 + half) + 1):
                    c.px[y][x % BG_W] = "ink"
    for i in range(40):
        x, y = int(noise(i, 7, 542) * BG_W), int(20 + noise(i, 8, 542) * 200)
        if c.px[y][x] != "ink":
            c.px[y][x] = "cyan" if i % 5 == 0 else "blue"
    return [c]


def bg_stage5():
    """The dark fortress: a red glow low in a black sky, far spires with burning windows."""
    c = Canvas(BG_W, BG_H)
    sky(c, "ink", "plum", 40, 200)
    for y in range(170, 215):
        for x in range(BG_W):
            if dither(x, y, (y - 170) / 90) and dither(x + 2, y + 1, 0.5):
                c.px[y][x] = "red"
    stars(c, 25, "plum", 80, 550)
    # an eclipsed sun: a dark disc in a ring of red
    for y in range(20, 110):
        for x in range(230, 330):
            d = math.hypot(x - 280, y - 62)
            if d <= 30:
                c.px[y][x] = "ink"
            elif d <= 33 and dither(x, y, (33 - d) / 3):
                c.px[y][x] = "red" if d < 31.5 else "plum"
            elif d <= 40 and dither(x, y, (40 - d) / 14):
                c.px[y][x] = "plum"
    for i, (sx, w, h) in enumerate(((20, 14, 120), (72, 10, 150), (120, 22, 135), (196, 12, 110), (250, 18, 140),
                                    (318, 9, 100), (352, 16, 128))):
        for y in range(h, BG_H):
            for x in range(sx, sx + w):
                c.px[y][x % BG_W] = "ink"
        for x in range(sx, sx + w):
            spire = h - (w / 2 - abs(x - sx - w / 2 + 0.5)) * 2.5
            for y in range(int(spire), h):
                c.px[y][x % BG_W] = "ink"
        for x in range(sx - 3, sx + w + 3):         # a jutting gallery part way up
            for y in range(h + 24, h + 28):
                c.px[y][x % BG_W] = "ink"
            if (x - sx) % 3 == 0:
                c.px[h + 23][x % BG_W] = "ink"
        for wy in range(h + 10, 205, 16):
            c.px[wy][(sx + w // 2) % BG_W] = "red"
    # a broken wall in front
    layer(c, "ink", lambda x: ridge(x, 206, 5, [(5, 1.0), (13, 0.5)], 6.0))
    return [c]


# Specks on an 8-px lattice, each nudged a little: no 16 x 16 patch of a picture is ever one flat
# colour, and the lattice repeats with the picture (8 divides its width and height).
SPECK = {"ink": "plum", "plum": "ink", "navy": "ink", "iron": "ink", "rust": "plum", "stone": "iron",
         "blue": "navy", "steel": "stone", "cyan": "blue", "red": "plum", "white": "cyan", "yellow": "orange",
         "orange": "rust", "moss": "ink", "leaf": "moss", "peach": "stone"}


def grain(c, seed):
    for ly in range(0, c.h, 8):
        for lx in range(0, c.w, 8):
            x, y = lx + int(noise(lx, ly, seed) * 4), ly + int(noise(ly, lx, seed + 1) * 4)
            here = c.px[y][x]
            if isinstance(here, str):
                c.px[y][x] = SPECK[here]
    return c


def grained(design, seed):
    return lambda: [grain(f, seed) for f in design()]


def sky_tile(base, wisp, seed, specks=(), bands=()):
    """A patch of a stage's sky, 400 x 240, seamless both ways, of the colour at the top of its
    background: wisps of a second colour in bands (cycles across, centre height, depth), and
    bright specks (colour, count)."""
    c = Canvas(BG_W, BG_H)
    for y in range(BG_H):
        for x in range(BG_W):
            t = 0.0
            for cycles, cy, depth in bands:
                wave = cy + 10 * math.sin(2 * math.pi * cycles * x / BG_W + seed) \
                    + 5 * math.sin(2 * math.pi * (cycles * 3 + 1) * x / BG_W + seed * 2)
                d = min(abs(y - wave), BG_H - abs(y - wave))
                t = max(t, depth * max(0.0, 1 - d / 14))
            c.px[y][x] = wisp if dither(x, y, t) else base
    for i, (col, n) in enumerate(specks):
        stars(c, n, col, BG_H, seed * 10 + i)
    return [grain(c, seed)]


# The skies over the backgrounds: the whole height of a tall room, behind its picture.
SKIES = {
    1: lambda: sky_tile("navy", "plum", 601, (("iron", 60), ("stone", 20)), ((2, 40, 0.45), (3, 150, 0.35))),
    2: lambda: sky_tile("ink", "plum", 602, (("iron", 50),), ((2, 60, 0.5), (1, 170, 0.4))),
    3: lambda: sky_tile("ink", "navy", 603, (("stone", 90), ("steel", 25)), ((1, 90, 0.3),)),
    4: lambda: sky_tile("ink", "navy", 604, (("blue", 50), ("cyan", 12)), ((2, 50, 0.55), (3, 170, 0.45))),
    5: lambda: sky_tile("ink", "plum", 605, (("red", 30), ("plum", 40)), ((2, 80, 0.4), (1, 190, 0.35))),
}

BACKGROUNDS = {stage: grained(design, 610 + stage)
               for stage, design in {1: bg_stage1, 2: bg_stage2, 3: bg_stage3, 4: bg_stage4, 5: bg_stage5}.items()}


# ---- conveyor belts (tiles 16 x 12, 8 frames; forward frames move the top surface left at half a
#      pixel a step, since the belt runs a frame a step and its treads repeat every 4 px) --------------

def belt(part, k, look):
    c = Canvas(16, 12)
    shift = (k // 2) % 4               # surface moves 1 px left every 2 frames
    body, tread, tread_hi, hub = look
    c.rect(0, 0, 15, 10, body)
    for x in range(16):
        if (x + shift) % 4 == 0:
            c.set(x, 0, tread_hi)
            c.set(x, 1, tread)
        else:
            c.set(x, 0, tread)
        if (x - shift) % 4 == 0:       # the underside runs the other way
            c.set(x, 10, tread)
    c.hline(0, 15, 2, "ink")
    c.hline(0, 15, 9, "ink")
    c.hline(0, 15, 11, "ink")
    if part in ("left", "right"):
        cx = 5.5 if part == "left" else 9.5
        c.disc(cx, 5.5, 4.6, hub)
        c.disc(cx, 5.5, 2.2, "iron")
        a = -k * math.pi / 4
        c.line(cx, 5.5, cx + math.cos(a) * 3.5, 5.5 + math.sin(a) * 3.5, "steel")
        edge = 0 if part == "left" else 15
        c.vline(edge, 1, 10, "ink")
    else:
        for x in ((3, 11) if part == "mid1" else (7,)):
            c.rect(x, 4, x + 1, 7, "iron")
            c.set(x, 4, "steel")
    return c


BELT_LOOKS = {
    "plat00": ("iron", "stone", "steel", "stone"),          # the common belt: grey rubber, steel rollers
    "plat01": ("rust", "ink", "yellow", "orange"),          # the boss room's belt: yellow treads
}


def belt_frames(look, part):
    return [belt(part, k, BELT_LOOKS[look]) for k in range(8)]


def belt15():
    """o_plat15's own look, stretched by the game: rows that stay even under stretching, with a
    lamp strip that pulses (4 frames)."""
    out = []
    for k in range(4):
        c = Canvas(16, 12)
        c.rect(0, 0, 15, 10, "iron")
        c.hline(0, 15, 0, "steel")
        c.hline(0, 15, 2, "ink")
        c.hline(0, 15, 5, ["orange", "yellow", "orange", "rust"][k])
        c.hline(0, 15, 9, "ink")
        c.hline(0, 15, 11, "ink")
        out.append(c)
    return out


# ---- other platform looks ---------------------------------------------------------------------------

WATER = (109, 194, 202)
FOAM = (222, 238, 214)


def water_surface(k, tile):
    """o_plat08b's tiles: water with a rolling surface (the game draws it at 0.6 alpha)."""
    c = Canvas(16, 16)
    off = 0 if tile == "a" else 8
    for x in range(16):
        top = 2 + int(1.5 + 1.5 * math.sin((x + off + k * 2) * math.pi / 8))
        c.set(x, top, FOAM)
        for y in range(top + 1, 16):
            c.set(x, y, WATER if y < top + 4 else (89, 125, 206))
    return c


def waterfall(k, tile):
    """o_plat08c's tiles: falling water (drawn at 0.6 alpha)."""
    c = Canvas(16, 16)
    off = 0 if tile == "a" else 8
    for y in range(16):
        for x in range(2, 14):
            streak = (x * 5 + (y + off - k * 4) // 3) % 7
            c.set(x, y, FOAM if streak == 0 else (WATER if streak < 4 else (89, 125, 206)))
    c.vline(1, 0, 15, WATER)
    c.vline(14, 0, 15, WATER)
    return c


def column(part, k):
    """o_plat05: a waterfall in front of the actors, in 8-px rows: top lip, falling middle, foam."""
    c = Canvas(16, 8)
    for y in range(8):
        for x in range(1, 15):
            streak = (x * 5 + (y - k * 4) // 2) % 6
            col = "white" if streak == 0 else ("cyan" if streak < 3 else "blue")
            c.set(x, y, col)
    if part == "top":
        c.rect(0, 0, 15, 2, "stone")
        c.hline(0, 15, 0, "steel")
        c.hline(1, 14, 3, "white")
    elif part == "bottom":
        for x in range(16):
            h = 3 + int(2 * abs(math.sin((x + k * 3) * 0.9)))
            c.vline(x, 7 - h, 7, "white")
    return c


def pipe(horizontal, tile, mirrored=False):
    """o_plat09b (along x), o_plat09d and o_plat09f (down y; 09f is drawn mirrored by the game):
    pipes, A with a flange, B plain."""
    c = Canvas(16, 16)
    if horizontal:
        c.rect(0, 4, 15, 11, "iron")
        c.hline(0, 15, 5, "steel")
        c.hline(0, 15, 6, "stone")
        c.hline(0, 15, 10, "ink")
        if tile == "a":
            c.rect(0, 3, 2, 12, "stone")
            c.vline(0, 3, 12, "steel")
            c.vline(2, 3, 12, "ink")
    else:
        x0 = 0 if mirrored else 4
        c.rect(x0, 0, x0 + 7, 15, "iron")
        c.vline(x0 + 1, 0, 15, "steel")
        c.vline(x0 + 2, 0, 15, "stone")
        c.vline(x0 + 6, 0, 15, "ink")
        if tile == "a":
            c.rect(x0 - (0 if mirrored else 1), 0, x0 + 8, 2, "stone")
            c.hline(x0, x0 + 7, 0, "steel")
            c.hline(x0, x0 + 7, 2, "ink")
        if mirrored:
            # a bracket reaching to the wall on its right
            c.rect(8, 6, 15, 8, "rust")
            c.hline(8, 15, 6, "orange")
    return c


def glow_bridge(k):
    """o_plat02: a bridge of light whose rows stay even when stretched; 4 frames of shimmer."""
    c = Canvas(16, 8)
    cols = [["white", "cyan", "blue", "navy"], ["cyan", "white", "cyan", "navy"],
            ["cyan", "cyan", "white", "navy"], ["white", "cyan", "cyan", "navy"]][k]
    for i, col in enumerate(cols):
        c.hline(0, 15, i, col)
    c.hline(0, 15, 4, "ink")
    return c


def slab():
    """o_plat06: a plain stone slab, rows even so it stretches."""
    c = Canvas(16, 8)
    c.hline(0, 15, 0, "steel")
    c.rect(0, 1, 15, 4, "stone")
    c.hline(0, 15, 3, "iron")
    c.hline(0, 15, 5, "iron")
    c.hline(0, 15, 6, "ink")
    return c


def mist(k):
    """o_plat08: foreground mist (drawn at 0.6 alpha in front of the actors), 32 x 16, 4 frames."""
    c = Canvas(32, 16)
    for y in range(16):
        for x in range(32):
            v = math.sin((x + k * 2) * 2 * math.pi / 32) * 2 + math.sin((x * 2 - k * 3) * 2 * math.pi / 32)
            d = abs(y - 8 - v) / 6
            if d < 1 and dither(x, y, 1 - d):
                c.set(x, y, (222, 238, 214, 160))
    return c


def light_shaft(k):
    """o_plat10: a shaft of light in 32-px rows, 16 x 32, 4 frames of motes drifting down."""
    c = Canvas(16, 32)
    for y in range(32):
        for x in range(16):
            t = 1 - abs(x - 7.5) / 8
            if dither(x, y, t * 0.5):
                c.set(x, y, (218, 212, 94, 110))
    for i in range(5):
        x = int(noise(i, 0, 600) * 12) + 2
        y = (int(noise(i, 1, 600) * 32) + k * 8) % 32
        c.set(x, y, (222, 238, 214, 220))
    return c


def lamp(k):
    """o_plat11: a wall lamp that flickers; 0 dim, 1 lit, 2 bright, 3 off."""
    c = Canvas(16, 16)
    c.rect(5, 2, 10, 3, "iron")
    c.rect(6, 12, 9, 14, "iron")
    glass = ["rust", "orange", "yellow", "plum"][k]
    c.rect(5, 4, 10, 11, glass)
    if k in (1, 2):
        c.rect(6, 5, 7, 9, "yellow" if k == 1 else "white")
    c.outline("ink")
    if k == 2:
        for (x, y) in ((2, 7), (13, 7), (7, 0), (3, 3), (12, 3)):
            c.set(x, y, (218, 212, 94, 160))
    return c
