#!/usr/bin/env python3
"""Writes data/rooms/: the room table rooms.json, a Tiled map (JSON) per room, and
routes.json, the walkthrough of every ordinary gameplay room that the tests play.

The front-end rooms, the sandbox and the eighteen gameplay rooms (designed in
rooms_stages.py with the pieces of rooms_kit.py) are all made here; edit the scripts
and run them again rather than editing the maps.

    python3 tools/make_rooms.py [--out DIR] [--preview DIR]

It reads data/objects.json and data/sprites/ (make_sprites.py first); --out writes the
rooms elsewhere than data/rooms.

--preview writes a picture of each gameplay room (half size): ground brown, walls grey,
ledges yellow, enemies red, the birth point green, the route's landings blue.
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True      # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rooms_kit  # noqa: E402
import rooms_stages  # noqa: E402

TILE = 16
VIEW_W, VIEW_H = 400, 240
DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SPRITES_DIR = os.path.join(DATA_DIR, "sprites")
SPRITES_JSON = os.path.join(SPRITES_DIR, "sprites.json")
OBJECTS_JSON = os.path.join(DATA_DIR, "objects.json")

# How far the stage's sky and picture move with the camera (1 fixed to the room): half
# its pace sideways, keeping to the room's bottom. One pace for both, so the runner
# keeps them as one plane under the tiles.
FAR_PARALLAX = (0.5, 1)

# Stage rooms in order, with their section objects: rooms 4 to 21.
SECTIONS = ["0a", "0b", "0c", "1a", "1b", "1c", "1d", "2a", "2b", "2c", "2d",
            "3a", "3b", "3c", "3d", "4a", "4b", "4c"]


class Map:
    """A Tiled 1.8 orthogonal map holding one object layer, "instances"."""

    def __init__(self, width, height, background="#000000"):
        assert width % TILE == 0 and height % TILE == 0
        self.width, self.height, self.background = width, height, background
        self.objects = []
        self.layers = []        # drawn under the instances, first at the back
        self.tilesets = []

    def image_layer(self, name, sprite, x=0, y=0, repeatx=False, repeaty=False, parallax=(1, 1)):
        """A sprite's picture, tiled across the view where it repeats; parallax (x, y) is how
        far it moves with the camera (Tiled 1.5+), 1 fixed to the room."""
        layer = {"name": name, "type": "imagelayer", "image": "../sprites/%s.png" % sprite,
                 "offsetx": x, "offsety": y, "x": 0, "y": 0, "opacity": 1, "visible": True,
                 "repeatx": repeatx, "repeaty": repeaty}
        if parallax != (1, 1):
            layer["parallaxx"], layer["parallaxy"] = parallax
        self.layers.append(layer)

    def tiles(self, name, sprite, frames, grid):
        """A tile layer drawn from a sprite's frames; grid holds frame numbers, None for empty."""
        if not any(t["name"] == sprite for t in self.tilesets):
            # Embedded so Tiled shows the tiles; the game reads only firstgid and the layer's tileset.
            self.tilesets.append({
                "firstgid": 1 + sum(t["tilecount"] for t in self.tilesets), "name": sprite,
                "image": "../sprites/%s.png" % sprite, "imagewidth": TILE * frames, "imageheight": TILE,
                "tilewidth": TILE, "tileheight": TILE, "tilecount": frames, "columns": frames,
                "margin": 0, "spacing": 0})
        first = next(t["firstgid"] for t in self.tilesets if t["name"] == sprite)
        self.layers.append({
            "name": name, "type": "tilelayer", "x": 0, "y": 0, "opacity": 1, "visible": True,
            "width": self.width // TILE, "height": self.height // TILE,
            "data": [0 if f is None else first + f for row in grid for f in row],
            "properties": [{"name": "tileset", "type": "string", "value": sprite}]})

    def _add(self, obj, x, y, props):
        o = {"id": len(self.objects) + 1, "name": "", "type": obj, "x": x, "y": y,
             "width": 0, "height": 0, "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": k, "type": "float" if isinstance(v, float) else
                                "int" if isinstance(v, int) else "string", "value": v}
                               for k, v in props.items()]
        self.objects.append(o)
        return o

    def point(self, obj, x, y, **props):
        """An actor or controller, at its origin."""
        self._add(obj, x, y, props)["point"] = True

    def rect(self, obj, x, y, w, h, **props):
        """A wall or platform: top-left corner and size, in pixels."""
        o = self._add(obj, x, y, props)
        o["width"], o["height"] = w, h

    def to_json(self):
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": self.width // TILE, "height": self.height // TILE,
            "tilewidth": TILE, "tileheight": TILE,
            "backgroundcolor": self.background,
            "compressionlevel": -1,
            "properties": [{"name": "speed", "type": "int", "value": 60}],
            "nextlayerid": len(self.layers) + 2, "nextobjectid": len(self.objects) + 1,
            "tilesets": self.tilesets,
            "layers": [dict(layer, id=i + 1) for i, layer in enumerate(self.layers)] + [{
                "id": len(self.layers) + 1, "name": "instances", "type": "objectgroup",
                "draworder": "index", "opacity": 1, "visible": True, "x": 0, "y": 0,
                "objects": self.objects,
            }],
        }


