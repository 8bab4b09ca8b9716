"""Heads-up display, logo, walls, platforms and the sandbox tileset."""
import math
from sprite_kit import Canvas
from art_fx import noise

DIGITS = {
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
}

# ---- heads-up display ----------------------------------------------------------------------

def hud_frame():
    """The plate under the sub-weapon icon, 24 x 8."""
    c = Canvas(24, 8)
    c.rect(1, 0, 22, 7, "ink")
    c.rect(0, 1, 23, 6, "ink")
    c.rect(1, 1, 22, 6, "navy")
    c.hline(2, 21, 1, "blue")
    c.vline(1, 2, 5, "blue")
    c.hline(2, 21, 6, "plum")
    return [c]


def hud_weapon():
    """Icons of the three sub-weapons, 16 x 8: throw, missile, burst shell."""
    out = []
    c = Canvas(16, 8)
    c.capsule(10, 3.5, 6, 1.5, 0.9, "orange")
    c.capsule(10, 3.5, 6, 5.5, 0.9, "orange")
    c.set(10, 3, "yellow")
    c.set(10, 4, "yellow")
    c.outline("ink")
    out.append(c)
    c = Canvas(16, 8)
    c.capsule(6, 3.5, 11, 3.5, 1.1, "white")
    c.set(12, 3, "red")
    c.set(12, 4, "red")
    c.vline(8, 2, 5, "red")
    c.set(4, 2, "navy")
    c.set(4, 5, "navy")
    c.outline("ink")
    c.set(3, 3, "yellow")
    c.set(3, 4, "orange")
    c.set(2, 3, "red")
    out.append(c)
    c = Canvas(16, 8)
    c.disc(6.5, 3.5, 2.1, "red")
    c.set(6, 3, "white")
    for (x, y) in [(10, 1), (11, 3), (10, 5)]:
        c.set(x, y, "yellow")
        c.set(x + 1, y + (0 if y == 3 else (-1 if y < 3 else 1)), "orange")
    c.outline("ink")
    out.append(c)
    return out


def hud_player():
    """Player badges, 8 x 8: 0 the first player's, 1 the second's."""
    out = []
    for digit, col, dark in (("1", "red", "plum"), ("2", "leaf", "moss")):
        c = Canvas(8, 8)
        c.rect(1, 0, 6, 7, "ink")
        c.rect(0, 1, 7, 6, "ink")
        c.rect(1, 1, 6, 6, col)
        c.hline(1, 6, 6, dark)
        c.stamp(DIGITS[digit], 2, 1, {"#": "white"})
        out.append(c)
    return out


def hud_cell():
    """Cells, 3 x 7: player 0 full, empty; player 1 full, empty; gauge full, empty."""
    out = []
    for col, hi, lo in (("red", "peach", "plum"), ("leaf", "white", "moss"), ("yellow", "white", "orange")):
        c = Canvas(3, 7)
        c.rect(0, 0, 2, 6, col)
        c.set(1, 0, hi)
        c.set(0, 1, hi)
        c.hline(0, 2, 6, lo)
        out.append(c)
        e = Canvas(3, 7)
        e.rect(0, 0, 2, 6, "ink")
        e.rect(1, 1, 1, 5, "iron")
        out.append(e)
    return out


# ---- logo ------------------------------------------------------------------------------------

FONT5 = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
}

LOGO_CELL = 10          # drawn at a scale of 0.3, a cell becomes exactly 3 screen pixels
LOGO_W, LOGO_H = 100, 44


