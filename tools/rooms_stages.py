"""The eighteen gameplay rooms. Each ordinary room is fitted to its section's phases: the
thresholds where every hero must stand before the camera bounds move on, and the exit.

Moves the routes ask of the hero (its constants: walk 1.5 px a step, a held jump rises
50.6 px in 22 steps, an air dash carries about 53 px level, a wall kick rises like a
jump while drifting 1.5 px a step away from the wall):
- a step up of at most 48 px; a level gap of at most 64 px by a plain jump;
- gaps of 96 px only with the air dash;
- wall-kick shafts 48 px wide, the wall on the way out lower than the other;
- drops of any height, as long as the camera may follow.
"""
from rooms_kit import Level


def arena(name, stage, floor, side=16):
    """A boss room one view in size: a floor at `floor` between two side walls."""
    L = Level(name, 400, 240, stage)
    L.wall(0, 0, side, floor)
    L.ground(0, 400, floor)
    L.wall(400 - side, 0, 400, floor)
    return L

# ---- stage 1: ruins in a forest at dusk ----------------------------------------------------


def r_stage0a():
    """First room: walk, jump up steps, over pits and ledges, drop down; no bounds."""
    L = Level("r_stage0a", 3200, 240, 1)
    L.wall(0, 0, 16, 240)
    L.ground(16, 432, 192)
    L.ground(432, 560, 160)
    L.ground(560, 688, 128)
    L.ground(688, 864, 160)
    L.ground(912, 1232, 192)                 # pit 864..912
    L.ledge(1008, 1104, 144)
    L.ledge(1120, 1184, 96)
    L.ground(1296, 1520, 176)                # pit 1232..1296
    L.ledge(1440, 1488, 128)
    L.wall(1520, 96, 1552, 240)              # a ruined pillar, climbed from the ledge
    L.ground(1552, 1840, 192)
    L.ledge(1888, 1936, 176)                 # stepping stones over the long pit
    L.ledge(1984, 2032, 160)
    L.ledge(2080, 2128, 176)
    L.ground(2160, 2480, 192)
    L.ground(2480, 2640, 144)
    L.ground(2640, 3184, 192)
    L.wall(3184, 0, 3200, 240)
    for x, top in ((1180, 192), (1400, 176), (1720, 192), (2280, 192), (2400, 192)):
        L.enemy("o_enemy00", x, top)
    L.enemy("o_enemy00a", 2600, 144)
    L.enemy("o_enemy06", 2360, 192, xscale=-1)   # the soldier, penned between the long pit and the step
    L.row_enemy("o_enemy01", 1650, 192)      # the crawler, alone on the flat after the pillar
    L.enemy("o_enemy02", 2540, 144, xscale=-1)   # the first gunner, guarding the step up
    L.place("o_enemy05", 1700, 72)           # a diver over the ground past the pillar

    R = L.route
    R.wait(60)                               # the drop-in and its crouch
    R.walk(416).jump(470, 160)
    R.walk(548).jump(600, 128)
    R.walk(676).drop(720, 160)
    R.walk(856).jump(940, 192)
    R.walk(990).jump(1040, 144)
    R.walk(1096).jump(1150, 96)
    R.drop(1216, 192)
    R.walk(1224).jump(1320, 176)
    R.walk(1420).jump(1464, 128)
    R.walk(1484).jump(1536, 96)
    R.drop(1600, 192)
    R.walk(1832).jump(1912, 176)
    R.walk(1930).jump(2008, 160)
    R.walk(2026).jump(2104, 176)
    R.walk(2122).jump(2190, 192)
    R.walk(2470).jump(2520, 144)
    R.walk(2636).drop(2700, 192)
    R.walk(3040).phase(1)
    return L


