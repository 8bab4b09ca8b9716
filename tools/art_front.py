"""The title screen's backdrop, name and emblem, and the ending's backdrop."""
import math
from sprite_kit import Canvas
from art_fx import noise
from art_ui import FONT5
import art_hero

VIEW_W, VIEW_H = 400, 240

# 4 x 4 ordered dither: a pixel takes the second colour when its threshold is below t.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, t):
    return (BAYER[y % 4][x % 4] + 0.5) / 16.0 < t


def sky(c, bands, y0=0, y1=None):
    """Vertical gradient through palette colours: bands is [(y, colour), ...] in order;
    between two stops the rows dither from one colour to the next."""
    y1 = c.h - 1 if y1 is None else y1
    for y in range(y0, y1 + 1):
        for (ya, ca), (yb, cb) in zip(bands, bands[1:]):
            if ya <= y <= yb:
                t = (y - ya) / float(max(1, yb - ya))
                for x in range(c.w):
                    c.set(x, y, cb if dither(x, y, t) else ca)
                break


def stars(c, y_max, seed, count, avoid=None):
    """Sparse stars, a few of them with a cross of light."""
    placed = 0
    i = 0
    while placed < count and i < count * 20:
        i += 1
        x = int(noise(i, 0, seed) * c.w)
        y = int(noise(i, 1, seed) * y_max)
        if avoid and avoid(x, y):
            continue
        k = noise(i, 2, seed)
        col = "white" if k > 0.7 else "cyan" if k > 0.35 else "steel"
        c.set(x, y, col)
        if k > 0.93:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, "blue")
        placed += 1


def ridge(c, base, amp, seed, col, top_col=None, period=(37.0, 13.0)):
    """A ragged skyline: everything below a wavy line filled with one colour."""
    for x in range(c.w):
        h = base - amp * (0.6 * math.sin(x / period[0] + seed) + 0.4 * math.sin(x / period[1] + 2 * seed))
        h += (noise(x, 0, int(seed * 10)) - 0.5) * 2
        top = int(h)
        c.vline(x, top, c.h - 1, col)
        if top_col:
            c.set(x, top, top_col)


def backlit(frame, rim, side):
    """A hero's frame as a dark silhouette whose edge toward the light (side +1 right, -1 left)
    and top catch a rim of light."""
    c = frame.silhouette("ink", "ink")
    out = c.copy()
    for y in range(c.h):
        for x in range(c.w):
            if c.px[y][x] is None:
                continue
            if c.get(x + side, y) is None or c.get(x, y - 1) is None:
                out.px[y][x] = rim
    return out


# ---- the title ---------------------------------------------------------------------------

