#!/usr/bin/env python3
"""Draws the game's sprites and writes data/sprites/*.png, sprites.json and README.md.

    python3 tools/make_sprites.py [--out DIR] [--sheet FILE.png]

--sheet also writes a contact sheet of every sprite at four times its size, for review.
Uses only the standard library."""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True      # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_fx  # noqa: E402
import art_hero  # noqa: E402
import art_ui  # noqa: E402
from sprite_kit import Canvas, rgba, strip_rows, write_png  # noqa: E402


class Sprite:
    def __init__(self, number, name, frames, origin, bbox="used", what=""):
        self.number, self.name, self.frames, self.what = number, name, frames, what
        self.w, self.h = frames[0].w, frames[0].h
        self.xorigin, self.yorigin = origin
        if bbox == "full":
            bbox = [0, 0, self.w - 1, self.h - 1]
        elif bbox == "used":
            boxes = [b for b in (f.used_box() for f in frames) if b]
            bbox = [min(b[0] for b in boxes), min(b[1] for b in boxes),
                    max(b[2] for b in boxes), max(b[3] for b in boxes)]
        self.bbox = list(bbox)
        for f in frames:
            assert (f.w, f.h) == (self.w, self.h), name

    def manifest(self):
        return {"number": self.number, "name": self.name, "image": self.name + ".png",
                "frames": len(self.frames), "width": self.w, "height": self.h,
                "xorigin": self.xorigin, "yorigin": self.yorigin, "bbox": self.bbox}


def recoloured(frames, roles):
    return [f.recolour(roles) for f in frames]