def logo_room():
    m = Map(VIEW_W, VIEW_H)
    m.point("o_logo", 200, 48)      # first instance of the game; its create handler sets y and scale
    m.point("o_view", 0, 0)         # persistent: placed here once, lives for the whole run
    return m


def single(obj):
    m = Map(VIEW_W, VIEW_H)
    m.point(obj, 0, 0)
    return m


# Birth points of the sections (first hero), for the preview.
BIRTH = {"r_stage0a": (104, 191), "r_stage0b": (144, 575), "r_stage0c": (88, 207),
         "r_stage1a": (80, 431), "r_stage1b": (80, 1183), "r_stage1c": (56, 127),
         "r_stage1d": (56, 175), "r_stage2a": (56, 143), "r_stage2b": (112, 96),
         "r_stage2c": (80, 1855), "r_stage2d": (80, 207), "r_stage3a": (56, 191),
         "r_stage3b": (56, 143), "r_stage3c": (48, 143), "r_stage3d": (88, 207),
         "r_stage4a": (64, 1887), "r_stage4b": (88, 191), "r_stage4c": (88, 191)}
def top_colour(png):
    """The commonest colour of a PNG's top row, as "#rrggbb"."""
    import struct
    import zlib
    with open(png, "rb") as f:
        data = f.read()
    pos, idat, width, channels = 8, b"", 0, 4
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, _, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), png
            channels = 3 if kind == 2 else 4
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    kind, row = raw[0], bytearray(raw[1:1 + width * channels])
    for i in range(len(row)):   # the first row: no row above it
        left = row[i - channels] if i >= channels else 0
        if kind in (1, 4):
            row[i] = (row[i] + left) & 0xFF
        elif kind == 3:
            row[i] = (row[i] + left // 2) & 0xFF
    pixels = [tuple(row[i:i + 3]) for i in range(0, len(row), channels)]
    r, g, b = max(set(pixels), key=pixels.count)
    return "#%02x%02x%02x" % (r, g, b)


def load_sprites():
    """sprites.json's entries by name; none when make_sprites.py has not run yet."""
    try:
        with open(SPRITES_JSON, encoding="utf-8") as f:
            return {s["name"]: s for s in json.load(f)["sprites"]}
    except OSError:
        return {}


def require_sprite(sprites, name):
    if name not in sprites:
        sys.exit("make_rooms: %s is not in %s; run tools/make_sprites.py first" % (name, SPRITES_JSON))
    return sprites[name]


def gameplay_room(level, section, sprites):
    """The Tiled map of a designed room: its sky and picture, the back wall's and the solids'
    tiles, then the solids, the looks, the actors and last its section object."""
    tileset, background = "spr_tiles_stage%d" % level.stage, "spr_bg_stage%d" % level.stage
    sky_sprite = "spr_sky_stage%d" % level.stage
    for sprite in (tileset, background, sky_sprite):
        require_sprite(sprites, sprite)
    # The map's background colour: the top of the picture, which the sky layer covers.
    sky = top_colour(os.path.join(SPRITES_DIR, background + ".png"))
    m = Map(level.width, level.height, sky)
    # Its sky over the whole room, so no view above the picture shows a flat colour; both
    # drift behind the tiles.
    m.image_layer("sky", sky_sprite, y=level.height - VIEW_H, repeatx=True, repeaty=True, parallax=FAR_PARALLAX)
    m.image_layer("background", background, y=level.height - VIEW_H, repeatx=True, parallax=FAR_PARALLAX)
    m.tiles("back", tileset, rooms_kit.TILESET_FRAMES, level.back_tiles())
    m.tiles("front", tileset, rooms_kit.TILESET_FRAMES, level.front_tiles())
    for obj, x, y, w, h in level.solids:
        m.rect(obj, x, y, w, h)
    for obj, x, y, w, h, props in level.looks:
        m.rect(obj, x, y, w, h, **props)
    for obj, x, y, props in level.actors:
        m.point(obj, x, y, **props)
    # Last, so the ground exists when its create handler places the heroes.
    m.point(section, 0, 0)
    return m


def wall_mask(sprites):
    """o_wall's collision box as the loader measures a placed rectangle against it:
    (width, height, bbox) of the sprite or mask objects.json gives it."""
    with open(OBJECTS_JSON, encoding="utf-8") as f:
        wall = next(o for o in json.load(f)["objects"] if o["name"] == "o_wall")
    s = require_sprite(sprites, wall.get("sprite") or wall.get("mask"))
    return s["width"], s["height"], s.get("bbox", [0, 0, s["width"] - 1, s["height"] - 1])


def check_solid_cells(level, m, mask):
    """The walls written must be solid exactly where the room was designed solid, on the
    8-pixel grid the walls are measured in: a change of o_wall's mask (8 x 8 since the
    hazards scale their walls in 8-pixel units) rescales every rectangle with it, and
    this is the check that the ground stayed put. Returns the cells that differ."""
    unit = 8
    mw, mh, (bl, bt, br, bb) = mask
    solid = set()
    for o in m.objects:
        if o["type"] != "o_wall":
            continue
        xs, ys = o["width"] / mw, o["height"] / mh
        x0, y0 = o["x"] + bl * xs, o["y"] + bt * ys
        x1, y1 = o["x"] + (br + 1) * xs, o["y"] + (bb + 1) * ys
        for r in range(int(y0 // unit), int(-(-y1 // unit))):
            for c in range(int(x0 // unit), int(-(-x1 // unit))):
                solid.add((c, r))
    designed = {(c * 2 + i, r * 2 + j) for r in range(level.rows) for c in range(level.cols)
                if level.cells[r][c] in (rooms_kit.GROUND, rooms_kit.WALL) for i in (0, 1) for j in (0, 1)}
    return sorted(solid ^ designed)


def preview(level, path):
    """A half-size picture of a room's layout and route."""
    from sprite_kit import write_png
    w, h = level.width // 2, level.height // 2
    sky, colours = (24, 24, 40, 255), {rooms_kit.GROUND: (120, 84, 52, 255), rooms_kit.WALL: (110, 110, 120, 255),
                                       rooms_kit.LEDGE: (230, 200, 60, 255)}
    rows = [[sky] * w for _ in range(h)]
    for r in range(level.rows):
        for c in range(level.cols):
            m = level.cells[r][c]
            if m is None:
                continue
            ys = range(r * 8, r * 8 + (3 if m == rooms_kit.LEDGE else 8))
            for y in ys:
                for x in range(c * 8, c * 8 + 8):
                    rows[y][x] = colours[m]

    def dot(x, y, colour, size=2):
        for yy in range(int(y // 2) - size, int(y // 2) + 1):
            for xx in range(int(x // 2) - size // 2, int(x // 2) + size // 2 + 1):
                if 0 <= xx < w and 0 <= yy < h:
                    rows[yy][xx] = colour
    for obj, x, y, props in level.actors:
        dot(x, y, (230, 40, 40, 255), 6)
    for cmd in level.route.commands:
        if cmd[0] in ("jump", "drop", "dash", "kick"):
            dot(cmd[1], cmd[2] - 1, (60, 140, 255, 255), 4)
    if level.name in BIRTH:
        dot(*BIRTH[level.name], (40, 230, 80, 255), 8)
    write_png(path, rows)
# Frames of spr_tiles_sandbox.
GROUND_TOP, GROUND, BRICK, LEDGE = 0, 1, 2, 3


def sandbox():
    """A gameplay room for trying out the heroes: ground, a wall to cling to, one-way
    ledges, twice the view's width so the camera scrolls; outside the room chain."""
    m = Map(800, VIEW_H, "#202838")
    walls = [(0, 208, 800, 32),     # ground, two tiles deep
             (0, 0, 16, 208),       # left edge
             (560, 64, 32, 144),    # tall wall to cling to and kick off
             (784, 0, 16, 208)]     # right edge
    cols, rows = 800 // TILE, VIEW_H // TILE
    grid = [[None] * cols for _ in range(rows)]
    for x, y, w, h in walls:
        m.rect("o_wall", x, y, w, h)
        for r in range(y // TILE, (y + h) // TILE):
            for c in range(x // TILE, (x + w) // TILE):
                grid[r][c] = BRICK
    for c in range(cols):   # the ground's surface row and its fill
        grid[13][c], grid[14][c] = GROUND_TOP, GROUND
    ledges = [(192, 160, 96),   # raised ledge, one-way
              (320, 112, 64)]   # higher ledge
    for x, y, w in ledges:
        m.rect("o_plat", x, y, w, 16)
        for c in range(x // TILE, (x + w) // TILE):
            grid[y // TILE][c] = LEDGE
    m.tiles("walls", "spr_tiles_sandbox", 8, grid)  # walls and ledges themselves are not drawn
    # Walkers, placed on the surface they stand on: one walks off the raised ledge, one
    # turns at the tall wall, a sturdier one waits beyond it until the view scrolls there.
    m.point("o_enemy00", 256, 160)
    m.point("o_enemy00", 480, 208)
    m.point("o_enemy00a", 704, 208)
    # Last, so the ground exists when it places the heroes: standing on it, at its own position.
    m.point("o_stage_sandbox", 48, 207)
    return m


def levels():
    """The gameplay rooms, rooms 4 to 21 in order, with their section objects."""
    out = []
    for i, (section, design) in enumerate(zip(SECTIONS, rooms_stages.ROOMS)):
        level = design()
        assert level.name == "r_stage" + section, (level.name, section)
        rooms_kit.check_level(level)
        out.append((4 + i, level, "o_stage" + section))
    return out


def rooms(designed, sprites):
    """(number, name, map) for every room; the first is where the game starts."""
    table = [(1, "r_logo", logo_room()), (2, "r_title", single("o_title")),
             (3, "r_cutscene", single("o_cutscene"))]
    table += [(n, level.name, gameplay_room(level, section, sprites)) for n, level, section in designed]
    table += [(22, "r_end", single("o_end")), (23, "r_sandbox", sandbox())]
    return table


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", metavar="DIR", default=os.path.join(DATA_DIR, "rooms"),
                    help="where the rooms are written (data/rooms by default)")
    ap.add_argument("--preview", metavar="DIR", help="also write a picture of each gameplay room there")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    designed = levels()
    sprites = load_sprites()
    mask = wall_mask(sprites)
    entries = []
    table = rooms(designed, sprites)
    maps = {name: m for _, name, m in table}
    for _, level, _ in designed:
        if bad := check_solid_cells(level, maps[level.name], mask):
            sys.exit("make_rooms: %s: the walls are not solid where the room is, at 8-px cells %s"
                     % (level.name, bad[:8]))
    for number, name, m in table:
        file = name + ".json"
        entries.append({"number": number, "name": name, "file": file})
        write(os.path.join(args.out, file), m.to_json())
    write(os.path.join(args.out, "rooms.json"), {"rooms": entries}, compact_items=True)
    routes = {level.name: level.route.commands for _, level, _ in designed if level.route.commands}
    write_routes(os.path.join(args.out, "routes.json"), routes)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for _, level, _ in designed:
            preview(level, os.path.join(args.preview, level.name + ".png"))
    return 0


def write_routes(path, routes):
    lines = ['  "%s": [\n' % name + ",\n".join("    " + json.dumps(c) for c in cmds) + "\n  ]"
             for name, cmds in routes.items()]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('{ "routes": {\n' + ",\n".join(lines) + "\n} }\n")


def write(path, doc, compact_items=False):
    if compact_items:
        key = next(iter(doc))
        text = '{ "%s": [\n' % key + ",\n".join("  " + json.dumps(e) for e in doc[key]) + "\n] }\n"
    else:
        # Tile data one map row to a line, as a grid, rather than one number to a line.
        grids = []
        for layer in doc.get("layers", []):
            if layer.get("type") == "tilelayer":
                w = layer["width"]
                rows = [layer["data"][i:i + w] for i in range(0, len(layer["data"]), w)]
                layer["data"] = "@grid%d@" % len(grids)
                grids.append("[\n" + ",\n".join("   " + ", ".join(map(str, r)) for r in rows) + "]")
        text = json.dumps(doc, indent=1) + "\n"
        for i, g in enumerate(grids):
            text = text.replace('"@grid%d@"' % i, g)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    sys.exit(main())
