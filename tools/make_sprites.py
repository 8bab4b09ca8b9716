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

import art_bosses  # noqa: E402
import art_enemies  # noqa: E402
import art_front  # noqa: E402
import art_fx  # noqa: E402
import art_hazards  # noqa: E402
import art_hero  # noqa: E402
import art_shots  # noqa: E402
import art_soldier  # noqa: E402
import art_tiles  # noqa: E402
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

    s.append(Sprite(23, "spr_title_name", art_front.title_name(), (0, 0), "full",
                    "the game's name on the title, drawn at (56, 24)"))
    s.append(Sprite(41, "spr_title_mark", art_front.title_mark(), (0, 0), "full",
                    "emblem beside the name, a crescent and a sword; drawn twice as wide at (264, 48)"))
    s.append(Sprite(330, "spr_title", art_front.title_backdrop(), (0, 0), "full",
                    "title backdrop, the view's size: night over ruins, the hero on a ledge (o_title)"))
    s.append(Sprite(331, "spr_end", art_front.end_backdrop(), (0, 0), "full",
                    "ending backdrop, the view's size: dawn, the two heroes on a hill (o_end)"))
    build_enemies(s)
    build_soldier(s)
    build_bosses(s)
    build_core_machine(s)
    build_hazards(s)
    build_stages(s)
    s.sort(key=lambda sp: sp.number)
    numbers = [sp.number for sp in s]
    names = [sp.name for sp in s]
    assert len(set(numbers)) == len(numbers) and len(set(names)) == len(names)
    return s


def actor(s, number, name, frames, rig_or_origin, mask_box, what):
    """A figure whose box reaches from its soles: mask_box is (half width behind, height, half width ahead)."""
    org = (rig_or_origin.ox, rig_or_origin.oy) if hasattr(rig_or_origin, "ox") else rig_or_origin
    hw, top, bottom_w = mask_box
    box = [org[0] - hw, org[1] - top, org[0] + bottom_w, org[1]]
    s.append(Sprite(number, name, frames, org, box, what))