def r_stage0b():
    """A climb on the left (ledges, then the first wall-kick shaft), a bridge along the
    top, a drop on the right and a run along the bottom with the first dash gap."""
    L = Level("r_stage0b", 2240, 624, 1)
    L.wall(0, 0, 16, 624)
    L.ground(16, 1040, 576)                  # the lower hall, where the heroes start
    L.wall(1040, 208, 1056, 624)             # its right end, under the bridge
    L.enemy("o_enemy00", 560, 576)
    L.enemy("o_enemy00", 820, 576)
    L.wall(608, 528, 656, 576)               # a fallen block in the hall
    # The climb, x <= 224 up to y 351.
    L.ledge(128, 208, 528)
    L.ledge(32, 112, 480)
    L.ledge(128, 208, 432)
    L.ledge(32, 112, 384)
    L.ledge(16, 320, 352)
    # The shaft: in under its left wall, kick up, out over the lower right wall.
    L.wall(256, 144, 272, 320)
    L.wall(320, 176, 336, 352)
    L.wall(336, 176, 688, 208)               # the bridge
    L.wall(736, 176, 1440, 208)              # gap 688..736
    L.backdrop(16, 208, 1440, 576)           # the ruined hall under it
    L.enemy("o_enemy00", 1000, 176)
    L.enemy("o_enemy00", 1200, 176)
    L.enemy("o_enemy03", 640, 176, xscale=-1)    # crouched at the bridge's end, facing the shaft
    L.row_enemy("o_enemy04", 1320, 176)      # a mine lying at the bridge's far end, seen from afar
    # The drop, x 1208..1592.
    L.ledge(1472, 1568, 336)
    L.ground(1056, 1760, 576)
    L.ground(1856, 1904, 576)                # the dash gap 1760..1856
    L.ground(1904, 2224, 544)
    L.wall(2224, 0, 2240, 624)
    L.enemy("o_enemy00", 1400, 576)
    L.enemy("o_enemy00a", 1500, 576)
    L.place("o_enemy05", 760, 440)           # a diver in the ruined hall

    R = L.route
    R.walk(168).jump(168, 528)
    R.walk(132).jump(72, 480)
    R.walk(108).jump(168, 432)
    R.walk(132).jump(72, 384)
    R.jump(72, 352)
    R.walk(200).phase(1)
    R.walk(296).kick(400, 176)
    R.phase(2)
    R.walk(680).jump(760, 176)
    R.walk(1380).phase(3)
    R.walk(1436).drop(1500, 336)
    R.walk(1564).drop(1600, 576)
    R.phase(4)
    R.walk(1754).dash(1880, 576, 20)
    R.walk(1896).jump(1940, 544)
    R.walk(2030).phase(5)
    return L


def r_stage0c():
    """Stage 1 boss room: a flat arena."""
    return arena("r_stage0c", 1, 208)


# ---- stage 2: the factory ------------------------------------------------------------------


def r_stage1a():
    """Along the factory floor, up a stack of ledges to the catwalk, along it to the exit."""
    L = Level("r_stage1a", 2400, 480, 2)
    L.wall(0, 0, 16, 480)
    L.wall(16, 224, 1008, 256)               # the floor's ceiling, at the top of the first view
    L.backdrop(16, 256, 1600, 432)
    L.backdrop(1008, 160, 1600, 256)
    L.ground(16, 640, 432)
    L.wall(288, 400, 336, 432)               # crates
    L.wall(480, 384, 528, 432)
    L.ledge(672, 704, 400)                   # over the pit 640..736
    L.ground(736, 1600, 432)
    L.wall(1600, 176, 1616, 480)
    L.enemy("o_enemy00", 420, 432)
    L.enemy("o_enemy00", 850, 432)
    L.enemy("o_enemy00", 960, 432)
    # The climb, x 776..1784, to y 143 at x 1712 or beyond.
    L.ledge(1056, 1120, 384)
    L.ledge(1152, 1216, 336)
    L.ledge(1056, 1120, 288)
    L.ledge(1152, 1216, 240)
    L.ledge(1248, 1312, 192)
    L.ledge(1344, 1408, 144)
    L.ground(1440, 1760, 144, 176)           # the catwalk
    L.ground(1856, 1968, 144, 176)           # dash gap 1760..1856
    L.ground(2032, 2400, 144, 176)           # gap 1968..2032
    L.wall(2384, 0, 2400, 144)
    L.enemy("o_enemy00", 1600, 144)
    L.enemy("o_enemy00a", 1920, 144)
    L.enemy("o_enemy09", 536, 432)           # a spear turret set in the crate, thrusting right
    L.enemy("o_enemy08", 1250, 432)
    L.place("o_enemy10", 880, 256)           # a hatch in the floor's ceiling
    # The emitters' creation code holds their first cycle a second: the acid drip over
    # the pit, a beam across it above the acid, a drip from the floor's ceiling.
    L.place("o_blt_e08_hat", 656, 256, init=60)
    L.place("o_blt_e36_hat", 640, 448, xscale=3, init=60)
    L.place("o_blt_e20_hat", 168, 262, init=60)
    # Belts set in the floor and the catwalk, carrying the way out; pipes under the
    # ceiling and down the wall below the catwalk, their tops under solid ground.
    L.look("o_plat00a", 1232, 432, 320, 12)
    L.look("o_plat15", 1520, 144, 176, 12)
    L.look("o_plat09b", 192, 256, 448, 16)
    L.look("o_plat09d", 1584, 176, 16, 256)
    L.place("o_blt_e07", 640, 464, xscale=6)     # the acid the drip feeds, at the bottom of the pit

    R = L.route
    R.walk(272).jump(312, 400)
    R.drop(380, 432)
    R.walk(464).jump(504, 384)
    R.drop(560, 432)
    R.walk(632).jump(688, 400)
    R.jump(760, 432)
    R.walk(930).phase(1)
    R.walk(1040).jump(1088, 384)
    R.walk(1116).jump(1184, 336)
    R.walk(1156).jump(1088, 288)
    R.walk(1116).jump(1184, 240)
    R.walk(1212).jump(1280, 192)
    R.walk(1308).jump(1376, 144)
    R.walk(1404).jump(1470, 144)
    R.walk(1720).phase(2)
    R.walk(1754).dash(1880, 144, 20)
    R.walk(1962).jump(2060, 144)
    R.walk(2250).phase(3)
    return L