def build():
    s = []
    hero_box = [art_hero.OX - 5, art_hero.OY - 27, art_hero.OX + 4, art_hero.OY]
    origin = (art_hero.OX, art_hero.OY)
    p1 = art_hero.hero_frames(art_hero.ROLES_P1)
    p2 = art_hero.hero_frames(art_hero.ROLES_P2)
    what_hero = ("frames 0-48 of the hero's state records: 0 stand, 1-4 settle, 5 crouch, 6-11 walk, "
                 "12 jump, 13 apex/drop-in, 14-15 fall, 16-19 punch, 20-23 crouching punch, "
                 "24-27 air punch (26 also the dash), 28-29 shot, 30-31 crouching shot, 32-33 air shot, "
                 "34-36 throw, 37-39 crouching throw, 40-42 air throw, 43-45 wall cling, 46-48 hurt")
    s.append(Sprite(240, "spr_corvel", p1, origin, hero_box, "first hero (blue, red scarf); " + what_hero))
    s.append(Sprite(241, "spr_corvel2", p2, origin, hero_box, "second hero, the same frames recoloured (green, cyan scarf)"))
    s.append(Sprite(242, "spr_bshadow", [f.silhouette("blue", "cyan") for f in p1], origin, hero_box,
                    "dash afterimage: the hero's 49 frames as a flat silhouette"))
    s.append(Sprite(156, "spr_mask_hero", [art_fx.mask_frame(10, 28)], (5, 27), "full",
                    "standing collision mask, 10 x 28 (not drawn)"))
    s.append(Sprite(141, "spr_mask_hero_low", [art_fx.mask_frame(10, 19)], (5, 18), "full",
                    "crouching collision mask, 10 x 19 (not drawn)"))
    s.append(Sprite(138, "spr_hitbox_hero", [art_fx.hitbox_frame(16, 12)], (8, 6), "full",
                    "punch hitbox, 16 x 12 around its origin: opened 12 px in front of the hero, "
                    "it reaches 4 to 19 px in front (not drawn)"))

    shots = [
        (243, "spr_blt_p00", art_fx.boomerang, (7, 7), "returning throw: 0 blade, 1 spinning (turned by image_angle)"),
        (245, "spr_blt_p01", art_fx.missile, (4, 4), "missile flying right, 2 exhaust frames"),
        (248, "spr_blt_p02", art_fx.shell, (5, 5), "burst shell, 4 frames of its fuse spark"),
        (250, "spr_blt_p02a", art_fx.fragment, (4, 4), "burst fragment, 2 frames"),
        (252, "spr_blt_p04", art_fx.wave1, (1, 8), "level-1 punch wave"),
        (254, "spr_blt_p05", art_fx.wave2, (1, 12), "level-2 punch wave"),
    ]
    twins = {"spr_blt_p00": (244, "spr_blt_p00b"), "spr_blt_p01": (246, "spr_blt_p01b"),
             "spr_blt_p02": (249, "spr_blt_p02b"), "spr_blt_p02a": (251, "spr_blt_p02c"),
             "spr_blt_p04": (253, "spr_blt_p04b"), "spr_blt_p05": (255, "spr_blt_p05b")}
    for number, name, fn, org, what in shots:
        base = fn()
        s.append(Sprite(number, name, recoloured(base, art_fx.ENERGY_P1), org, "used", what))
        n2, name2 = twins[name]
        s.append(Sprite(n2, name2, recoloured(base, art_fx.ENERGY_P2), org, "used",
                        "second player's " + what.split(":")[0].split(",")[0]))
    s.append(Sprite(247, "spr_blt_p03", art_fx.explosion(32, 8, 11), (16, 16), [4, 4, 27, 27],
                    "missile explosion, 8 frames (about 11 steps at 0.7)"))

    s.append(Sprite(256, "spr_eft00", art_fx.hero_death(), (24, 38), "used",
                    "hero's death: flash, rings of light, helmet thrown back; 10 frames (25 steps at 0.4)"))
    s.append(Sprite(257, "spr_eft01", art_fx.puff_death(), (16, 26), "used",
                    "enemy's death pop, 6 frames (10 steps at 0.6)"))
    s.append(Sprite(258, "spr_eft03", art_fx.star_flash(), (8, 8), "used",
                    "flash: 0 small, 1 full, 2 half, 3 sparkle"))
    s.append(Sprite(259, "spr_eft04", art_fx.explosion(48, 10, 29), (24, 24), "used",
                    "large explosion, 10 frames (12.5 steps at 0.8)"))
    s.append(Sprite(260, "spr_eft05", art_fx.blast(), (6, 12), "used",
                    "blast facing right: 0-2 fire, 3-5 smoke (drawn 8 px back by the game)"))
    s.append(Sprite(261, "spr_eft08", art_fx.splash(16, 16, "leaf", "yellow", 1), (8, 15), "used",
                    "acid splash on a hazard strip, origin at its foot, 5 frames"))
    s.append(Sprite(262, "spr_eft09", art_fx.splash(16, 12, "blue", "cyan", 2), (8, 11), "used",
                    "water splash on a wall top, origin at its foot, 5 frames"))
    s.append(Sprite(263, "spr_eft13", art_fx.muzzle_charge(), (12, 12), "used",
                    "muzzle flash of the final boss's shot, 6 frames (its length delays the shot)"))
    s.append(Sprite(264, "spr_eft14", art_fx.bolt_burst(), (12, 23), "used",
                    "bolt striking the ground, origin at the point of impact, 6 frames"))

    s.append(Sprite(265, "spr_item_b", art_fx.item_b(), (4, 7), "full", "level-gauge item: a gold gem"))
    s.append(Sprite(266, "spr_item_hp", art_fx.item_hp(), (4, 7), "full", "health item: a heart"))
    s.append(Sprite(267, "spr_item_ammo", art_fx.item_ammo(), (4, 7), "full", "ammunition item: a clip of shells"))

    s.append(Sprite(72, "spr_hud_frame", art_ui.hud_frame(), (0, 0), "full", "plate under the sub-weapon icon"))
    s.append(Sprite(140, "spr_hud_weapon", art_ui.hud_weapon(), (0, 0), "full",
                    "sub-weapon icons: 0 throw, 1 missile, 2 burst shell"))
    s.append(Sprite(115, "spr_hud_player", art_ui.hud_player(), (0, 0), "full", "player badges: 0 first, 1 second"))
    s.append(Sprite(70, "spr_hud_cell", art_ui.hud_cell(), (0, 0), "full",
                    "cells: 0/1 first player's health full/empty, 2/3 second player's, 4/5 gauge full/empty"))

    lg = art_ui.logo()
    s.append(Sprite(268, "spr_logo", lg, (lg[0].w // 2, 0), "full",
                    "start-up logo, drawn at 0.3 (300 x 132 on screen); origin at the top middle, "
                    "so o_logo belongs at x 200"))
    s.append(Sprite(269, "spr_wall", art_ui.wall(), (0, 0), "full", "wall: stone bricks"))
    s.append(Sprite(270, "spr_plat", art_ui.plat(), (0, 0), "full",
                    "one-way platform: a plank whose top row is the surface; rows are uniform so it stretches"))
    s.append(Sprite(271, "spr_tiles_sandbox", art_ui.tiles(), (0, 0), "full",
                    "tileset (Tiled id = frame + 1): 0 ground top, 1 ground fill, 2 brick, 3 ledge, "
                    "4 ground top left end, 5 ground top right end, 6 ground left side, 7 ground right side"))
    s.sort(key=lambda sp: sp.number)
    numbers = [sp.number for sp in s]
    names = [sp.name for sp in s]
    assert len(set(numbers)) == len(numbers) and len(set(names)) == len(names)
    return s


README_HEAD = """# Sprites

Made by `tools/make_sprites.py` (Python 3, standard library only); edit the script and run it
again rather than editing the PNGs. Each PNG is a horizontal strip of equal frames; the
manifest `sprites.json` gives each sprite's number, frame size, origin and collision box
(inclusive, in frame pixels). All art uses one 16-colour palette with a dark outline.

Actors have their origin on the row of their soles, in the middle of their feet; walls,
platforms, tiles and the display's pieces on their top-left pixel; shots and most effects on
their centre. The heroes face right in the strips.

| number | name | frames | size | shows |
|---:|---|---:|---|---|
"""


README_TAIL = """
Notes

- The hero strips follow the frame numbers of the heroes' state records; the game itself
  lifts walk frames 6, 7, 9 and 10 by a pixel and pushes the reaching frames forward, so
  those frames are drawn with the planted foot one row low and the fist short of its reach.
  Both heroes and the afterimage share the numbering.
- The hero's frames are 48 x 40 with the origin at (24, 37); their box equals the standing
  mask's, but the heroes collide through `spr_mask_hero` / `spr_mask_hero_low`.
- Shots of the second player (`..b`, `spr_blt_p02c`) are the first player's shapes in cool
  colours; the missile explosion `spr_blt_p03` is shared.
- Shots, the explosion and the effects animate by their object's image speed; their frame
  counts set how long the explosion and the effects last.
- `spr_logo` is drawn at a scale of 0.3: it is laid out on 10-pixel cells so that each cell
  becomes exactly 3 screen pixels.
- `spr_tiles_sandbox` is a Tiled tileset of 16 x 16 tiles: Tiled tile id k shows frame k - 1.

Regenerate with `python3 tools/make_sprites.py`; add `--sheet /tmp/sheet.png` for a contact
sheet of every sprite at four times its size.
"""


def write_all(out_dir, sprites):
    os.makedirs(out_dir, exist_ok=True)
    keep = {sp.name + ".png" for sp in sprites}
    for fn in os.listdir(out_dir):
        if fn.endswith(".png") and fn not in keep:
            os.remove(os.path.join(out_dir, fn))
    for sp in sprites:
        write_png(os.path.join(out_dir, sp.name + ".png"), strip_rows(sp.frames))
    with open(os.path.join(out_dir, "sprites.json"), "w") as f:
        lines = [json.dumps(sp.manifest()) for sp in sprites]
        f.write('{ "sprites": [\n  ' + ",\n  ".join(lines) + " ] }\n")
    with open(os.path.join(out_dir, "README.md"), "w") as f:
        f.write(README_HEAD)
        for sp in sprites:
            f.write("| %d | `%s` | %d | %d x %d | %s |\n" % (sp.number, sp.name, len(sp.frames), sp.w, sp.h, sp.what))
        f.write(README_TAIL)


DIG = {"0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
       "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
       "8": "111101111101111", "9": "111101111001111"}


def contact_sheet(path, sprites, scale=4, width=720):
    """All sprites, frames side by side, each row labelled with the sprite number."""
    bg, chk = (58, 66, 88, 255), (50, 57, 77, 255)
    rows = []
    for sp in sprites:
        frames = sp.frames
        if sp.name == "spr_logo":           # shown as the game draws it
            f = frames[0]
            step = 10 / 3
            small = Canvas(int(f.w * 0.3), int(f.h * 0.3))
            for y in range(small.h):
                for x in range(small.w):
                    small.px[y][x] = f.px[int((y + 0.5) * step)][int((x + 0.5) * step)]
            frames = [small]
        rows.append((sp, frames))
    # each sprite is a block: its number, then its frames wrapping within the width
    placed, y, x, line_h = [], 0, 0, 0
    for sp, frames in rows:
        fw, fh = frames[0].w, frames[0].h
        per_line = max(1, min(len(frames), (width - 14) // (fw + 2)))
        lines = (len(frames) + per_line - 1) // per_line
        bw, bh = 14 + per_line * (fw + 2), lines * (fh + 2)
        if x + bw > width and x > 0:
            y += line_h + 6
            x, line_h = 0, 0
        placed.append((x, y, sp, frames, per_line))
        x += bw + 6
        line_h = max(line_h, bh)
    total_h = y + line_h + 8
    img = [[bg] * width for _ in range(total_h)]
    for (x, y, sp, frames, per_line) in placed:
        for k, ch in enumerate(str(sp.number)):
            bits = DIG[ch]
            for j in range(5):
                for i in range(3):
                    if bits[j * 3 + i] == "1":
                        img[y + 1 + j][x + k * 4 + i] = (255, 255, 255, 255)
        for n, f in enumerate(frames):
            fx = x + 14 + (n % per_line) * (f.w + 2)
            fy = y + (n // per_line) * (f.h + 2)
            for yy in range(f.h):
                for xx in range(f.w):
                    p = f.px[yy][xx]
                    col = rgba(p) if p is not None else (chk if ((xx // 4 + yy // 4) % 2) else bg)
                    if col[3] < 255:
                        a = col[3] / 255
                        col = tuple(int(col[i] * a + chk[i] * (1 - a)) for i in range(3)) + (255,)
                    img[fy + 1 + yy][fx + 1 + xx] = col
    big = []
    for r in img:
        wide = []
        for p in r:
            wide.extend([p] * scale)
        for _ in range(scale):
            big.append(wide)
    write_png(path, big)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "sprites"))
    ap.add_argument("--sheet", help="also write a contact sheet PNG here")
    args = ap.parse_args()
    sprites = build()
    write_all(os.path.normpath(args.out), sprites)
    if args.sheet:
        contact_sheet(args.sheet, sprites)
    print("%d sprites written to %s" % (len(sprites), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