def logo():
    """The start-up logo: a crescent moon over the name, on a grid of 10-pixel cells."""
    g = Canvas(LOGO_W, LOGO_H)
    # crescent with a small star
    cx, cy = 49.5, 11
    for y in range(LOGO_H):
        for x in range(LOGO_W):
            if math.hypot(x - cx, y - cy) <= 9.5 and math.hypot(x - cx - 4.5, y - cy + 2.5) > 8.0:
                g.set(x, y, "white" if x < cx - 4 else "cyan")
    for (x, y) in [(57, 5), (56, 6), (57, 6), (58, 6), (57, 7), (61, 12)]:
        g.set(x, y, "yellow")
    # ornament lines either side of the moon
    for x in range(20, 36):
        g.set(x, 14, "blue")
        g.set(99 - x, 14, "blue")
    g.set(36, 14, "cyan")
    g.set(63, 14, "cyan")
    # the name, letters 5 x 7 at two cells a dot, two cells apart
    text = "TENEBRIX"
    x0, y0 = 3, 25
    grad = ["white", "white", "cyan", "cyan", "blue", "blue", "navy"]
    letters = Canvas(LOGO_W, LOGO_H)
    for i, ch in enumerate(text):
        rows = FONT5[ch]
        for j, row in enumerate(rows):
            for k, v in enumerate(row):
                if v == "#":
                    for dy in range(2):
                        for dx in range(2):
                            yy = y0 + j * 2 + dy
                            letters.set(x0 + i * 12 + k * 2 + dx, yy, grad[min(6, (yy - y0) // 2)])
    shadow = Canvas(LOGO_W, LOGO_H)
    shadow.blit(letters.silhouette("plum", "plum"), 1, 1)
    g.blit(shadow)
    g.blit(letters)
    g.outline("ink")
    c = Canvas(LOGO_W * LOGO_CELL, LOGO_H * LOGO_CELL)
    for y in range(LOGO_H):
        for x in range(LOGO_W):
            v = g.px[y][x]
            if v is not None:
                c.rect(x * LOGO_CELL, y * LOGO_CELL, x * LOGO_CELL + LOGO_CELL - 1, y * LOGO_CELL + LOGO_CELL - 1, v)
    return [c]


# ---- walls, platforms, tiles ------------------------------------------------------------------

def brick(c=None):
    """Two rows of bricks, offset, tiling seamlessly."""
    c = c or Canvas(16, 16)
    c.rect(0, 0, 15, 15, "stone")
    for row, off in ((0, 0), (8, 4)):
        c.hline(0, 15, row + 7, "iron")
        for x in (off, off + 8):
            c.vline((x - 1) % 16, row, row + 6, "iron")
            c.vline(x % 16, row, row + 6, "steel")
        c.hline(0, 15, row, "steel")
    for (x, y) in [(3, 3), (12, 2), (6, 11), (14, 13), (9, 5)]:
        c.set(x, y, "iron")
    return c


def wall():
    return [brick()]


def ledge(c=None):
    """A plank 6 rows deep whose top row is the walking surface; it stretches well sideways."""
    c = c or Canvas(16, 16)
    c.hline(0, 15, 0, "peach")
    c.rect(0, 1, 15, 3, "orange")
    c.hline(0, 15, 2, "rust")
    c.hline(0, 15, 4, "rust")
    c.hline(0, 15, 5, "ink")
    return c


def plat():
    return [ledge()]


def ground_top(left=False, right=False):
    c = Canvas(16, 16)
    ground_fill(c)
    for x in range(16):
        depth = 3 + (1 if noise(x, 0, 5) > 0.55 else 0) + (1 if x % 5 == 2 else 0)
        c.vline(x, 0, depth, "leaf")
        c.set(x, depth, "moss")
        if noise(x, 1, 6) > 0.7:
            c.set(x, 1, "moss")
    c.hline(0, 15, 0, "yellow")
    for x in range(0, 16, 3):
        c.set(x + (1 if noise(x, 2, 7) > 0.5 else 0), 0, "leaf")
    if left:
        side(c, 0)
    if right:
        side(c, 15)
    return c


def ground_fill(c=None, left=False, right=False):
    c = c or Canvas(16, 16)
    c.rect(0, 0, 15, 15, "rust")
    for y in range(16):
        for x in range(16):
            n = noise(x, y, 3)
            if n > 0.92:
                c.set(x, y, "plum")
            elif n < 0.03:
                c.set(x, y, "orange")
    for (x, y) in [(3, 6), (11, 11), (7, 13), (13, 4)]:
        c.rect(x, y, x + 1, y, "stone")
        c.set(x, y + 1, "iron")
        c.set(x + 1, y + 1, "iron")
    if left:
        side(c, 0)
    if right:
        side(c, 15)
    return c


def side(c, x):
    """An exposed side of the ground: a dark edge with a lit column inside."""
    inner = 1 if x == 0 else 14
    for y in range(16):
        if c.get(x, y) not in ("yellow", "leaf", "moss"):
            c.set(x, y, "ink")
            c.set(inner, y, "plum")
        else:
            c.set(x, y, "moss")


def tiles():
    """Sandbox tileset (Tiled tile id = frame + 1): ground top, ground fill, brick, ledge,
    ground top left end, ground top right end, ground left side, ground right side."""
    return [ground_top(), ground_fill(), brick(), ledge(), ground_top(left=True), ground_top(right=True),
            ground_fill(left=True), ground_fill(right=True)]
