"""Static hazards, beams, drops and their emitters. Hazards that make a wall under them are sized
on the 8-pixel grid of the walls they create; tiled hazards are 16-pixel tiles whose origin is
their top-left pixel, drawn in the instance's frame so that all tiles animate together."""
import math
from sprite_kit import Canvas
from art_fx import noise

ACID = {"@l": "leaf", "@l_hi": "yellow", "@l_d": "moss", "@rim": "stone", "@rim_d": "iron"}


# ---- acid strip (o_blt_e07): left end, right end, middle; 4 frames of bubbling ----------------------

def acid_tile(part, k):
    c = Canvas(16, 16)
    c.rect(0, 3, 15, 15, "@l_d")
    for x in range(16):
        wave = 3 + (1 if math.sin((x + k * 2) * math.pi / 4) > 0.3 else 0)
        c.vline(x, wave, wave + 2, "@l")
        c.set(x, wave, "@l_hi" if (x + k) % 5 == 0 else "@l")
    for j in range(3):
        bx = (3 + j * 5 + k * 3) % 16
        by = 13 - ((k * 3 + j * 4) % 9)
        if by > 5:
            c.set(bx, by, "@l")
            c.set(bx, by - 1, "@l_hi")
    if part in ("left", "right"):
        x0 = 0 if part == "left" else 13
        c.rect(x0, 1, x0 + 2, 15, "@rim")
        c.vline(x0 + (2 if part == "left" else 0), 2, 15, "@rim_d")
        c.hline(x0, x0 + 2, 1, "white")
    return c


def acid(part):
    return [acid_tile(part, k).recolour(ACID) for k in range(4)]


# ---- electric floor (o_blt_e09) and wall (o_blt_e10), tiles A and B, 4 frames --------------------

def arc(c, pts, col):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, col)