def r_stage1b():
    """A climb out of the pit at the left, a corridor with pits, a tall climb up the
    machine hall (ledges and a wall-kick shaft) and the roof to the right."""
    L = Level("r_stage1b", 2400, 1200, 2)
    L.wall(0, 0, 16, 1200)
    L.backdrop(16, 176, 2384, 1200)          # inside the works, under the roof
    L.ground(16, 656, 1184)
    L.wall(656, 928, 672, 1184)
    # The climb, to y 895 at x 544 or beyond (the view stays left of 304).
    L.ledge(128, 208, 1136)
    L.ledge(32, 112, 1088)
    L.ledge(128, 208, 1040)
    L.ledge(32, 112, 992)
    L.ledge(128, 208, 944)
    L.ground(224, 800, 896, 928)             # the corridor
    L.wall(224, 720, 1184, 752)
    L.ground(864, 1040, 896, 928)            # gap 800..864
    L.ground(1104, 1600, 896, 928)           # gap 1040..1104
    L.enemy("o_enemy00", 700, 896)
    L.enemy("o_enemy00", 960, 896)
    L.enemy("o_enemy00a", 1250, 896)
    L.enemy("o_enemy06", 1350, 896, xscale=-1)   # the soldier under the machine hall's climb
    # The machine hall, x 1192..1576, to y 159 at x 1472 or beyond.
    L.wall(1184, 0, 1200, 848)
    L.wall(1568, 176, 1584, 896)             # within the view's reach: it stays at x 1184 here
    L.ledge(1232, 1296, 848)
    L.ledge(1328, 1392, 800)
    L.ledge(1424, 1488, 752)
    L.ledge(1328, 1392, 704)
    L.ledge(1232, 1296, 656)
    L.ledge(1328, 1392, 608)
    L.ledge(1408, 1568, 560)
    L.wall(1504, 256, 1520, 512)             # the shaft's inner wall; the hall's wall is the other
    L.ledge(1392, 1504, 256)
    L.ledge(1296, 1360, 224)
    L.ledge(1392, 1440, 192)
    L.ground(1456, 2400, 144, 176)           # the roof
    L.wall(2384, 0, 2400, 144)
    L.enemy("o_enemy00", 1700, 144)
    L.enemy("o_enemy00", 1850, 144)
    L.enemy("o_enemy08a", 1780, 144)
    L.place("o_enemy10", 980, 752)           # a hatch in the corridor's ceiling
    L.look("o_plat00a", 320, 896, 224, 12)
    L.look("o_plat15", 1760, 144, 320, 12)
    for y in (304, 496, 688):
        L.look("o_plat11", 1184, y, 16, 16)
    L.place("o_blt_e09", 800, 912, xscale=4)     # electrified trenches in the corridor's gaps
    L.place("o_blt_e09", 1040, 912, xscale=4)

    R = L.route
    R.walk(168).jump(168, 1136)
    R.walk(132).jump(72, 1088)
    R.walk(108).jump(168, 1040)
    R.walk(132).jump(72, 992)
    R.walk(108).jump(168, 944)
    R.walk(204).jump(260, 896)
    R.walk(560).phase(1)
    R.walk(794).jump(890, 896)
    R.walk(1034).jump(1130, 896)
    R.walk(1320).phase(2)
    R.walk(1240).jump(1264, 848)
    R.walk(1292).jump(1360, 800)
    R.walk(1388).jump(1456, 752)
    R.walk(1428).jump(1360, 704)
    R.walk(1332).jump(1264, 656)
    R.walk(1292).jump(1360, 608)
    R.walk(1388).jump(1456, 560)
    R.walk(1544).kick(1440, 256)
    R.walk(1396).jump(1328, 224)
    R.walk(1356).jump(1416, 192)
    R.walk(1436).jump(1490, 144)
    R.phase(3)
    R.walk(2260).phase(4)
    return L


