"""Small pixel-art toolkit for make_sprites.py: a palette, an indexed canvas with
drawing primitives, and a PNG writer built on zlib (no third-party modules)."""
import math
import struct
import zlib

# One shared 16-colour palette keeps every sprite of the game consistent.
PALETTE = {
    "ink":    (20, 12, 28),      # outline and darkest shade
    "plum":   (68, 36, 52),
    "navy":   (48, 52, 109),
    "iron":   (78, 74, 78),
    "rust":   (133, 76, 48),
    "moss":   (52, 101, 36),
    "red":    (208, 70, 72),
    "stone":  (117, 113, 97),
    "blue":   (89, 125, 206),
    "orange": (210, 125, 44),
    "steel":  (133, 149, 161),
    "leaf":   (109, 170, 44),
    "peach":  (210, 170, 153),
    "cyan":   (109, 194, 202),
    "yellow": (218, 212, 94),
    "white":  (222, 238, 214),
}


def rgba(c):
    """A colour key, an (r, g, b) or an (r, g, b, a) tuple as r, g, b, a."""
    if c is None:
        return (0, 0, 0, 0)
    if isinstance(c, str):
        r, g, b = PALETTE[c]
        return (r, g, b, 255)
    if len(c) == 3:
        return (c[0], c[1], c[2], 255)
    return tuple(c)


class Canvas:
    """A frame of pixels; each pixel is a palette key, an RGBA tuple or None (clear)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.px[y][x] if self.inside(x, y) else None

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if self.inside(x, y):
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Inclusive filled rectangle."""
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def line(self, x0, y0, x1, y1, c):
        """One-pixel Bresenham line."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def capsule(self, x0, y0, x1, y1, r, c, only_over=None):
        """Fills pixels whose centres lie within r of the segment between two pixel centres."""
        xmin, xmax = int(math.floor(min(x0, x1) - r - 1)), int(math.ceil(max(x0, x1) + r + 1))
        ymin, ymax = int(math.floor(min(y0, y1) - r - 1)), int(math.ceil(max(y0, y1) + r + 1))
        vx, vy = x1 - x0, y1 - y0
        ll = vx * vx + vy * vy
        for y in range(ymin, ymax + 1):
            for x in range(xmin, xmax + 1):
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / ll))
                qx, qy = x0 + t * vx - x, y0 + t * vy - y
                if qx * qx + qy * qy <= r * r + 1e-6:
                    if only_over is None or self.get(x, y) in only_over:
                        self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        self.capsule(cx, cy, cx, cy, r, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
            for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
                d = math.hypot(x - cx, y - cy)
                if r0 <= d <= r1:
                    self.set(x, y, c)

    def poly(self, pts, c):
        """Filled polygon (even-odd rule, sampled at pixel centres)."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.0
            xs = []
            n = len(pts)
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] + 0.5)) + 1):
                    self.set(x, y, c)

    def stamp(self, rows, x0, y0, key, flip=False):
        """Draws a character template; key maps characters to colours ('.' and ' ' are skipped)."""
        for j, row in enumerate(rows):
            w = len(row)
            for i, ch in enumerate(row):
                if ch in ". ":
                    continue
                xi = (w - 1 - i) if flip else i
                self.set(x0 + xi, y0 + j, key[ch])

    def blit(self, other, dx=0, dy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None:
                    self.set(x + dx, y + dy, c)

    def outline(self, c="ink", diagonal=False):
        """Paints c on every clear pixel next to a filled one: the dark silhouette line."""
        src = [row[:] for row in self.px]
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] is not None:
                    continue
                for dx, dy in nb:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy][xx] is not None:
                        self.px[y][x] = c
                        break

    def recolour(self, mapping):
        c = self.copy()
        for y in range(c.h):
            for x in range(c.w):
                v = c.px[y][x]
                if isinstance(v, str) and v in mapping:
                    c.px[y][x] = mapping[v]
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        c.px = [row[::-1] for row in self.px]
        return c

    def silhouette(self, fill, edge):
        """Every filled pixel in one colour, the outline pixels in another."""
        c = self.copy()
        for y in range(c.h):
            for x in range(c.w):
                v = c.px[y][x]
                if v is not None:
                    c.px[y][x] = edge if v == "ink" else fill
        return c

    def used_box(self):
        xs = [x for y in range(self.h) for x in range(self.w) if self.px[y][x] is not None]
        ys = [y for y in range(self.h) for x in range(self.w) if self.px[y][x] is not None]
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def rgba_rows(self):
        return [[rgba(self.px[y][x]) for x in range(self.w)] for y in range(self.h)]


def write_png(path, rows):
    """rows: list of rows of (r, g, b, a). Writes an 8-bit RGBA PNG."""
    h = len(rows)
    w = len(rows[0]) if h else 0
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw.extend(p)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def strip_rows(frames):
    """Frames side by side, left to right, as RGBA rows."""
    h = frames[0].h
    rows = [[] for _ in range(h)]
    for f in frames:
        fr = f.rgba_rows()
        for y in range(h):
            rows[y].extend(fr[y])
    return rows
