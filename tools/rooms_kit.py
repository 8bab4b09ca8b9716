"""Building blocks for the gameplay rooms: solid ground and walls (o_wall), one-way
ledges (o_plat), placed enemies and hazards, looks (belts and platform looks, rectangles
scaled against their sprites), the tile layers that draw the solids in a stage's tileset
and the back wall behind them, and each room's walkthrough (the route the tests play).
make_rooms.py lays the stage's sky and picture behind it all.

Every stage tileset has the same 16 frames: 0 ground top, 1 ground fill, 2 wall,
3 ledge, 4 ground top left end, 5 ground top right end, 6 fill left side, 7 fill right
side, 8 wall top, 9 back wall, 10 ledge left end, 11 ledge right end, 12-14 decorations,
15 ceiling. Walls and ledges are invisible objects: only their tiles show.
"""

TILE = 16
VIEW_W, VIEW_H = 400, 240

# Tileset frames.
T_TOP, T_FILL, T_WALL, T_LEDGE = 0, 1, 2, 3
T_TOP_L, T_TOP_R, T_SIDE_L, T_SIDE_R = 4, 5, 6, 7
T_WALL_TOP, T_BACK, T_LEDGE_L, T_LEDGE_R = 8, 9, 10, 11
T_DECO = (12, 13, 14)
T_CEILING = 15
TILESET_FRAMES = 16

# Materials of the solidity grid.
GROUND, WALL, LEDGE = "G", "W", "L"


class Route:
    """The walkthrough of a room, as commands for the tests' pilot. Heights are the tops
    of the surfaces landed on; the pilot's hero stands 1 px above them.

    walk(x)                 walk along the ground to x
    jump(x, top, delay=0)   jump and steer to x (after `delay` steps straight up),
                            landing on the surface whose top is `top`
    drop(x, top)            walk off an edge towards x and land on `top`
    dash(x, top, at)        jump towards x and air-dash after `at` steps in the air
    kick(x, top)            jump at the wall ahead and wall-kick up the shaft, then
                            steer to x and land on `top`
    wait(n)                 stand still n steps
    phase(k)                the section's phase (`step`) is k here
    """

    def __init__(self):
        self.commands = []

    def _do(self, *cmd):
        self.commands.append(list(cmd))
        return self

    def walk(self, x):
        return self._do("walk", x)

    def jump(self, x, top, delay=0):
        return self._do("jump", x, top, delay)

    def drop(self, x, top):
        return self._do("drop", x, top)

    def dash(self, x, top, at):
        return self._do("dash", x, top, at)

    def kick(self, x, top):
        return self._do("kick", x, top)

    def wait(self, n):
        return self._do("wait", n)

    def phase(self, k):
        return self._do("phase", k)