def r_stage1c():
    """A descent: down the left, held at the left edge, then down the middle, then along
    the bottom to the right."""
    L = Level("r_stage1c", 1440, 1200, 2)
    L.wall(0, 0, 16, 1200)
    L.ground(16, 160, 128, 160)              # where the heroes start
    L.backdrop(16, 160, 1424, 1088)
    L.ledge(176, 304, 224)
    L.ledge(320, 384, 320)
    L.ledge(176, 288, 416)
    L.ledge(32, 144, 512)
    L.ground(16, 400, 640, 672)              # y 616 passed here
    L.wall(384, 0, 400, 560)
    L.enemy("o_enemy00", 300, 640)
    L.ledge(432, 512, 736)
    L.ledge(544, 608, 832)
    L.ledge(640, 720, 928)
    L.ground(16, 1440, 1088)                 # y 1072 passed here
    L.wall(1424, 0, 1440, 1088)
    L.enemy("o_enemy00", 700, 1088)
    L.enemy("o_enemy00a", 850, 1088)
    L.backdrop(16, 0, 1424, 160)             # the works behind, above the start
    L.look("o_plat00a", 880, 1088, 320, 12)

    R = L.route
    R.walk(150).drop(200, 224)
    R.walk(296).drop(340, 320)
    R.drop(260, 416)
    R.drop(120, 512)
    R.drop(24, 640)
    R.phase(1)
    R.walk(396).drop(460, 736)
    R.walk(508).drop(576, 832)
    R.walk(604).drop(680, 928)
    R.walk(716).drop(760, 1088)
    R.phase(2)
    R.walk(1270).phase(3)
    return L


def r_stage1d():
    """Stage 2 boss room: the floor, a belt carrying away from the core high on the right wall
    (the one way up to it), and the core's static part, which only the room places, at the top
    of the column the guns stand in under the belt's end."""
    L = Level("r_stage1d", 400, 240, 2)
    L.backdrop(16, 48, 384, 176)
    L.wall(0, 0, 16, 176)
    L.wall(16, 0, 384, 48)
    L.ground(0, 400, 176)
    L.wall(384, 0, 400, 176)
    L.look("o_plat01", 208, 128, 128, 12)   # its tiles are its own; the room stops it
    L.place("o_enemy13", 304, 136)   # where the core's machine has it (CoreMachine::part)
    # live blocks round the belt, clear of the ceiling's drip columns (x 67 to 363): a drop
    # made in a block splashes at once
    L.place("o_blt_e19", 16, 48)
    L.place("o_blt_e12", 32, 48)
    L.place("o_blt_e12", 192, 112)
    L.place("o_blt_e19", 376, 48)
    return L


# ---- stage 3: the castle -------------------------------------------------------------------


def r_stage2a():
    """Down the ramparts into the courtyard, up the keep's ledges and along the high walk
    with a dash gap; no bounds."""
    L = Level("r_stage2a", 2960, 480, 3)
    L.wall(0, 0, 16, 480)
    L.ground(16, 400, 144)
    L.ground(400, 560, 240)
    L.ground(560, 720, 336)
    L.ground(720, 1200, 432)                 # the courtyard
    L.enemy("o_enemy00", 900, 432)
    L.enemy("o_enemy00", 1040, 432)
    L.enemy("o_enemy06", 1120, 432, xscale=-1)   # the soldier under the keep's stair
    L.enemy("o_enemy16", 980, 432, xscale=-1)    # a hopper between the courtyard's walkers
    L.backdrop(1200, 192, 1360, 432)         # the keep's stair
    L.ledge(1200, 1264, 384)
    L.ledge(1296, 1360, 336)
    L.ledge(1200, 1264, 288)
    L.ledge(1296, 1360, 240)
    L.ground(1360, 1456, 192)
    L.ground(1552, 1840, 192)                # dash gap 1456..1552
    L.ground(1200, 1360, 432)
    L.enemy("o_enemy00a", 1700, 192)
    L.enemy("o_enemy17", 1780, 192, xscale=-1)   # the walking gunner beyond the dash gap
    L.ground(1904, 2160, 240)                # gap 1840..1904, one step down
    L.ground(2160, 2400, 288)
    L.ledge(2448, 2512, 288)
    L.ground(2560, 2944, 336)                # pit 2400..2560 with a stepping stone
    L.wall(2944, 0, 2960, 480)
    L.enemy("o_enemy00", 2050, 240)
    L.enemy("o_enemy00", 2300, 288)
    L.place("o_blt_e24", 1840, 472)              # spikes at the bottom of the high walk's pit
    L.place("o_blt_e24", 1872, 472)

    R = L.route
    R.walk(396).drop(440, 240)
    R.walk(556).drop(600, 336)
    R.walk(716).drop(760, 432)
    R.walk(1180).jump(1232, 384)
    R.walk(1260).jump(1328, 336)
    R.walk(1300).jump(1232, 288)
    R.walk(1260).jump(1328, 240)
    R.walk(1352).jump(1390, 192)
    R.walk(1450).dash(1580, 192, 20)
    R.walk(1834).jump(1930, 240)
    R.walk(2156).drop(2200, 288)
    R.walk(2394).jump(2480, 288)
    R.walk(2506).jump(2590, 336)
    R.walk(2810).phase(1)
    return L