def tower(c, x0, w, top, col, lit, seed):
    """A ruined tower: a block with a broken crenellated top and a few lit windows."""
    for x in range(x0, x0 + w):
        broken = int(noise(x, 3, seed) * 4) if noise(x, 4, seed) > 0.5 else 0
        merlon = 0 if ((x - x0) // 3) % 2 == 0 else 3
        c.vline(x, top + merlon + broken, c.h - 1, col)
    for j in range(3):
        wx = x0 + 2 + int(noise(j, 5, seed) * max(1, w - 5))
        wy = top + 8 + j * 11
        if noise(j, 6, seed) > 0.35:
            c.rect(wx, wy, wx + 1, wy + 2, lit)


def title_backdrop():
    """The night behind the title: deep sky, stars, a ruined fortress on the skyline, and the
    hero's silhouette on a ledge; the middle stays dark under the menus."""
    c = Canvas(VIEW_W, VIEW_H)
    sky(c, [(0, "navy"), (70, "ink"), (160, "ink"), (190, "plum"), (VIEW_H - 1, "plum")])
    stars(c, 150, 11, 90)
    ridge(c, 196, 9, 1.3, "navy")
    for x0, w, top in ((34, 14, 150), (70, 10, 164), (300, 18, 142), (334, 12, 158), (362, 9, 170)):
        tower(c, x0, w, top, "ink", "orange", x0)
    ridge(c, 212, 6, 2.1, "ink", "plum")
    # a ledge at the left with the hero looking out over the ruins
    c.poly([(0, 190), (22, 186), (40, 189), (46, 196), (40, VIEW_H), (0, VIEW_H)], "ink")
    c.hline(1, 38, 187, "plum")
    hero = backlit(art_hero.hero_frames(art_hero.ROLES_P1)[0], "navy", 1)
    c.blit(hero, 22 - art_hero.OX, 187 - art_hero.OY)
    return [c]


def letter_rows(text, dot, gap):
    """Text in the 5 x 7 logo letters as a mask, dot pixels to a dot."""
    w = len(text) * 5 * dot + (len(text) - 1) * gap
    m = Canvas(w, 7 * dot)
    for i, ch in enumerate(text):
        for j, row in enumerate(FONT5[ch]):
            for k, v in enumerate(row):
                if v == "#":
                    x = i * (5 * dot + gap) + k * dot
                    m.rect(x, j * dot, x + dot - 1, j * dot + dot - 1, "white")
    return m


def title_name():
    """The game's name for the title, 200 x 72: large bevelled letters with a drop shadow
    over a blade-like rule."""
    c = Canvas(200, 72)
    m = letter_rows("TENEBRIX", 4, 4)
    x0, y0 = (200 - m.w) // 2, 14
    grad = ["white", "white", "cyan", "cyan", "cyan", "blue", "blue", "navy"]
    letters = Canvas(200, 72)
    for y in range(m.h):
        for x in range(m.w):
            if m.px[y][x] is not None:
                col = grad[min(len(grad) - 1, y * len(grad) // m.h)]
                # a lit upper-left edge on every dot
                if (x % 8 == 0 or y % 4 == 0) and y < m.h // 2:
                    col = "white"
                letters.set(x0 + x, y0 + y, col)
    shadow = letters.silhouette("plum", "plum")
    c.blit(shadow, 2, 2)
    c.blit(letters)
    c.outline("ink")
    # the rule under the name: a thin blade with a red jewel at its middle
    ry = y0 + m.h + 10
    c.hline(20, 179, ry, "steel")
    c.hline(30, 169, ry - 1, "white")
    c.hline(30, 169, ry + 1, "iron")
    for d in range(6):
        c.set(100 - 8 - d, ry - 1, None)
        c.set(100 + 7 + d, ry - 1, None)
    c.rect(97, ry - 2, 102, ry + 2, "red")
    c.rect(98, ry - 3, 101, ry + 3, "red")
    c.set(98, ry - 2, "peach")
    c.outline("ink")
    return [c]


def title_mark():
    """The emblem beside the name, 40 x 56, drawn twice as wide by the title: a crescent moon
    behind a sword. Drawn on an 80-pixel-wide canvas and halved, so it is round on screen."""
    big = Canvas(80, 56)
    cx, cy, r = 40, 26, 22
    for y in range(big.h):
        for x in range(big.w):
            d = math.hypot(x - cx, y - cy)
            if d <= r and math.hypot(x - cx - 9, y - cy + 6) > r - 3:
                big.set(x, y, "white" if d < r - 4 else "cyan")
    # the sword, point down, in front of the moon
    for y in range(6, 54):
        half = 3 if y < 44 else max(0, (54 - y) * 3 // 10)
        big.rect(cx - half, y, cx + half, y, "steel")
        big.set(cx, y, "white")
    big.rect(cx - 14, 12, cx + 14, 14, "orange")     # guard
    big.rect(cx - 16, 13, cx - 14, 13, "yellow")
    big.rect(cx + 14, 13, cx + 16, 13, "yellow")
    big.rect(cx - 2, 2, cx + 2, 11, "rust")           # grip
    big.rect(cx - 4, 0, cx + 4, 2, "yellow")          # pommel
    c = Canvas(40, 56)
    for y in range(56):
        for x in range(40):
            a, b = big.px[y][2 * x], big.px[y][2 * x + 1]
            c.set(x, y, a if a is not None else b)
    c.outline("ink")
    return [c]


# ---- the ending --------------------------------------------------------------------------

def end_backdrop():
    """Dawn after the last fight: the sky lightening towards a rising sun at the left, the two
    heroes on a hill before it; below the horizon the ground stays dark under the texts."""
    c = Canvas(VIEW_W, VIEW_H)
    # down to the ground, so no gap between the ridges shows through
    sky(c, [(0, "ink"), (40, "navy"), (86, "plum"), (112, "rust"), (128, "orange"), (135, "orange")], 0, 135)
    sun_x, sun_y = 168, 128
    for y in range(0, 129):
        for x in range(VIEW_W):
            d = math.hypot(x - sun_x, (y - sun_y) * 1.4)
            if d < 22:
                c.set(x, y, "yellow" if d < 18 else "orange")
            elif d < 40 and dither(x, y, (40 - d) / 30.0) and c.get(x, y) != "yellow":
                c.set(x, y, "orange")
    stars(c, 60, 23, 40, avoid=lambda x, y: x > 250 and y > 30)
    ridge(c, 126, 5, 0.7, "plum", None, (53.0, 19.0))
    ridge(c, 134, 3, 2.9, "ink", "plum", (61.0, 23.0))
    # the hill with the two heroes watching the sun
    c.poly([(20, 134), (46, 118), (76, 114), (104, 120), (130, 134)], "ink")
    for hero, x in ((art_hero.hero_frames(art_hero.ROLES_P1)[0], 62),
                    (art_hero.hero_frames(art_hero.ROLES_P2)[0].flipped(), 84)):
        c.blit(backlit(hero, "rust", 1), x - art_hero.OX, 116 - art_hero.OY)
    c.rect(0, 135, VIEW_W - 1, VIEW_H - 1, "ink")
    return [c]