class Level:
    """A gameplay room being built: solids and ledges on the 16-pixel grid, instances,
    tiles painted from the solids, a background, and its route."""

    def __init__(self, name, width, height, stage, background="#101018"):
        assert width % TILE == 0 and height % TILE == 0, name
        self.name, self.width, self.height, self.stage = name, width, height, stage
        self.background = background
        self.cols, self.rows = width // TILE, height // TILE
        self.cells = [[None] * self.cols for _ in range(self.rows)]
        self.back = [[None] * self.cols for _ in range(self.rows)]
        self.solids = []      # (object, x, y, w, h)
        self.actors = []      # (object, x, y, props)
        self.looks = []       # (object, x, y, w, h, props): belts and platform looks
        self.route = Route()
        self.deco_seed = sum(map(ord, name))

    # ---- geometry ----

    def _mark(self, x, y, w, h, material):
        assert x % TILE == 0 and y % TILE == 0 and w % TILE == 0 and h % TILE == 0, (self.name, x, y, w, h)
        assert 0 <= x and x + w <= self.width and 0 <= y and y + h <= self.height, (self.name, x, y, w, h)
        for r in range(y // TILE, (y + h) // TILE):
            for c in range(x // TILE, (x + w) // TILE):
                self.cells[r][c] = material

    def ground(self, x0, x1, top, bottom=None):
        """Solid ground from x0 to x1 whose surface is at `top`, down to `bottom` (the room's floor)."""
        bottom = self.height if bottom is None else bottom
        self.solids.append(("o_wall", x0, top, x1 - x0, bottom - top))
        self._mark(x0, top, x1 - x0, bottom - top, GROUND)

    def wall(self, x0, y0, x1, y1):
        """A solid block of masonry: pillars, shaft walls, ceilings."""
        self.solids.append(("o_wall", x0, y0, x1 - x0, y1 - y0))
        self._mark(x0, y0, x1 - x0, y1 - y0, WALL)

    def ledge(self, x0, x1, top):
        """A one-way ledge: jumped through from below, stood on from above."""
        self.solids.append(("o_plat", x0, top, x1 - x0, TILE))
        self._mark(x0, top, x1 - x0, TILE, LEDGE)

    def backdrop(self, x0, y0, x1, y1):
        """Back wall behind the actors (halls, shafts), drawn where nothing solid is."""
        for r in range(y0 // TILE, y1 // TILE):
            for c in range(x0 // TILE, x1 // TILE):
                self.back[r][c] = T_BACK

    def enemy(self, obj, x, top, **props):
        """An enemy standing on the surface at `top`."""
        self.actors.append((obj, x, top - 1, props))

    def row_enemy(self, obj, x, top, **props):
        """An enemy that watches for heroes level with its feet (the crawler, the mine):
        placed on the surface's top row, so that the pixel every enemy rises on creation
        leaves its feet where a standing hero's are."""
        self.place(obj, x, top, **props)

    def look(self, obj, x, y, w, h, **props):
        """A belt or a platform look, as a rectangle scaled against its sprite. Every look
        is a one-way platform: unless the heroes are meant to ride it, place it where its
        top is out of their reach (under a ceiling, inside a wall) or where they stand
        anyway (on the ground's top)."""
        self.looks.append((obj, x, y, w, h, props))

    def place(self, obj, x, y, **props):
        """An enemy at its origin: fliers, rails, hatches hung from a ceiling (y its underside)."""
        self.actors.append((obj, x, y, props))

    # ---- tiles ----

    def _solid(self, r, c, materials=(GROUND, WALL)):
        if c < 0 or c >= self.cols:
            return True            # the room's sides continue the ground
        if r < 0:
            return False
        if r >= self.rows:
            return True
        return self.cells[r][c] in materials

    def front_tiles(self):
        grid = [[None] * self.cols for _ in range(self.rows)]
        for r in range(self.rows):
            for c in range(self.cols):
                m = self.cells[r][c]
                if m == LEDGE:
                    left = self.cells[r][c - 1] == LEDGE if c > 0 else False
                    right = self.cells[r][c + 1] == LEDGE if c + 1 < self.cols else False
                    grid[r][c] = T_LEDGE if left and right else T_LEDGE_L if right else T_LEDGE_R if left else T_LEDGE
                elif m == WALL:
                    grid[r][c] = T_WALL if self._solid(r - 1, c) else T_WALL_TOP
                elif m == GROUND:
                    open_up = not self._solid(r - 1, c)
                    open_l, open_r = not self._solid(r, c - 1), not self._solid(r, c + 1)
                    if open_up:
                        grid[r][c] = T_TOP_L if open_l and not open_r else T_TOP_R if open_r and not open_l else T_TOP
                    elif not self._solid(r + 1, c):
                        grid[r][c] = T_CEILING
                    else:
                        grid[r][c] = T_SIDE_L if open_l and not open_r else T_SIDE_R if open_r and not open_l else T_FILL
        return grid

    def back_tiles(self):
        """The back wall, and a few decorations standing on open ground tops."""
        grid = [[None] * self.cols for _ in range(self.rows)]
        seed = self.deco_seed
        for r in range(self.rows):
            for c in range(self.cols):
                if self.cells[r][c] is not None:
                    continue
                if self.back[r][c] is not None:
                    grid[r][c] = self.back[r][c]
                if r + 1 < self.rows and self.cells[r + 1][c] == GROUND:
                    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
                    if seed % 7 == 0:
                        grid[r][c] = T_DECO[(seed >> 8) % 3]
        return grid


def check_level(level):
    """Cheap sanity checks at generation time; the tests lint the rest."""
    for obj, x, y, props in level.actors:
        assert 0 <= x < level.width and 0 <= y < level.height, (level.name, obj, x, y)