def r_stage2b():
    """The heroes fall into the dungeon, go down to its floor (the view held at the left)
    and climb the tower on the right to the high exit."""
    L = Level("r_stage2b", 1200, 960, 3)
    L.wall(0, 0, 16, 960)
    L.backdrop(16, 0, 1184, 784)             # the dungeon
    L.ground(16, 208, 160, 192)              # the heroes land here
    L.ledge(224, 336, 256)
    L.ledge(352, 464, 352)
    L.ledge(480, 592, 448)
    L.ledge(608, 720, 544)
    L.ground(16, 1184, 784)                  # y 768 passed here, at x 592 or beyond
    L.enemy("o_enemy00", 300, 784)
    L.enemy("o_enemy00", 420, 784)
    L.enemy("o_enemy02a", 1000, 784, xscale=-1)  # under the tower, covering the floor
    L.wall(1184, 0, 1200, 960)
    # The tower, x 800..1184.
    L.ledge(848, 912, 736)
    L.ledge(944, 1008, 688)
    L.ledge(1040, 1104, 640)
    L.ledge(944, 1008, 592)
    L.ledge(848, 912, 544)
    L.ledge(848, 1136, 496)
    L.wall(1072, 256, 1088, 448)             # the shaft's walls: the tower's right wall
    L.wall(1136, 80, 1184, 496)              # is the taller
    L.ledge(976, 1072, 256)
    L.ledge(880, 944, 208)
    L.ledge(976, 1040, 160)
    L.ledge(880, 944, 112)
    L.ground(1024, 1184, 48, 80)             # the exit: above y 48, at x 1040 or beyond
    L.ground(976, 1024, 64, 80)
    # Light from the high grates, its motes rising (the room's creation code reverses
    # them); each shaft hangs from the room's top and stops short of what lies under it.
    for x, rows in ((256, 7), (320, 7), (384, 10), (448, 10), (528, 13), (576, 13), (640, 16), (704, 16),
                    (784, 22)):
        L.look("o_plat10", x, 0, 16, 32 * rows, image_speed=-0.5)
    for y in (192, 368):
        L.look("o_plat11", 1152, y, 16, 16)

    R = L.route
    R.wait(40)                               # the fall in
    R.walk(204).drop(260, 256)
    R.walk(332).drop(400, 352)
    R.walk(460).drop(520, 448)
    R.walk(588).drop(640, 544)
    R.walk(716).drop(760, 784)
    R.phase(1)
    R.walk(830).jump(880, 736)
    R.walk(908).jump(976, 688)
    R.walk(1004).jump(1072, 640)
    R.walk(1044).jump(976, 592)
    R.walk(948).jump(880, 544)
    R.jump(880, 496)
    R.walk(1120).kick(1000, 256)
    R.walk(980).jump(912, 208)
    R.walk(940).jump(1008, 160)
    R.walk(980).jump(912, 112)
    R.walk(940).jump(1000, 64)
    R.walk(1016).jump(1060, 48)
    R.walk(1070).phase(2)
    return L