def shock_floor(tile, k):
    c = Canvas(16, 16)
    c.rect(0, 4, 15, 15, "iron")
    c.rect(0, 4, 15, 6, "steel")
    c.hline(0, 15, 7, "ink")
    for x in (3, 11):
        c.rect(x, 9, x + 1, 10, "stone")
    for x in range(0 if tile == "a" else 2, 16, 4):
        c.rect(x, 2, x + 1, 3, "yellow" if (x // 4 + k) % 2 else "orange")
    pts = [(0, 2 + (k % 2)), (4, 0 + (k * 3 % 3)), (8, 2), (12, (k + (1 if tile == "b" else 0)) % 3), (16, 2 - (k % 2))]
    arc(c, pts, "cyan" if (k + (tile == "b")) % 2 else "white")
    return c


def shock_wall(tile, k):
    c = Canvas(16, 16)
    c.rect(0, 0, 7, 15, "iron")
    c.rect(0, 0, 2, 15, "steel")
    c.vline(7, 0, 15, "ink")
    for y in (3, 11):
        c.rect(4, y, 5, y + 1, "stone")
    for y in range(0 if tile == "a" else 2, 16, 4):
        c.rect(8, y, 9, y + 1, "yellow" if (y // 4 + k) % 2 else "orange")
    pts = [(10 + (k % 2), 0), (13, 4), (10, 8), (14 - (k % 3), 12), (10, 16)]
    arc(c, pts, "cyan" if (k + (tile == "b")) % 2 else "white")
    return c


# ---- fire strip (o_blt_e34), tiles A and B, 4 frames; the flames stand on the tile's foot ----------

def flame_tile(tile, k):
    c = Canvas(16, 16)
    off = 0 if tile == "a" else 2
    for i in range(4):
        x = i * 4 + 2
        h = 6 + 5 * abs(math.sin((i + k + off) * 1.3)) + (2 if (i + k) % 3 == 0 else 0)
        c.poly([(x - 2.6, 15.5), (x + 0.4 * math.sin(k + i), 15.5 - h), (x + 2.6, 15.5)], "red")
        c.poly([(x - 1.5, 15.5), (x, 15.5 - h * 0.6), (x + 1.5, 15.5)], "orange")
        c.vline(x, 15 - int(h * 0.3), 15, "yellow")
    c.hline(0, 15, 15, "yellow")
    return c


# ---- the hazards that draw their own sprite, 4 frames; each is its wall (sized on the 8-px grid of
#      the walls it makes) inside a 2-px margin where it still hurts, so touching the wall hurts ---------

def padded(tile, left, top):
    """The tile on a canvas grown by left and top clear pixels."""
    c = Canvas(tile.w + left, tile.h + top)
    c.blit(tile, left, top)
    return c


def margin(fn, w, h, k, spark="cyan"):
    """The block drawn by fn at (2, 2), with sparks flying in its 2-px margin."""
    c = Canvas(w + 4, h + 4)
    c.blit(fn(w, h, k), 2, 2)
    for i in range((w + h) // 6):
        n = noise(i, k, 310)
        side = i % 4
        t = noise(i, k, 311)
        x, y = [(2 + t * (w - 1), 0 + n), (2 + t * (w - 1), h + 2 + n), (0 + n, 2 + t * (h - 1)),
                (w + 2 + n, 2 + t * (h - 1))][side]
        if n > 0.45:
            c.set(int(x), int(y), spark)
    return c


def electric_block(w, h, k):
    """o_blt_e12 (16 x 16) and o_blt_e19 (8 x 16): a live generator block."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, "iron")
    c.rect(0, 0, w - 1, 1, "steel")
    c.rect(0, h - 2, w - 1, h - 1, "ink")
    c.rect(1, 3, w - 2, h - 4, "navy")
    # two electrodes and the arcs jumping between them
    c.rect(1, 3, w - 2, 4, "stone")
    c.rect(1, h - 5, w - 2, h - 4, "stone")
    for j in range(max(1, (w - 2) // 5)):
        x0 = 2 + j * 5 + (k % 2)
        pts = [(x0 + (noise(j, i, 320 + k) - 0.5) * 4, 5 + i * (h - 10) / 3) for i in range(4)]
        arc(c, pts, "white" if (j + k) % 2 else "cyan")
    c.set(w // 2, 1, "yellow" if k % 2 else "orange")
    return c


def spike_bar(w, h, k):
    """o_blt_e24 (32 x 8, spikes up) and o_blt_e25 (16 x 32, spikes to both sides)."""
    c = Canvas(w, h)
    if w > h:
        c.rect(0, 5, w - 1, h - 1, "iron")
        c.hline(0, w - 1, 5, "steel")
        for x in range(0, w, 4):
            c.poly([(x + 0.2, 5.5), (x + 1.5, 0.2), (x + 2.8, 5.5)], "steel")
            c.set(x + 1, 1, "white")
        c.set((k * 8 + 3) % w, 6, "red")
    else:
        c.rect(5, 0, w - 6, h - 1, "iron")
        c.vline(5, 0, h - 1, "steel")
        for y in range(0, h, 4):
            c.poly([(5.5, y + 0.2), (0.2, y + 1.5), (5.5, y + 2.8)], "steel")
            c.poly([(w - 6.5, y + 0.2), (w - 0.8, y + 1.5), (w - 6.5, y + 2.8)], "stone")
            c.set(1, y + 1, "white")
        c.set(w // 2, (k * 8 + 3) % h, "red")
    return c


def thorn(k):
    """o_blt_e30: a floating spark of thorns, 16 x 16 around its centre."""
    c = Canvas(16, 16)
    cc = 7.5
    for i in range(6):
        a = i * math.pi / 3 + k * math.pi / 12
        c.line(cc, cc, cc + math.cos(a) * 7, cc + math.sin(a) * 7, "red")
        c.set(int(round(cc + math.cos(a) * 7)), int(round(cc + math.sin(a) * 7)), "peach")
    c.disc(cc, cc, 3.2, "plum")
    c.disc(cc, cc, 2.0, ["red", "peach", "white", "peach"][k])
    c.outline("ink")
    return c


def magma(w, h, k):
    """o_blt_e40 (16 x 32) and o_blt_e42 (32 x 16): a block of molten rock."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, "rust")
    for y in range(h):
        for x in range(w):
            n = noise(x // 2, y // 2, 300)
            flow = math.sin((x + y * 0.7) * 0.5 - k * math.pi / 2)
            if n > 0.55 + 0.2 * flow:
                c.set(x, y, "plum")
            elif n < 0.18 + 0.08 * flow:
                c.set(x, y, "orange")
            elif n < 0.07:
                c.set(x, y, "yellow")
    for x in range(w):
        c.set(x, 0, "yellow" if (x + k) % 3 else "orange")
    return c


# ---- beams (o_blt_e35: 48-px segments, o_blt_e36: 32-px), frames 0-2 ------------------------------

def beam(w, k):
    """A segment of the beam, w x 12, origin at the middle of its left edge."""
    c = Canvas(w, 12)
    r = [2.2, 3.2, 4.2][k]
    c.rect(0, int(6 - r), w - 1, int(5 + r), "red")
    c.rect(0, int(6 - r * 0.6), w - 1, int(5 + r * 0.6), "peach")
    c.rect(0, 5, w - 1, 6, "white")
    for x in range(0, w, 8):
        y = 6 - int(r) - 1 if (x // 8 + k) % 2 else 5 + int(r) + 1
        c.set(x + (k * 3) % 8, y, "peach")
    return c


# ---- drops and the dripping emitter -------------------------------------------------------------------

def dripper():
    """o_blt_e08_hat: an acid drop swelling on a ceiling, origin at the middle of its top edge;
    frames 0-5 (the drop leaves when frame 5 begins)."""
    out = []
    for k in range(6):
        c = Canvas(10, 12)
        c.rect(2, 0, 7, 1, "@l_d")
        c.hline(3, 6, 2, "@l")
        if k >= 1:
            r = 0.8 + k * 0.45
            cy = 2 + k * 1.2
            c.capsule(4.5, 2, 4.5, cy, r * 0.6, "@l")
            c.disc(4.5, cy, r, "@l")
            c.set(4, int(cy) - 1, "@l_hi")
        if k == 5:
            c.disc(4.5, 9.5, 1.4, "@l")
            c.set(4, 9, "@l_hi")
        c.outline("ink")
        out.append(c.recolour(ACID))
    return out


def acid_drop():
    """o_blt_e08: the acid drop falling, 8 x 10, origin at its centre."""
    c = Canvas(8, 10)
    c.poly([(3.5, 0.5), (6, 5), (1, 5)], "@l")
    c.disc(3.5, 5.5, 2.6, "@l")
    c.set(2, 5, "@l_hi")
    c.set(3, 4, "@l_hi")
    c.outline("ink")
    return [c.recolour(ACID)]


def water_drop():
    """o_blt_e20: the water drop, 8 x 10, origin at its centre; 0 hanging/falling, 1 glint."""
    out = []
    for k in range(2):
        c = Canvas(8, 10)
        c.poly([(3.5, 0.5), (6, 5), (1, 5)], "blue")
        c.disc(3.5, 5.5, 2.6, "blue")
        c.disc(3.0, 5.0, 1.2, "cyan")
        c.set(2, 4, "white" if k else "cyan")
        c.outline("ink")
        out.append(c)
    return out
