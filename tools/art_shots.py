"""Shots of the other large enemies and bosses (straight, aimed, bursting, growing). Drawn in the
enemy energy roles of art_enemies.SHOT unless they say otherwise; each faces right unless its
object flies unturned and unmirrored, which then gets a symmetric shape."""
import math
from sprite_kit import Canvas
from art_fx import crescent


def orb(size, sparkle=False):
    """A round orb (for shots drawn neither turned nor mirrored)."""
    c = Canvas(size, size)
    cc = (size - 1) / 2
    c.disc(cc, cc, size / 2 - 1.2, "@e_lo")
    c.disc(cc, cc, size / 2 - 2.0, "@e_mid")
    c.disc(cc - 0.5, cc - 0.5, max(0.7, size / 2 - 3.2), "@e")
    c.set(int(cc - 1), int(cc - 1), "@e_hi")
    c.outline("ink")
    if sparkle:
        for (x, y) in ((int(cc), 0), (int(cc), size - 1), (0, int(cc)), (size - 1, int(cc))):
            c.set(x, y, "@e_hi")
    return c


def cast_orb():
    """o_blt_e04: the sword soldier's spell, 12 x 12, one frame."""
    return [orb(12, sparkle=True)]


def shell_left():
    """o_blt_e21: the gun part's shell, 14 x 8, pointing left (it always flies left, unmirrored)."""
    c = Canvas(14, 8)
    c.capsule(3, 3.5, 10, 3.5, 2.2, "@e_mid")
    c.poly([(1, 3.5), (5, 1), (5, 6)], "@e")
    c.hline(4, 10, 2, "@e")
    c.set(2, 3, "@e_hi")
    c.rect(11, 2, 12, 5, "@e_lo")
    c.outline("ink")
    return [c]


def ball():
    """o_blt_e22: the core's plain shot, 10 x 10."""
    return [orb(10)]


def spiky_orb():
    """o_blt_e23: the core's re-aiming shot, 12 x 12, 4 frames of its spinning spikes."""
    out = []
    for k in range(4):
        c = Canvas(12, 12)
        cc = 5.5
        for i in range(4):
            a = (i / 4 + k / 16) * 2 * math.pi
            c.line(cc, cc, cc + math.cos(a) * 5.6, cc + math.sin(a) * 5.6, "@e_mid")
        c.disc(cc, cc, 3.2, "@e_mid")
        c.disc(cc - 0.5, cc - 0.5, 1.8, "@e" if k % 2 else "@e_hi")
        c.outline("ink")
        out.append(c)
    return out


def sword_wave():
    """o_blt_e31: the knight's sword wave, 16 x 24, bulging right (turned to its flight)."""
    return crescent(16, 24, 0.5, 12.5, 10.5, 6.0, ["@e_hi", "@e", "@e_mid", "@e_lo"])


def disc_spin():
    """o_blt_e37: the pair's shot, 12 x 12, 4 frames of a spinning ring (unmirrored)."""
    out = []
    for k in range(4):
        c = Canvas(12, 12)
        cc = 5.5
        w = [4.6, 3.0, 1.4, 3.0][k]
        for y in range(12):
            for x in range(12):
                dx, dy = (x - cc) / max(0.8, w), (y - cc) / 4.6
                d = dx * dx + dy * dy
                if d <= 1.0:
                    c.set(x, y, "@e_mid" if d > 0.4 else "@e")
        c.set(5, 5, "@e_hi")
        c.set(6, 6, "@e_hi")
        c.outline("ink")
        out.append(c)
    return out


def rising_orb():
    """o_blt_e38: the rising shot that bursts at the top, 12 x 18, origin at the orb's centre;
    4 frames of its trail flickering below."""
    out = []
    for k in range(4):
        c = Canvas(12, 18)
        cc = 5.5
        for j in range(3):
            y = 9 + j * 3 + (k + j) % 2
            c.disc(cc + (((k + j) % 3) - 1) * 0.6, y, 1.8 - j * 0.5, "@e_mid" if j < 2 else "@e_lo")
        c.disc(cc, 5.5, 4.0, "@e_mid")
        c.disc(cc - 0.5, 5, 2.4, "@e")
        c.set(4, 4, "@e_hi")
        c.outline("ink")
        out.append(c)
    return out


def ring_dart():
    """o_blt_e39: one shot of the burst ring, 10 x 6, pointing right (turned to its flight)."""
    c = Canvas(10, 6)
    c.capsule(2, 2.5, 7, 2.5, 1.4, "@e_mid")
    c.capsule(4, 2.5, 7.5, 2.5, 0.6, "@e")
    c.set(8, 2, "@e_hi")
    c.set(8, 3, "@e_hi")
    c.outline("ink")
    return [c]


def punch_wave():
    """o_blt_e44: the punch's shock wave, 14 x 18, bulging right (mirrored, never turned)."""
    return crescent(14, 18, 0.5, 10.5, 8.0, 5.0, ["@e_hi", "@e", "@e_mid"])


def spinner():
    """o_blt_e45: a four-bladed spinner, 14 x 14 (turned 30 degrees a step by the game)."""
    c = Canvas(14, 14)
    cc = 6.5
    for i in range(4):
        a = i * math.pi / 2
        b = a + 0.7
        c.poly([(cc + math.cos(a) * 1.5, cc + math.sin(a) * 1.5), (cc + math.cos(a) * 6.2, cc + math.sin(a) * 6.2),
                (cc + math.cos(b) * 3.2, cc + math.sin(b) * 3.2)], "@e_mid")
        c.line(cc, cc, cc + math.cos(a) * 6, cc + math.sin(a) * 6, "@e")
    c.disc(cc, cc, 1.6, "@e_hi")
    c.outline("ink")
    return [c]


def shock_wave():
    """o_blt_e46: a shock wave standing on the floor, 16 x 28, origin at its foot; frames 0-4 grow
    (the game plays 0 to 4 and back)."""
    out = []
    for k in range(5):
        c = Canvas(16, 28)
        h = 5 + 5 * k
        w = 3.0 + k * 0.8
        for y in range(27 - h, 28):
            t = (27 - y) / max(1, h)
            half = w * (1.0 - 0.75 * t) + 0.5
            for x in range(16):
                d = abs(x - 7.5)
                if d <= half:
                    c.set(x, y, "@e_hi" if d < half * 0.35 and t < 0.8 else ("@e" if d < half * 0.75 else "@e_mid"))
        c.outline("ink")
        for x in range(16):           # nothing under the floor line
            if c.px[27][x] == "ink":
                c.px[27][x] = None
        out.append(c)
    return out