def r_stage2c():
    """The castle tower: up from the cellar, then a long climb held at the right, back left
    along the top."""
    L = Level("r_stage2c", 960, 1920, 3)
    L.wall(0, 0, 16, 1920)
    L.wall(944, 0, 960, 1920)
    L.backdrop(16, 208, 944, 1856)           # inside the tower
    L.ground(16, 560, 1856)                  # the cellar
    L.enemy("o_enemy00", 400, 1856)
    L.enemy("o_enemy03a", 880, 1856, xscale=-1)  # at the cellar's far end
    L.ledge(160, 224, 1808)
    L.ledge(256, 320, 1760)
    L.ledge(352, 416, 1712)
    L.ledge(448, 512, 1664)
    L.ledge(544, 608, 1616)
    L.ground(592, 944, 1568, 1600)           # y 1568 passed here, at x 656 or beyond
    L.ground(560, 944, 1856)
    # The climb, x 568..952, up to y 175.
    L.ledge(624, 688, 1520)
    L.ledge(720, 784, 1472)
    L.ledge(816, 880, 1424)
    L.ledge(720, 784, 1376)
    L.ledge(624, 688, 1328)
    L.ledge(576, 944, 1280)                  # a landing
    L.enemy("o_enemy00", 820, 1280)
    L.ledge(864, 928, 1232)
    L.ledge(768, 832, 1184)
    L.ledge(672, 736, 1136)
    L.ledge(576, 640, 1088)
    L.ledge(576, 944, 1040)
    L.wall(880, 784, 896, 1008)              # a shaft against the tower's right wall
    L.ledge(688, 880, 800)
    L.ledge(592, 656, 752)
    L.ledge(688, 752, 704)
    L.ledge(784, 848, 656)
    L.ledge(880, 944, 608)
    L.ledge(576, 944, 560)                   # a landing
    L.enemy("o_enemy00a", 700, 560)
    L.ledge(784, 848, 512)
    L.ledge(688, 752, 464)
    L.ledge(592, 656, 416)
    L.ledge(688, 752, 368)
    L.ledge(784, 848, 320)
    L.ledge(880, 944, 272)
    L.ledge(784, 848, 224)
    L.ground(16, 768, 176, 208)              # the top, back to the left (x 680 or less)

    R = L.route
    R.walk(150).jump(192, 1808)
    R.walk(220).jump(288, 1760)
    R.walk(316).jump(384, 1712)
    R.walk(412).jump(480, 1664)
    R.walk(508).jump(576, 1616)
    R.walk(584).jump(640, 1568)
    R.walk(670).phase(1)
    R.wait(60)                               # pushed along as the left bound closes in
    R.walk(656).jump(656, 1520)
    R.walk(684).jump(752, 1472)
    R.walk(780).jump(848, 1424)
    R.walk(820).jump(752, 1376)
    R.walk(724).jump(656, 1328)
    R.jump(656, 1280)
    R.walk(860).jump(896, 1232)
    R.walk(868).jump(800, 1184)
    R.walk(772).jump(704, 1136)
    R.walk(676).jump(608, 1088)
    R.jump(608, 1040)
    R.walk(920).kick(760, 800)
    R.walk(692).jump(624, 752)
    R.walk(652).jump(720, 704)
    R.walk(748).jump(816, 656)
    R.walk(844).jump(912, 608)
    R.jump(912, 560)
    R.walk(880).jump(816, 512)
    R.walk(788).jump(720, 464)
    R.walk(692).jump(624, 416)
    R.walk(652).jump(720, 368)
    R.walk(748).jump(816, 320)
    R.walk(844).jump(912, 272)
    R.walk(884).jump(816, 224)
    R.walk(788).jump(720, 176)
    R.walk(660).phase(2)
    R.walk(48).phase(3)
    return L


def r_stage2d():
    """Stage 3 boss room: the floor between two buttresses."""
    L = Level("r_stage2d", 400, 240, 3)
    L.backdrop(32, 0, 368, 208)
    L.wall(0, 0, 32, 208)
    L.ground(0, 400, 208)
    L.wall(368, 0, 400, 208)
    return L


# ---- stage 4: ice caverns ------------------------------------------------------------------


