#!/usr/bin/env python3
"""Writes data/rooms/: the room table rooms.json and a Tiled map (JSON) per room.

The front-end rooms and the sandbox are made here. The gameplay rooms get a
placeholder map only when theirs is missing, so that rooms laid out in Tiled
are kept; --force writes the placeholders over them.

    python3 tools/make_rooms.py [--force]
"""
import argparse
import json
import os
import sys

TILE = 16
VIEW_W, VIEW_H = 400, 240
ROOMS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "rooms")

# Stage rooms in order, with their section objects: rooms 4 to 21.
SECTIONS = ["0a", "0b", "0c", "1a", "1b", "1c", "1d", "2a", "2b", "2c", "2d",
            "3a", "3b", "3c", "3d", "4a", "4b", "4c"]


class Map:
    """A Tiled 1.8 orthogonal map holding one object layer, "instances"."""

    def __init__(self, width, height, background="#000000"):
        assert width % TILE == 0 and height % TILE == 0
        self.width, self.height, self.background = width, height, background
        self.objects = []
        self.tile_layers = []   # drawn under the instances
        self.tilesets = []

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
        self.tile_layers.append({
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
            "nextlayerid": len(self.tile_layers) + 2, "nextobjectid": len(self.objects) + 1,
            "tilesets": self.tilesets,
            "layers": [dict(layer, id=i + 1) for i, layer in enumerate(self.tile_layers)] + [{
                "id": len(self.tile_layers) + 1, "name": "instances", "type": "objectgroup",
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


def placeholder(section):
    """A stand-in for a gameplay room until it is laid out: a floor and its section object."""
    m = Map(VIEW_W, VIEW_H)
    m.rect("o_wall", 0, VIEW_H - TILE, VIEW_W, TILE)
    if section == "1d":
        # The stage-2 boss core waits for this static part, which only the room places.
        m.point("o_enemy13", 304, 136)
    # Last, so the floor exists when its create handler places the heroes.
    m.point("o_stage" + section, 0, 0)
    return m


# Frames of spr_tiles_sandbox.
GROUND_TOP, GROUND, BRICK = 0, 1, 2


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
    m.tiles("walls", "spr_tiles_sandbox", 8, grid)  # the walls themselves are not drawn
    m.rect("o_plat", 192, 160, 96, 16)      # raised ledge, one-way
    m.rect("o_plat", 320, 112, 64, 16)      # higher ledge
    # Walkers, placed on the surface they stand on: one walks off the raised ledge, one
    # turns at the tall wall, a sturdier one waits beyond it until the view scrolls there.
    m.point("o_enemy00", 256, 160)
    m.point("o_enemy00", 480, 208)
    m.point("o_enemy00a", 704, 208)
    # Last, so the ground exists when it places the heroes: standing on it, at its own position.
    m.point("o_stage_sandbox", 48, 207)
    return m


def rooms():
    """(number, name, map) for every room; the first is where the game starts."""
    table = [(1, "r_logo", logo_room()), (2, "r_title", single("o_title")),
             (3, "r_cutscene", single("o_cutscene"))]
    table += [(4 + i, "r_stage" + s, placeholder(s)) for i, s in enumerate(SECTIONS)]
    table += [(22, "r_end", single("o_end")), (23, "r_sandbox", sandbox())]
    return table


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--force", action="store_true", help="write placeholders over the gameplay rooms too")
    args = ap.parse_args()
    os.makedirs(ROOMS_DIR, exist_ok=True)
    entries = []
    for number, name, m in rooms():
        file = name + ".json"
        path = os.path.join(ROOMS_DIR, file)
        entries.append({"number": number, "name": name, "file": file})
        if name.startswith("r_stage") and os.path.exists(path) and not args.force:
            continue
        write(path, m.to_json())
    write(os.path.join(ROOMS_DIR, "rooms.json"), {"rooms": entries}, compact_items=True)
    return 0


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
