#!/usr/bin/env python3
"""Draws the game's icon, the first hero standing on a plate, and writes
data/icons/NxN.png for each size a desktop's icon theme asks for.

    python3 tools/make_icons.py [--out DIR]

The window shows 64x64.png; the install puts every size in the hicolor theme.
Each size is its picture magnified by whole pixels, so the hero's pixels stay
sharp: the full figure from 32 up, the head and shoulders at 16 and 48.
Uses only the standard library."""
import argparse
import os
import sys

sys.dont_write_bytecode = True      # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_hero  # noqa: E402
from sprite_kit import Canvas, write_png  # noqa: E402

# size: (picture, magnification)
SIZES = {16: ("bust", 1), 32: ("figure", 1), 48: ("bust", 3), 64: ("figure", 2),
         128: ("figure", 4), 256: ("figure", 8)}
BUST_ROWS = 14      # the hero's helmet, scarf and chest


def plate(n):
    """An n x n plate in the heads-up display's colours: ink edge, navy face, lit top left."""
    c = Canvas(n, n)
    c.rect(1, 0, n - 2, n - 1, "ink")
    c.rect(0, 1, n - 1, n - 2, "ink")
    c.rect(1, 1, n - 2, n - 2, "navy")
    c.hline(2, n - 3, 1, "blue")
    c.vline(1, 2, n - 3, "blue")
    c.hline(2, n - 3, n - 2, "plum")
    return c


def hero():
    """The first hero's standing frame, cut to the pixels it uses."""
    f = art_hero.hero_frames(art_hero.ROLES_P1)[0]
    x0, y0, x1, y1 = f.used_box()
    out = Canvas(x1 - x0 + 1, y1 - y0 + 1)
    out.blit(f, -x0, -y0)
    return out


def picture(kind):
    h = hero()
    if kind == "figure":
        c = plate(32)
        c.blit(h, (32 - h.w) // 2, (32 - h.h) // 2)
        return c
    bust = Canvas(h.w, BUST_ROWS)
    bust.blit(h)
    c = plate(16)
    c.blit(bust, (16 - bust.w) // 2, 16 - BUST_ROWS)
    return c


def magnified(c, k):
    rows = c.rgba_rows()
    return [[p for p in row for _ in range(k)] for row in rows for _ in range(k)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "icons"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pictures = {kind: picture(kind) for kind in ("figure", "bust")}
    for size, (kind, k) in SIZES.items():
        rows = magnified(pictures[kind], k)
        assert len(rows) == size and len(rows[0]) == size, size
        write_png(os.path.join(args.out, "%dx%d.png" % (size, size)), rows)


if __name__ == "__main__":
    main()