def r_stage3a():
    """Through the caverns, up and down over ice shelves; no bounds. One view high: its
    heroes start low in the view, which would otherwise drop to them at once."""
    L = Level("r_stage3a", 2720, 240, 4)
    L.wall(0, 0, 16, 240)
    L.wall(16, 0, 2704, 32)                  # the cavern roof
    L.ground(16, 320, 192)
    L.ground(320, 480, 224)
    L.ground(544, 800, 208)                  # pit 480..544
    L.enemy("o_enemy00", 680, 208)
    L.ledge(832, 896, 176)
    L.ledge(928, 992, 144)
    L.ground(992, 1184, 144)
    L.ground(1280, 1472, 144)                # dash gap 1184..1280
    L.enemy("o_enemy12", 1400, 144)
    L.ground(1472, 1760, 208)
    L.ledge(1600, 1680, 160)
    L.enemy("o_enemy00", 1540, 208)
    L.enemy("o_enemy12", 1720, 208)
    L.ground(1808, 2000, 176)                # pit 1760..1808
    L.ground(2000, 2704, 160)
    L.wall(2704, 0, 2720, 240)
    L.enemy("o_enemy00", 2100, 160)
    L.place("o_enemy10a", 1100, 32)          # hatches in the cavern roof
    L.place("o_enemy10b", 1540, 32)
    for x in (496, 1776):                    # meltwater from the roof into the pits
        L.look("o_plat08c", x, 32, 16, 208)
    L.place("o_blt_e35_hat", 1760, 228)          # a beam across the bottom of the last pit

    R = L.route
    R.walk(316).drop(360, 224)
    R.walk(476).jump(580, 208)
    R.walk(796).jump(864, 176)
    R.walk(892).jump(960, 144)
    R.walk(1178).dash(1310, 144, 20)
    R.walk(1468).drop(1520, 208)
    R.walk(1580).jump(1640, 160)
    R.walk(1676).drop(1720, 208)
    R.walk(1754).jump(1840, 176)
    R.walk(1990).jump(2040, 160)
    R.walk(2520).phase(1)
    return L


def r_stage3b():
    """Along the upper gallery, the view held at the top until it has come far enough
    right, then down into the lower cavern and along it."""
    L = Level("r_stage3b", 1920, 480, 4)
    L.wall(0, 0, 16, 480)
    L.ground(16, 480, 144, 176)
    L.ground(544, 960, 144, 176)             # gap 480..544
    L.enemy("o_enemy00", 700, 144)
    L.ledge(992, 1056, 240)
    L.ledge(1088, 1152, 336)
    L.ground(16, 1904, 432)
    L.ground(1440, 1904, 384)
    L.wall(1904, 0, 1920, 480)
    L.enemy("o_enemy00", 1250, 432)
    L.enemy("o_enemy12a", 1350, 432)
    L.enemy("o_enemy06", 1080, 432, xscale=-1)   # the soldier where the heroes drop into the cavern
    L.backdrop(16, 176, 1904, 432)           # the lower cavern's rock
    L.look("o_plat08c", 208, 176, 16, 256)
    L.look("o_plat08c", 736, 176, 16, 256)

    R = L.route
    R.walk(474).jump(570, 144)
    R.walk(700).phase(1)                     # the view is at x 448 by now
    R.walk(956).drop(1020, 240)
    R.walk(1052).drop(1120, 336)
    R.walk(1148).drop(1200, 432)
    R.walk(1420).jump(1470, 384)
    R.walk(1780).phase(2)
    return L


def r_stage3c():
    """A frozen shaft one view wide: down the left side, across the bottom and up the
    right to the exit, a niche at the top right that every hero must stand in."""
    L = Level("r_stage3c", 400, 960, 4)
    L.wall(0, 0, 16, 960)
    L.wall(384, 0, 400, 960)
    L.ground(16, 112, 144, 176)              # where the heroes start
    L.wall(176, 0, 224, 816)                 # the shaft's middle wall
    L.ledge(80, 176, 256)
    L.ledge(16, 112, 368)
    L.ledge(80, 176, 480)
    L.ledge(16, 112, 592)
    L.ledge(80, 176, 704)
    L.ground(16, 384, 912)
    L.enemy("o_enemy00", 300, 912)
    L.ledge(320, 384, 864)
    L.ledge(240, 304, 816)
    L.ledge(320, 384, 768)
    L.ledge(240, 304, 720)
    L.ledge(320, 384, 672)
    L.ledge(240, 304, 624)
    L.ledge(320, 384, 576)
    L.ledge(240, 304, 528)
    L.ledge(320, 384, 480)
    L.ledge(240, 304, 432)
    L.ledge(320, 384, 384)
    L.ledge(240, 304, 336)
    L.ledge(320, 384, 288)
    L.ledge(240, 304, 240)
    L.ledge(320, 384, 192)
    L.wall(224, 0, 352, 96)                  # the roof over the niche's approach
    L.ledge(352, 384, 144)                   # the niche's floor: x 360..376, above y 144
    L.backdrop(16, 0, 384, 960)              # the shaft's ice behind
    # Saws on rails across the way down and up, each given its far end by creation code.
    for x, y, end in ((168, 430, 40), (168, 540, 80), (24, 650, 80), (168, 760, 60), (232, 792, 352),
                      (300, 870, 48), (232, 600, 352), (232, 408, 352), (110, 836, 80)):
        L.place("o_enemy19", x, y, init=end)

    R = L.route
    R.drop(124, 256)
    R.drop(68, 368)
    R.drop(124, 480)
    R.drop(68, 592)
    R.drop(124, 704)
    R.drop(60, 912)
    R.walk(340).jump(352, 864)
    R.walk(324).jump(272, 816)
    R.walk(300).jump(352, 768)
    R.walk(324).jump(272, 720)
    R.walk(300).jump(352, 672)
    R.walk(324).jump(272, 624)
    R.walk(300).jump(352, 576)
    R.walk(324).jump(272, 528)
    R.walk(300).jump(352, 480)
    R.walk(324).jump(272, 432)
    R.walk(300).jump(352, 384)
    R.walk(324).jump(272, 336)
    R.walk(300).jump(352, 288)
    R.walk(324).jump(272, 240)
    R.walk(300).jump(352, 192)
    R.walk(368).jump(368, 144)
    R.phase(1)
    return L