def sole_mask(s, number, name, w, h, what):
    """A w x h collision mask with its origin on the soles."""
    s.append(Sprite(number, name, art_enemies.box(w, h), (w // 2, h - 1), "full", what))


def hitbox(s, number, name, w, h, what):
    """A w x h attack hitbox round its origin."""
    s.append(Sprite(number, name, art_enemies.box(w, h, (255, 64, 32)), (w // 2, h // 2), "full", what))


def build_enemies(s):
    """Regular enemies (numbers 300-339 where none is fixed), their masks and shots."""
    E = art_enemies
    # masks: width twice the half width, height one more than the body height, origin on the soles
    for number, name, w, h, what in (
            (191, "spr_mask_enemy", 12, 28, "standing enemy's collision mask, 12 x 28 (not drawn)"),
            (54, "spr_mask_enemy_low", 12, 16, "crouching gunner's collision mask, 12 x 16 (not drawn)"),
            (73, "spr_mask_gunner", 16, 20, "standing gunner's collision mask, 16 x 20 (not drawn)"),
            (92, "spr_mask_walking_gunner", 28, 32, "walking gunner's collision mask, 28 x 32 (not drawn)"),
            (212, "spr_mask_hopper", 20, 16, "hopper's collision mask on the ground, 20 x 16 (not drawn)"),
            (147, "spr_mask_hopper_jump", 16, 22, "hopper's collision mask in the air, 16 x 22 (not drawn)"),
            (150, "spr_mask_crawler", 12, 10, "crawler's collision mask, 12 x 10 (not drawn)"),
            (230, "spr_mask_enemy11", 10, 14, "kamikaze walker's collision mask, 10 x 14 (not drawn)")):
        sole_mask(s, number, name, w, h, what)
    s.append(Sprite(188, "spr_mask_diver", E.box(20, 20), (10, 28), "full",
                    "diver's collision mask, 20 x 20, from 9 to 28 px above its origin (not drawn)"))
    hitbox(s, 231, "spr_hitbox_enemy", 20, 16,
           "enemy melee hitbox, 20 x 16 around its origin (not drawn)")

    walk = E.walker_frames()
    what = "frames of the walker's states: 0-5 walk (0 and 3 drawn a pixel higher by the game), 5 fall, 6 land"
    actor(s, 300, "spr_enemy00", E.roles(walk, E.GRUNT), E.WALK_RIG, (6, 27, 5), "walker (red armour); " + what)
    actor(s, 301, "spr_enemy00a", E.roles(walk, E.GRUNT_A), E.WALK_RIG, (6, 27, 5), "sturdier walker, orange armour")
    actor(s, 302, "spr_enemy12", E.roles(walk, E.GRUNT_B), E.WALK_RIG, (6, 27, 5), "two-blow walker, green armour")
    actor(s, 303, "spr_enemy12a", E.roles(walk, E.GRUNT_C), E.WALK_RIG, (6, 27, 5), "three-blow walker, white armour")
    sq = E.squat_gunner_frames()
    actor(s, 306, "spr_enemy02", E.gunner_frames(), (18, 25), (8, 19, 7),
          "standing gunner: 0 idle, 1 ready, 2 fires (muzzle 12 px ahead, 12 up)")
    actor(s, 307, "spr_enemy02b", E.roles(E.gunner_frames(), E.GUNNER_B), (18, 25), (8, 19, 7),
          "three-blow standing gunner, iron shell")
    actor(s, 308, "spr_enemy03", E.roles(sq, E.GRUNT), E.SQUAT_RIG, (6, 27, 5),
          "squatting gunner: 0 crouch (drawn a pixel back by the game), 1 rise, 2 stand, 3 aim, 4 aim settling, "
          "5 going down; rifle muzzle 13 px ahead, 22 up")
    actor(s, 309, "spr_enemy17", E.walking_gunner_frames(), (24, 37), (14, 31, 13),
          "walking gunner: 0-1 walk, 2 fires its fan (muzzle 17 px ahead, 19 up), 3 recoil")
    actor(s, 310, "spr_enemy16", E.hopper_frames(), (16, 25), (10, 15, 9), "hopper: 0 crouched to spring, 1 risen (idle), 2 in the air")
    s.append(Sprite(311, "spr_enemy05", E.diver_frames(), (E.DIVE_OX, E.DIVE_OY),
                    [E.DIVE_OX - 10, E.DIVE_OY - 28, E.DIVE_OX + 9, E.DIVE_OY - 9],
                    "diver: 0 level, 1 diving (tilted), 2 firing (drawn 6 px forward; muzzle 16 px ahead, 17 up)"))
    s.append(Sprite(193, "spr_diver_overlay", E.diver_fan(False), (9, 3), "used",
                    "diver's fan at a strut tip, 2 frames of its blades (drawn behind the body)"))
    s.append(Sprite(221, "spr_diver_overlay_tilted", E.diver_fan(True), (9, 3), "used",
                    "diver's rear fan while tilted, 2 frames"))
    sw = E.swordsman_frames()
    what = ("swordsman: 0-3 walk (1 and 3 drawn a pixel higher), 4 wind-up (drawn 8 px back), "
            "5 lunge, 6 recovery")
    actor(s, 312, "spr_enemy08", E.roles(sw, E.KNIGHT), E.SWORD_RIG, (6, 27, 5), what)
    actor(s, 313, "spr_enemy08a", E.roles(sw, E.KNIGHT_A), E.SWORD_RIG, (6, 27, 5), "quick swordsman, purple plates")
    actor(s, 314, "spr_enemy08b", E.roles(sw, E.KNIGHT_B), E.SWORD_RIG, (6, 27, 5), "heavy swordsman, bronze plates")
    s.append(Sprite(315, "spr_enemy19", E.patroller_frames(), (12, 12), [3, 3, 20, 20],
                    "rail patroller: a spiked saw, origin at its centre, 2 frames of its spin (never mirrored)"))
    s.append(Sprite(324, "spr_enemy19_rail", E.rail_piece(), (4, 4), "used",
                    "rail patroller's track: an 8-px piece, laid every 8 px along its run behind the saw"))
    for number, name, kw, what in ((316, "spr_enemy10", {}, "spawner hanging from a ceiling, origin at the middle "
                                    "of its top edge: 0 closed, 1 opening, 2 open (the walker appears 16 px down)"),
                                   (317, "spr_enemy10a", dict(glow="orange"), "spawner of the fast walkers, orange glow"),
                                   (318, "spr_enemy10b", dict(shell="navy", shell_hi="blue", glow="leaf"),
                                    "spawner of the sturdy walkers, green glow")):
        s.append(Sprite(number, name, E.spawner_frames(**kw), (16, 0), [4, 0, 27, 28], what))
    for number, name, kw, what in ((319, "spr_enemy11", {}, "kamikaze walker: 3 frames of its run, fuse burning"),
                                   (320, "spr_enemy11a", dict(shell="rust", shell_hi="orange"), "fast kamikaze walker"),
                                   (321, "spr_enemy11b", dict(shell="moss", shell_hi="leaf"), "sturdy kamikaze walker")):
        actor(s, number, name, E.kamikaze_frames(**kw), (10, 16), (5, 13, 4), what)
    s.append(Sprite(322, "spr_enemy09", E.turret_frames(), (8, 27), [1, 3, 14, 27],
                    "wall spear turret, facing right; its spear comes out 8 px ahead, 12 up"))
    s.append(Sprite(323, "spr_blt_e11", E.spear_frames(), (0, 3), [0, 0, 13, 6],
                    "turret's spear: 0 the head, pointing right from the origin, 1 an 8-px piece of the shaft"))
    shots = [
        (340, "spr_blt_e00", E.pellet(12, 24, 22), (6, 2), "standing gunner's pellet flying right; "
         "24 frames at 1 a step set its range (192 px), the last two burn out"),
        (341, "spr_blt_e01", E.bolt(12, 6), (6, 2), "squatting gunner's bolt flying right"),
        (342, "spr_blt_e03", E.ball(8), (4, 4), "diver's shot"),
        (343, "spr_blt_e29", E.ball(10, "@e_mid", "@e_hi"), (5, 5), "walking gunner's shot"),
    ]
    for number, name, frames, org, what in shots:
        s.append(Sprite(number, name, E.roles(frames, E.SHOT), org, "used", what))
    s.append(Sprite(344, "spr_blt_e02", E.enemy_explosion(), (16, 16), [4, 4, 27, 27],
                    "enemy explosion, 8 frames (10 steps at 0.8)"))
    s.append(Sprite(304, "spr_enemy01", E.crawler_frames(), (16, 22), [10, 13, 21, 22],
                    "crawler: 12 frames of its creep (3 steps each); the spikes reach into its hitbox above"))
    s.append(Sprite(305, "spr_enemy04", E.mine_frames(), (8, 11), [1, 5, 14, 11],
                    "rushing mine, also its own mask (14 x 7): 0 light off, 1 light on, 2-4 flashing while armed"))


def build_core_machine(s):
    """The stage-2 boss: the core, its static part and its guns, one machine, with its two
    numbered overlays."""
    B = art_bosses
    s.append(Sprite(470, "spr_enemy14", B.core_frames(), (B.CORE_OX, B.CORE_OY),
                    [B.CORE_OX - 18, B.CORE_OY - 24, B.CORE_OX + 6, B.CORE_OY + 24],
                    "stage-2 boss's core on the wall, origin at its lens: 0 shut and shielded, 1-3 the fan's "
                    "muzzle opening (the fan leaves 6 px ahead), 4 the shutters parting, 5-7 open and hurt"))
    s.append(Sprite(207, "spr_enemy14_glow", B.core_lamps(), (B.CORE_OX, B.CORE_OY), "used",
                    "stage-2 boss core's overlay: its running lamps, 4 subimages"))
    s.append(Sprite(471, "spr_enemy13", B.generator_frames(), (B.PART_OX, B.PART_OY), "used",
                    "stage-2 boss's static part, a caged coil, origin at its middle: 0-2 its charge"))
    s.append(Sprite(205, "spr_enemy13_glow", B.generator_sparks(), (B.PART_OX, B.PART_OY), "used",
                    "stage-2 boss static part's overlay: sparks across the coil, 4 subimages"))
    s.append(Sprite(472, "spr_enemy15", B.gun_frames(), (B.GUN_OX, B.GUN_OY), "used",
                    "stage-2 boss's gun, barrel pointing left, origin on its axis: 0 ready, 1 firing "
                    "(the shell leaves 8 px ahead)"))


def build_soldier(s):
    """The sword-and-magic soldier, its casting mask (numbered by the game) and its frames."""
    S = art_soldier
    actor(s, 449, "spr_enemy06", S.frames(), S.RIG, (6, 27, 5),
          "sword-and-magic soldier: " + " ".join(S.__doc__.split("\n\n", 1)[1].split()))
    sole_mask(s, 9, "spr_mask_enemy06_cast", 12, 20, "kneeling caster's collision mask, 12 x 20 (not drawn)")


def build_bosses(s):
    """Every boss but the stage-2 machine: the stage-1 hornet, the stage-3 knight, the stage-4
    sentinels, the stage-5 brawler and the final caster, with their overlays, masks and hitboxes;
    then the shots of every boss and the soldier's spell (numbers 400 on where none is
    fixed)."""
    B, E = art_bosses, art_enemies
    org = (B.HORNET_OX, B.HORNET_OY)
    s.append(Sprite(400, "spr_enemy07", B.hornet_frames(), org,
                    [org[0] - 24, org[1] - 40, org[0] + 19, org[1] - 19],
                    "stage-1 boss, a war hornet, origin under its feet: 0 standing (intro, hidden), 1 flying "
                    "(wings are sprite 71), 2-4 the fan (4 drawn 2 px forward; shots leave 15 px up), 5 hovering "
                    "(drawn 3 px lower; wings are sprite 148), 6 rising and bombing, 7-8 the dive, 9 knocked back"))
    s.append(Sprite(65, "spr_mask_enemy07", E.box(44, 22), (24, 40), "full",
                    "stage-1 boss's body mask, 44 x 22, 19 to 40 px above its origin (not drawn)"))
    s.append(Sprite(226, "spr_mask_enemy07_dive", E.box(28, 30), (14, 32), "full",
                    "stage-1 boss's dive mask, 28 x 30, 3 to 32 px above its origin (not drawn)"))
    s.append(Sprite(71, "spr_enemy07_flight", B.hornet_flight_wings(), (30, 27), "used",
                    "stage-1 boss's wings in flight, drawn behind frame 1 at (3, -31): 0 raised, 1 swept back"))
    s.append(Sprite(148, "spr_enemy07_hover", B.hornet_hover_wings(), (26, 36), "used",
                    "stage-1 boss's wings while hovering, drawn behind frame 5 at (-4, -20): 0 forward stroke, "
                    "1 back stroke"))
    actor(s, 401, "spr_enemy22", B.caster_frames(), (B.CASTER_OX, B.CASTER_OY), (8, 31, 7),
          "final boss, a horned caster: 0 standing (drawn 3 px forward), 1-5 the shot (staff tip "
                    "39 px ahead, 28 up; 5 also the dash's wind-up), 6-7 the summon (6 drawn 2 px back), "
          "8-13 the dash, 14-19 the death (15 and 16 drawn back; 19 stays on screen)")
    sole_mask(s, 209, "spr_mask_enemy22", 16, 32, "final boss's body mask, 16 x 32 (not drawn)")
    actor(s, 405, "spr_enemy18", B.knight_frames(), B.KNIGHT, (6, 23, 5),
          "stage-3 boss, a knight (its sword is sprite 21, drawn at the hand): 0-1 kneeling (intro), "
          "2 rising, 3 slash's end, 4-5 guard, 6-9 walk, 10 wind-up, 11 cut, 12 follow-through, "
          "13 crouch, 14 jump, 15 high jump, 16-18 air slash")
    sole_mask(s, 183, "spr_mask_enemy18", 12, 24, "stage-3 boss's body mask, 12 x 24 (not drawn)")
    sole_mask(s, 50, "spr_mask_large", 16, 32, "large enemies' body mask in the air, 16 x 32 (not drawn)")
    sole_mask(s, 103, "spr_mask_large_low", 16, 20, "large enemies' crouching mask, 16 x 20 (not drawn)")
    hitbox(s, 167, "spr_hitbox_blade", 24, 20, "stage-3 boss's blade hitbox, 24 x 20 around its origin (not drawn)")
    s.append(Sprite(21, "spr_enemy18_blade", B.knight_blade(), (B.BLADE_OX, B.BLADE_OY), "used",
                    "stage-3 boss's sword, pointing right from the hilt (the pivot), 0-4 a glint along it"))
    org = (B.SENTINEL_OX, B.SENTINEL_OY)
    s.append(Sprite(410, "spr_enemy20", B.sentinel_frames(), org, "used",
                    "stage-4 bosses, twin sentinels, origin at the core: 0 floating, 1-4 the pair's shot (discs "
                    "leave 12 px to each side, level with the core), 5-13 the change (13 the second form), 14-17 "
                    "the second form's shot (the orb leaves 12 px above the core)"))
    s.append(Sprite(411, "spr_mask_enemy20", E.box(28, 28), (14, 14), "full",
                    "stage-4 bosses' body mask, 28 x 28 round the core (not drawn)"))
    s.append(Sprite(173, "spr_enemy20_form", B.sentinel_aura(), org, "used",
                    "stage-4 bosses' second-form overlay, drawn over the body in move2 and shot2: 4 subimages of "
                    "sparks wheeling round it"))
    org = (B.BRAWLER.ox, B.BRAWLER.oy)
    actor(s, 412, "spr_enemy21", B.brawler_frames(), org, (8, 31, 7),
          "stage-5 first boss, a brawler: 0-2 hunched and rising (intro; 0 also the hidden death), "
          "4-7 standing up, the roar (6 drawn 2 px back), 8 guard, 9 dash wind-up, 10 shoulder charge, "
          "11-13 the punch (11 drawn 1 px back, 13 2 px forward), 14 leap (drawn 2 px lower), "
          "15 landing crouch in dust, 16 charging overhead, 17 the throw")
    s.append(Sprite(59, "spr_enemy21_charge", B.brawler_glow(), (12, 12), "used",
                    "stage-5 brawler's charge glow over its raised fist, 2 subimages"))
    s.append(Sprite(60, "spr_enemy21_aura", B.brawler_aura(), org, "used",
                    "stage-5 brawler's intro aura drawn over the body, 4 subimages"))
    s.append(Sprite(61, "spr_enemy21_flash", B.brawler_flash(False), (24, 24), "used",
                    "stage-5 brawler's intro burst of light, 147 px above its feet"))
    s.append(Sprite(178, "spr_enemy21_flash2", B.brawler_flash(True), (16, 0), "used",
                    "stage-5 brawler's intro bolt, from 147 px above its feet down to its head"))
    hitbox(s, 163, "spr_hitbox_punch", 20, 16, "stage-5 brawler's fist hitbox, 20 x 16 around its origin (not drawn)")
    hitbox(s, 62, "spr_hitbox_large", 24, 28, "large enemies' hitbox, 24 x 28 around its origin (not drawn)")
    for number, name, frames, org, what in (
            (345, "spr_blt_e05", B.needle(), (7, 3), "stage-1 boss's dart, pointing right (turned to its flight)"),
            (346, "spr_blt_e06", B.bomb(), (6, 7), "stage-1 boss's bomb, 4 frames of its blinking nose"),
            (347, "spr_blt_e47", B.lance(), (30, 7), "final boss's shot flying right, origin at its head: "
             "0 flare, 1 and 3 ripple, 2 rest, 4 stretched"),
            (348, "spr_blt_e48", B.falling_bolt(), (6, 43), "final boss's falling bolt, origin at its tip, "
             "4 frames (one a step)")):
        s.append(Sprite(number, name, E.roles(frames, E.SHOT), org, "used", what))

    X = art_shots
    for number, name, frames, org, what in (
            (349, "spr_blt_e04", X.cast_orb(), (6, 6), "sword soldier's spell"),
            (350, "spr_blt_e21", X.shell_left(), (7, 4), "stage-2 gun part's shell, pointing left (never mirrored)"),
            (351, "spr_blt_e22", X.ball(), (5, 5), "stage-2 core's shot"),
            (352, "spr_blt_e23", X.spiky_orb(), (6, 6), "stage-2 core's re-aiming shot, 4 frames"),
            (353, "spr_blt_e31", X.sword_wave(), (1, 12), "stage-3 knight's sword wave, bulging right (turned)"),
            (354, "spr_blt_e37", X.disc_spin(), (6, 6), "stage-4 pair's shot, 4 frames of its spin"),
            (355, "spr_blt_e38", X.rising_orb(), (6, 6), "stage-4 rising shot, origin at the orb, 4 frames"),
            (356, "spr_blt_e39", X.ring_dart(), (5, 3), "a shot of the burst ring, pointing right (turned)"),
            (357, "spr_blt_e44", X.punch_wave(), (1, 9), "stage-5 punch's shock wave, bulging right"),
            (358, "spr_blt_e45", X.spinner(), (7, 7), "stage-5 spinning shot (turned by the game)"),
            (359, "spr_blt_e46", X.shock_wave(), (8, 27), "floor shock wave, origin at its foot, frames 0-4 growing")):
        s.append(Sprite(number, name, E.roles(frames, E.SHOT), org, "used", what))


def build_hazards(s):
    """Static hazards, beams and drops (numbers 380 on where none is fixed)."""
    H = art_hazards
    tl = (0, 0)
    for number, name, part in ((233, "spr_blt_e07_left", "left"), (182, "spr_blt_e07_right", "right"),
                               (195, "spr_blt_e07_mid", "mid")):
        s.append(Sprite(number, name, H.acid(part), tl, "full", "acid strip's %s tile, 4 frames" % part))
    s.append(Sprite(380, "spr_blt_e07", H.acid("mid"), tl, [0, 4, 15, 15],
                    "acid strip's own sprite: its mask (rows 4-15 of each 16-px unit)"))
    for number, name, fn, tile, what in (
            (35, "spr_blt_e09_a", H.shock_floor, "a", "electric floor's even tiles"),
            (44, "spr_blt_e09_b", H.shock_floor, "b", "electric floor's odd tiles"),
            (84, "spr_blt_e10_a", H.shock_wall, "a", "electric wall's even tiles (the wall is the left 8 px)"),
            (32, "spr_blt_e10_b", H.shock_wall, "b", "electric wall's odd tiles"),
            (36, "spr_blt_e34_a", H.flame_tile, "a", "fire strip's even tiles"),
            (42, "spr_blt_e34_b", H.flame_tile, "b", "fire strip's odd tiles")):
        s.append(Sprite(number, name, [fn(tile, k) for k in range(4)], tl, "full", what + ", 4 frames"))
    s.append(Sprite(381, "spr_blt_e09", [H.padded(H.shock_floor("a", k), 0, 3) for k in range(4)], (0, 3), "full",
                    "electric floor's own sprite, 16 x 19: its mask reaches 3 px above the tiles, so standing "
                    "on it hurts"))
    s.append(Sprite(382, "spr_blt_e10", [H.padded(H.shock_wall("a", k), 3, 0) for k in range(4)], (3, 0), "full",
                    "electric wall's own sprite, 19 x 16: its mask reaches 3 px beyond the tiles on the left"))
    s.append(Sprite(383, "spr_blt_e34", [H.flame_tile("a", k) for k in range(4)], (0, 0), [0, 5, 15, 15],
                    "fire strip's own sprite: its mask (the flames, rows 5-15)"))
    for number, name, fn, w, h, spark, what in (
            (384, "spr_blt_e12", H.electric_block, 16, 16, "cyan", "live generator block"),
            (385, "spr_blt_e19", H.electric_block, 8, 16, "cyan", "narrow live generator block"),
            (386, "spr_blt_e24", H.spike_bar, 32, 8, None, "spike bar, spikes up"),
            (387, "spr_blt_e25", H.spike_bar, 16, 32, None, "spike pillar, spikes to both sides"),
            (389, "spr_blt_e40", H.magma, 16, 32, "orange", "column of molten rock"),
            (390, "spr_blt_e42", H.magma, 32, 16, "orange", "block of molten rock")):
        frames = [H.margin(fn, w, h, k, spark) if spark else H.margin(fn, w, h, k, "steel") for k in range(4)]
        s.append(Sprite(number, name, frames, (2, 2), "full",
                        "%s, %d x %d over its wall with a 2-px margin that hurts; origin at the wall's corner, "
                        "4 frames" % (what, w, h)))
    s.append(Sprite(388, "spr_blt_e30", [H.thorn(k) for k in range(4)], (8, 8), [2, 2, 13, 13],
                    "floating thorn spark, origin at its centre, 4 frames"))
    for number, name, w in ((391, "spr_blt_e35", 48), (392, "spr_blt_e36", 32)):
        s.append(Sprite(number, name, [H.beam(w, k) for k in range(3)], (0, 6), [0, 2, w - 1, 9],
                        "beam segment, %d px, origin at the middle of its left edge; frames 0-2" % w))
    s.append(Sprite(393, "spr_blt_e08_hat", H.dripper(), (5, 0), "used",
                    "acid drip on a ceiling, origin at the middle of its top edge; frames 0-5"))
    s.append(Sprite(394, "spr_blt_e08", H.acid_drop(), (4, 5), "used", "acid drop falling"))
    s.append(Sprite(395, "spr_blt_e20", H.water_drop(), (4, 5), "used", "water drop: 0 drop, 1 glint"))
    s.append(Sprite(396, "spr_mask_wall", art_enemies.box(8, 8, (0, 128, 255)), (0, 0), "full",
                    "an 8 x 8 wall mask (not drawn), the grid the hazards' walls are scaled on"))



def build_stages(s):
    """Stage tilesets and backgrounds, and the platform looks (numbers 420 on where none is
    fixed)."""
    T = art_tiles
    tl = (0, 0)
    moods = {1: "ruins in a forest at dusk", 2: "the factory", 3: "the castle", 4: "ice caverns",
             5: "the dark fortress"}
    for stage in range(1, 6):
        s.append(Sprite(449 + stage, "spr_tiles_stage%d" % stage, T.tileset(stage), tl, "full",
                        "stage %d tileset, %s (Tiled id = frame + 1; frames as in the notes)" % (stage, moods[stage])))
        s.append(Sprite(459 + stage, "spr_bg_stage%d" % stage, T.BACKGROUNDS[stage](), tl, "full",
                        "stage %d background, 400 x 240, repeats left to right: %s" % (stage, moods[stage])))
        s.append(Sprite(464 + stage, "spr_sky_stage%d" % stage, T.SKIES[stage](), tl, "full",
                        "stage %d sky, 400 x 240, repeats both ways behind the background: %s" % (stage, moods[stage])))
    for number, name, look, part in ((118, "spr_plat00_left", "plat00", "left"), (116, "spr_plat00_right", "plat00", "right"),
                                     (3, "spr_plat00_mid1", "plat00", "mid1"), (67, "spr_plat00_mid2", "plat00", "mid2"),
                                     (29, "spr_plat01_left", "plat01", "left"), (172, "spr_plat01_right", "plat01", "right"),
                                     (211, "spr_plat01_mid1", "plat01", "mid1"), (85, "spr_plat01_mid2", "plat01", "mid2")):
        kind = "conveyor belt" if look == "plat00" else "boss room's conveyor belt (yellow treads)"
        s.append(Sprite(number, name, T.belt_frames(look, part), tl, "full",
                        "%s, %s tile, 16 x 12, 8 frames (run forwards, the top moves left half a pixel a step)"
                        % (kind, part.replace("mid", "middle "))))
    s.append(Sprite(425, "spr_plat15", T.belt15(), tl, "full",
                    "never-stopped belt's own look, even rows for stretching, 4 frames of a pulsing lamp strip"))
    for number, name, part in ((133, "spr_plat05_top", "top"), (6, "spr_plat05_mid", "mid"),
                               (108, "spr_plat05_bottom", "bottom")):
        s.append(Sprite(number, name, [T.column(part, k) for k in range(4)], tl, "full",
                        "foreground waterfall's %s row, 16 x 8, 4 frames" % part))
    for number, name, fn, tile, what in ((53, "spr_plat08b_a", T.water_surface, "a", "water surface, even tiles"),
                                         (82, "spr_plat08b_b", T.water_surface, "b", "water surface, odd tiles"),
                                         (130, "spr_plat08c_a", T.waterfall, "a", "waterfall, even tiles"),
                                         (166, "spr_plat08c_b", T.waterfall, "b", "waterfall, odd tiles")):
        s.append(Sprite(number, name, [fn(k, tile) for k in range(4)], tl, "full",
                        what + ", 4 frames (drawn at 0.6 alpha)"))
    for number, name, horiz, tile, mir, what in ((151, "spr_plat09b_a", True, "a", False, "pipe along x, flange"),
                                                 (197, "spr_plat09b_b", True, "b", False, "pipe along x"),
                                                 (93, "spr_plat09d_a", False, "a", False, "pipe down y, flange"),
                                                 (58, "spr_plat09d_b", False, "b", False, "pipe down y"),
                                                 (217, "spr_plat09f_a", False, "a", True, "wall pipe down y, flange "
                                                  "(mirrored by the game for the other wall)"),
                                                 (28, "spr_plat09f_b", False, "b", True, "wall pipe down y")):
        s.append(Sprite(number, name, [T.pipe(horiz, tile, mir)], tl, "full", what))
    s.append(Sprite(420, "spr_plat02", [T.glow_bridge(k) for k in range(4)], tl, "full",
                    "bridge of light, even rows for stretching, 4 frames of shimmer"))
    s.append(Sprite(421, "spr_plat06", [T.slab()], tl, "full", "stone slab, even rows for stretching"))
    s.append(Sprite(422, "spr_plat08", [T.mist(k) for k in range(4)], tl, "full",
                    "foreground mist, 32 x 16, 4 frames (drawn at 0.6 alpha)"))
    s.append(Sprite(423, "spr_plat10", [T.light_shaft(k) for k in range(4)], tl, "full",
                    "shaft of light, 16 x 32 rows, 4 frames"))
    s.append(Sprite(424, "spr_plat11", [T.lamp(k) for k in range(4)], tl, "full",
                    "flickering wall lamp: 0 dim, 1 lit, 2 bright, 3 off"))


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
- Enemies are the machine army: iron bodies, red armour, a yellow eye. Variants that only add
  health wear other colours of the same frames (orange, green, white walkers; purple and bronze
  swordsmen; the sturdier standing gunner in pale iron).
- Collision masks are boxes (not drawn): a mask made for `set_mask` with half width hw and height
  hh is 2 hw x (hh + 1) with its origin at (hw, hh), so it spans x - hw to x + hw - 1 and y - hh
  to y. An enemy's own sprite has the same box as its mask.
- Enemy and boss frames are drawn to be seen with the offsets the game adds: the walker's frames
  0 and 3 and the swordsman's 1 and 3 are lifted a pixel (their planted foot reaches one row below
  the soles); the swordsman's wind-up (4) is drawn 8 px back, so it reads as a step back; the
  squatting gunner's crouch is drawn a pixel back; the diver's firing frame 6 px forward (its rear
  fan overlay follows); the stage-1 boss's frame 4 is drawn 2 px forward and frame 5 3 px lower;
  the final boss's frames 0, 6, 15 and 16 are shifted as its drawing says.
- The stage-1 boss's wings are half-transparent; in flight (frame 1) and hover (frame 5) the
  body has none and the game draws sprites 71 and 148 behind it, blinking.
- Hazards that make a wall (`spr_blt_e12`, `e19`, `e24`, `e25`, `e40`, `e42`) are sized on an
  8-px wall grid (a wall scale of 2 x 2 is 16 x 16) and carry a 2-px margin that still hurts,
  so a hero touching the wall is struck; their origin is the wall's top-left corner. The tiled
  hazards' own sprites are their masks: the electric floor's reaches 3 px above its tiles.
- Stage tilesets (`spr_tiles_stage1` to `5`, Tiled id = frame + 1) share one layout: 0 ground
  top, 1 ground fill, 2 wall, 3 ledge (top row is the surface), 4 ground top left end, 5 ground
  top right end, 6 fill left side, 7 fill right side, 8 wall top, 9 back wall (scenery behind the
  actors), 10 ledge left end, 11 ledge right end, 12-14 decorations, 15 ceiling. Stage 1 is a
  ruined forest at dusk, 2 the factory, 3 the castle, 4 ice caverns, 5 the dark fortress.
- The backgrounds `spr_bg_stage1` to `5` are 400 x 240, dark and seamless left to right, for a
  background layer repeating horizontally.
- Conveyor tiles have 8 frames: run forwards (image speed 1) the belt's top moves left half a
  pixel a step, the speed it carries a hero; backwards it moves right.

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