def r_stage3d():
    """Stage 4 boss room: a floor under open air, where the two bosses fly. Their circuit
    (x 32-368, y 48-192, the bodies 14 px round it) must stay clear of every solid."""
    L = arena("r_stage3d", 4, 208)
    for _, x, y, w, h in L.solids:
        assert x + w <= 32 - 14 or x >= 368 + 14 or y + h <= 48 - 14 or y >= 192 + 14, ("r_stage3d", x, y, w, h)
    return L


# ---- stage 5: the dark fortress ------------------------------------------------------------


def r_stage4a():
    """Up from the gate (the view held below), along to the right, pushed on to the wall
    shaft and up it, over the fortress wall to the exit."""
    L = Level("r_stage4a", 1120, 1920, 5)
    L.wall(0, 0, 16, 1920)
    L.ground(16, 784, 1888)
    L.backdrop(16, 1584, 784, 1888)          # the gatehouse
    L.backdrop(736, 1088, 784, 1552)         # the shaft in the wall
    L.enemy("o_enemy12", 400, 1888)
    L.enemy("o_enemy06", 260, 1888, xscale=-1)   # the soldier under the gatehouse climb
    L.enemy("o_enemy02b", 740, 1888, xscale=-1)  # the iron gunner at the gatehouse's end, past the molten rock
    L.enemy("o_enemy08b", 520, 1888)
    L.place("o_enemy10b", 600, 1584)         # a hatch under the gatehouse floor
    L.ledge(160, 224, 1840)
    L.ledge(256, 320, 1792)
    L.ledge(352, 416, 1744)
    L.ledge(448, 512, 1696)
    L.ledge(352, 416, 1648)
    L.ledge(448, 512, 1600)
    L.ground(480, 784, 1552, 1584)           # y 1568 passed here; free of walls to x 728
    L.wall(784, 1120, 800, 1920)             # the fortress wall: x 784 lies beyond it
    L.ground(800, 1104, 1120)
    L.wall(1104, 0, 1120, 1920)
    # The shaft, x 736..784.
    L.ledge(736, 784, 1504)
    L.ledge(736, 784, 1456)
    L.wall(720, 1088, 736, 1408)
    L.ledge(736, 784, 1408)
    L.place("o_blt_e42", 624, 1872)              # molten rock in the gatehouse
    L.place("o_blt_e40", 688, 1856)

    R = L.route
    R.walk(150).jump(192, 1840)
    R.walk(220).jump(288, 1792)
    R.walk(316).jump(384, 1744)
    R.walk(412).jump(480, 1696)
    R.walk(452).jump(384, 1648)
    R.walk(412).jump(464, 1600)
    R.walk(472).jump(540, 1552)
    R.walk(600).phase(1)
    R.walk(760)
    R.jump(760, 1504)
    R.jump(760, 1456)
    R.jump(760, 1408)
    R.kick(820, 1120)
    R.phase(2)
    return L


def r_stage4b():
    """Stage 5's first boss room."""
    return arena("r_stage4b", 5, 192)


def r_stage4c():
    """The last room."""
    return arena("r_stage4c", 5, 192)


ROOMS = [r_stage0a, r_stage0b, r_stage0c, r_stage1a, r_stage1b, r_stage1c, r_stage1d,
         r_stage2a, r_stage2b, r_stage2c, r_stage2d, r_stage3a, r_stage3b, r_stage3c, r_stage3d,
         r_stage4a, r_stage4b, r_stage4c]
