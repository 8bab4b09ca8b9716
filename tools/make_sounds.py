#!/usr/bin/env python3
"""Synthesises every sound of the game: the effects and the seven music tracks.

    tools/make_sounds.py [--out DIR] [--only NAME ...]

Writes DIR/*.wav (effects), DIR/*.ogg (music), DIR/sounds.json and DIR/README.md
(DIR defaults to data/sounds next to this script). Needs python3 and two Debian
tools: oggenc (vorbis-tools) to encode the music and sox to check the results.
Everything is computed, nothing is random, so a re-run with the same tools gives
the same files.

The sound is that of an old console's sound chip: pulse waves with a choice of
duty cycles, a 4-bit stepped triangle for the bass, and a linear-feedback noise
generator for drums and effects.

Looping music. The music controller plays each stage track from its start and
jumps back from its loop end to its loop start (both in seconds, the controller's
own table). A track here is an intro that lasts exactly until the loop start, a
body that lasts exactly from the loop start to the loop end, and a tail that
repeats the first seconds of the body, so whenever the jump happens the samples
after it are the very samples that would have followed. The body is rendered as a
ring: what rings on past its end (a drum's decay) is folded onto its start, which
is what the jump makes the listener hear. The intro must ring out into the body
exactly as the body's end does, so the first pass matches every later one; the
renderer checks that and stops with an error if a score breaks it.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import wave
from array import array
from concurrent.futures import ProcessPoolExecutor

RATE = 44100
TAU = 2.0 * math.pi
MUSIC_PEAK = 0.70       # headroom for the Vorbis encoder's overshoot
MUSIC_QUALITY = "3"     # oggenc -q
TAIL_SECONDS = 2.0      # body repeated after the loop end


# --------------------------------------------------------------------------
# Sound chip

def _lfsr(tap):
    """One period of the 15-bit noise register, as -1/+1 samples."""
    reg, out = 1, []
    for _ in range(1 << 15):
        bit = (reg ^ (reg >> tap)) & 1
        reg = (reg >> 1) | (bit << 14)
        out.append(1.0 if reg & 1 else -1.0)
        if reg == 1:
            break
    return out


NOISE_LONG = _lfsr(1)     # hiss
NOISE_SHORT = _lfsr(6)    # metallic buzz
# 32-step triangle with 16 levels, -1..1.
TRI32 = [(v / 7.5) - 1.0 for v in list(range(15, -1, -1)) + list(range(16))]


def pulse_levels(duty):
    """High and low level of a zero-mean pulse wave (no thump at note starts)."""
    return 2.0 * (1.0 - duty), -2.0 * duty


def blep(t, dt):
    """Band-limiting correction for a unit step at phase 0 (PolyBLEP), so high
    pulse notes do not alias into inharmonic grit."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def pulse_sample(ph, duty, dt, hi, lo):
    x = hi if ph < duty else lo
    t2 = ph - duty
    if t2 < 0.0:
        t2 += 1.0
    return x + (hi - lo) * 0.5 * (blep(ph, dt) - blep(t2, dt))


def freq_of(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# --------------------------------------------------------------------------
# Instruments. Levels are relative; every track is normalised at the end.
#   wave: pulse or tri; duty for pulse; a attack, d decay time constant,
#   s sustain level, r release (inside the note); vib (delay, semitones, Hz).

INSTRUMENTS = {
    "lead":   dict(wave="pulse", duty=0.25,  vol=0.30, a=0.004, d=0.30, s=0.60, r=0.035, vib=(0.18, 0.22, 5.5)),
    "lead50": dict(wave="pulse", duty=0.50,  vol=0.26, a=0.004, d=0.35, s=0.60, r=0.035, vib=(0.20, 0.22, 5.0)),
    "lead12": dict(wave="pulse", duty=0.125, vol=0.32, a=0.003, d=0.25, s=0.55, r=0.030, vib=(0.16, 0.20, 6.0)),
    "soft":   dict(wave="pulse", duty=0.50,  vol=0.22, a=0.020, d=0.60, s=0.70, r=0.060, vib=(0.25, 0.18, 4.5)),
    "echo":   dict(wave="pulse", duty=0.50,  vol=0.09, a=0.010, d=0.40, s=0.55, r=0.050, vib=(0.20, 0.22, 5.0)),
    "harm":   dict(wave="pulse", duty=0.50,  vol=0.15, a=0.004, d=0.25, s=0.50, r=0.030, vib=None),
    "arp":    dict(wave="pulse", duty=0.125, vol=0.14, a=0.002, d=0.07, s=0.25, r=0.012, vib=None),
    "stab":   dict(wave="pulse", duty=0.25,  vol=0.09, a=0.002, d=0.05, s=0.30, r=0.010, vib=None),
    "pad":    dict(wave="pulse", duty=0.50,  vol=0.07, a=0.080, d=0.80, s=0.80, r=0.120, vib=None),
    "bass":   dict(wave="tri",   duty=0.0,   vol=0.48, a=0.003, d=0.40, s=0.85, r=0.015, vib=None),
    "sqbass": dict(wave="pulse", duty=0.50,  vol=0.10, a=0.002, d=0.08, s=0.40, r=0.010, vib=None),
}


def render_tone(inst_name, midi, n, vol):
    """One note, n samples long; its envelope closes inside those n samples."""
    inst = INSTRUMENTS[inst_name]
    out = [0.0] * n
    if n <= 0:
        return out
    gain = inst["vol"] * vol
    na = max(1, int(inst["a"] * RATE))
    nr = max(1, min(int(inst["r"] * RATE), n // 2))
    kd = math.exp(-1.0 / (inst["d"] * RATE))
    s = inst["s"]
    inc0 = freq_of(midi) / RATE
    vib = inst["vib"]
    if vib:
        vd, vdepth, vrate = int(vib[0] * RATE), vib[1] * 0.05776, TAU * vib[2] / RATE
        vramp = 0.12 * RATE
    tri = inst["wave"] == "tri"
    duty = inst["duty"]
    hi, lo = pulse_levels(duty) if not tri else (0.0, 0.0)
    ph = 0.0
    dec = 1.0
    rel_start = n - nr
    for i in range(n):
        if i < na:
            e = i / na
        else:
            dec *= kd
            e = s + (1.0 - s) * dec
        if i >= rel_start:
            e *= (n - i) / nr
        inc = inc0
        if vib and i > vd:
            k = i - vd
            depth = vdepth if k > vramp else vdepth * k / vramp
            inc = inc0 * (1.0 + depth * math.sin(vrate * k))
        ph += inc
        if ph >= 1.0:
            ph -= 1.0
        if tri:
            x = TRI32[int(ph * 32.0)]
        else:
            x = pulse_sample(ph, duty, inc, hi, lo)
        out[i] = x * e * gain
    return out


def _noise_index(clock_hz, i):
    return int(i * clock_hz / RATE)


def render_drum(kind):
    """The drum kit: kick, snares, hats, cymbal and toms (one sample list each)."""
    def env_end(buf):
        nf = min(len(buf), int(0.005 * RATE))
        for j in range(nf):
            buf[len(buf) - 1 - j] *= j / nf
        return buf

    if kind == "k":                      # kick: falling sine thump and a click
        n = int(0.14 * RATE)
        out, ph = [], 0.0
        for i in range(n):
            t = i / RATE
            ph += (45.0 + 130.0 * math.exp(-t / 0.03)) / RATE
            x = math.sin(TAU * ph) * math.exp(-t / 0.07)
            x += 0.35 * NOISE_LONG[i % len(NOISE_LONG)] * math.exp(-t / 0.004)
            out.append(0.50 * x * min(1.0, i / 20.0))
        return env_end(out)
    if kind in "sSz":                    # snare: mid noise and a short body tone
        level = {"s": 0.34, "S": 0.44, "z": 0.15}[kind]
        n = int(0.16 * RATE)
        out, ph = [], 0.0
        for i in range(n):
            t = i / RATE
            ph += (200.0 - 40.0 * min(1.0, t / 0.05)) / RATE
            x = NOISE_LONG[_noise_index(14000.0, i) % len(NOISE_LONG)] * math.exp(-t / 0.05)
            x += 0.6 * TRI32[int((ph % 1.0) * 32)] * math.exp(-t / 0.03)
            out.append(level * x * min(1.0, i / 20.0))
        return env_end(out)
    if kind in "hHo":                    # hats: bright noise, closed or open
        level, tau, dur = {"h": (0.11, 0.012, 0.05), "H": (0.16, 0.014, 0.06), "o": (0.11, 0.06, 0.20)}[kind]
        n = int(dur * RATE)
        out, prev = [], 0.0
        for i in range(n):
            x = NOISE_LONG[(i * 7) % len(NOISE_LONG)]
            out.append(level * 0.5 * (x - prev) * math.exp(-(i / RATE) / tau))
            prev = x
        return env_end(out)
    if kind == "c":                      # crash
        n = int(1.0 * RATE)
        out, prev = [], 0.0
        for i in range(n):
            x = NOISE_LONG[_noise_index(30000.0, i) % len(NOISE_LONG)]
            out.append(0.16 * 0.5 * (x - prev) * math.exp(-(i / RATE) / 0.30) * min(1.0, i / 40.0))
            prev = x
        return env_end(out)
    if kind in "Tt":                     # toms
        f0, f1 = (230.0, 140.0) if kind == "T" else (160.0, 95.0)
        n = int(0.22 * RATE)
        out, ph = [], 0.0
        for i in range(n):
            t = i / RATE
            ph += (f1 + (f0 - f1) * math.exp(-t / 0.05)) / RATE
            x = math.sin(TAU * ph) * math.exp(-t / 0.08)
            x += 0.25 * NOISE_LONG[_noise_index(8000.0, i) % len(NOISE_LONG)] * math.exp(-t / 0.01)
            out.append(0.42 * x * min(1.0, i / 20.0))
        return env_end(out)
    raise ValueError(f"unknown drum {kind!r}")


DRUM_KINDS = "ksSzhHocTt"


# --------------------------------------------------------------------------
# Score notation. Steps are sixteenth notes; a bar is 16 steps.
#   mel("e5:4 a5:4 | ...")    note:length, r = rest; the length carries over;
#                             | checks that a bar ends there; ; starts a comment.
#   prog("Am F Ab-Bb")        one chord a bar; X-Y splits a bar in halves.
#   bass(prog, "R:2 O:2 ..")  R root, T third, F fifth, O octave, L fifth below.
#   arp(prog, "1:1 2:1 ..")   chord tones counted upwards, C the whole chord.
#   beat("k.h.s.h.")          one character a step: drums from DRUM_KINDS.

NOTE_PC = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def pitch(tok):
    m = re.fullmatch(r"([a-g])([#b]?)(\d)", tok)
    if not m:
        raise ValueError(f"bad note {tok!r}")
    pc = NOTE_PC[m[1]] + {"#": 1, "b": -1, "": 0}[m[2]]
    return 12 * (int(m[3]) + 1) + pc


class Phrase:
    def __init__(self, notes, steps):
        self.notes = notes      # [(step, length, midi)]
        self.steps = steps

    def __add__(self, other):
        return Phrase(self.notes + [(s + self.steps, l, m) for s, l, m in other.notes],
                      self.steps + other.steps)

    def shift(self, semitones):
        return Phrase([(s, l, m + semitones) for s, l, m in self.notes], self.steps)


def _tokens(text):
    for line in text.splitlines():
        yield from line.split(";")[0].split()


def mel(text):
    notes, pos, length = [], 0, 4
    for tok in _tokens(text):
        if tok == "|":
            if pos % 16:
                raise ValueError(f"bar check failed at step {pos} in {text.split()[:6]}")
            continue
        name, _, ln = tok.partition(":")
        if ln:
            length = int(ln)
        if name != "r":
            notes.append((pos, length, pitch(name)))
        pos += length
    return Phrase(notes, pos)


CHORD_QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                 "dim": (0, 3, 6), "sus4": (0, 5, 7), "5": (0, 7)}


def chord(name):
    m = re.fullmatch(r"([A-G])([#b]?)(.*)", name)
    if not m or m[3] not in CHORD_QUALITY:
        raise ValueError(f"bad chord {name!r}")
    pc = (NOTE_PC[m[1].lower()] + {"#": 1, "b": -1, "": 0}[m[2]]) % 12
    return pc, CHORD_QUALITY[m[3]]


def prog(text):
    bars = []
    for tok in _tokens(text):
        parts = tok.split("-")
        span = 16 // len(parts)
        bars.append([(k * span, span) + chord(p) for k, p in enumerate(parts)])
    return bars


def _chord_at(bar, pos):
    for start, span, pc, ivs in bar:
        if start <= pos < start + span:
            return pc, ivs
    return bar[-1][2], bar[-1][3]


def _pattern(bars, pattern, low, pick):
    pats = pattern if isinstance(pattern, list) else [pattern]
    notes = []
    for b, bar in enumerate(bars):
        pos, length = 0, 2
        for tok in _tokens(pats[b % len(pats)]):
            name, _, ln = tok.partition(":")
            if ln:
                length = int(ln)
            if name != "r":
                pc, ivs = _chord_at(bar, pos)
                root = low + (pc - low) % 12
                for m in pick(name, root, ivs):
                    notes.append((b * 16 + pos, length, m))
            pos += length
        if pos != 16:
            raise ValueError(f"pattern {pats[b % len(pats)]!r} fills {pos} steps, not 16")
    return Phrase(notes, 16 * len(bars))


def bass(bars, pattern, low=40):
    def pick(name, root, ivs):
        third = ivs[1] if len(ivs) > 2 else ivs[-1]
        return [root + {"R": 0, "T": third, "F": ivs[-1] if len(ivs) == 2 else ivs[2],
                        "O": 12, "L": -5}[name]]
    return _pattern(bars, pattern, low, pick)


def arp(bars, pattern, low=55):
    def pick(name, root, ivs):
        tones = [root + iv for iv in ivs]
        if name == "C":
            return tones
        k = int(name) - 1
        return [tones[k % len(tones)] + 12 * (k // len(tones))]
    return _pattern(bars, pattern, low, pick)


def second(phrase, bars):
    """A second voice under the phrase: for each note, the highest tone of the
    chord under it that lies at least a minor third lower."""
    out = []
    for s, l, m in phrase.notes:
        pc, ivs = _chord_at(bars[s // 16], s % 16)
        out.append((s, l, max(m2 for m2 in range(m - 12, m - 2) if (m2 - pc) % 12 in ivs)))
    return Phrase(out, phrase.steps)


def delayed(phrase, steps):
    """The phrase later by `steps`, cut off where the phrase ends."""
    notes = [(s + steps, min(l, phrase.steps - s - steps), m) for s, l, m in phrase.notes]
    return Phrase([n for n in notes if n[1] > 0], phrase.steps)


def beat(text):
    hits, pos = [], 0
    for ch in text:
        if ch in " |\n\t":
            continue
        if ch in DRUM_KINDS:
            hits.append((pos, ch))
        elif ch not in ".-":
            raise ValueError(f"bad drum {ch!r}")
        pos += 1
    if pos % 16:
        raise ValueError(f"drum pattern of {pos} steps is not whole bars")
    return hits, pos


def rep(text, n):
    return " ".join([text] * n)


# --------------------------------------------------------------------------
# Songs

class Canvas:
    """A mono sample buffer; `ring` folds writes past either end round."""

    def __init__(self, n, ring=False):
        self.data = [0.0] * n
        self.ring = ring

    def add(self, start, samples):
        d, n = self.data, len(self.data)
        end = start + len(samples)
        if start < 0 or end > n:
            if not self.ring:
                raise ValueError("sample written outside the canvas")
            for i, x in enumerate(samples):
                d[(start + i) % n] += x
            return
        d[start:end] = [a + b for a, b in zip(d[start:end], samples)]


class Song:
    def __init__(self, bpm=None, loop=None, body_bars=None, intro_bars=0, ending_fade=0.0):
        self.loop = loop
        self.ending_fade = ending_fade      # a track played once dies away over its last seconds
        self.intro_steps = 16 * intro_bars
        self.body_steps = 16 * body_bars if body_bars else None
        if loop:
            self.n_start = round(loop[0] * RATE)
            self.n_body = round(loop[1] * RATE) - self.n_start
            self.step = self.n_body / self.body_steps
        else:
            self.step = RATE * 60.0 / bpm / 4.0
        self.parts = {"intro": [], "body": []}
        self._cache = {}

    def put(self, inst, phrase, bar=0, vol=1.0, part="body"):
        base = 16 * bar
        for s, l, m in phrase.notes:
            self.parts[part].append(("tone", base + s, l, inst, m, vol))

    def drums(self, pattern, bar=0, vol=1.0, part="body"):
        hits, _ = beat(pattern)
        for s, k in hits:
            self.parts[part].append(("drum", 16 * bar + s, 0, k, 0, vol))

    def _samples(self, ev, n):
        kind, _, _, what, m, vol = ev
        k = (kind, what, m, n, vol)
        if k not in self._cache:
            if kind == "tone":
                self._cache[k] = render_tone(what, m, n, vol)
            else:
                self._cache[k] = [x * vol for x in render_drum(what)]
        return self._cache[k]

    def _place(self, canvas, events, pos):
        """pos(step) gives the sample of a step, so lengths tile exactly."""
        for ev in events:
            start = pos(ev[1])
            n = pos(ev[1] + ev[2]) - start
            canvas.add(start, self._samples(ev, n))

    def render(self):
        if not self.loop:
            end = max(e[1] + e[2] for e in self.parts["body"])
            n = round(end * self.step) + RATE
            c = Canvas(n)
            self._place(c, self.parts["body"], lambda s: round(s * self.step))
            stop = round(max(e[1] + e[2] for e in self.parts["body"] if e[0] == "tone") * self.step)
            nf = int(self.ending_fade * RATE)
            for i in range(max(0, stop - nf), n if nf else 0):
                c.data[i] *= math.cos(0.5 * math.pi * min(1.0, (i - (stop - nf)) / nf)) ** 2
            return c.data
        margin = int(1.5 * RATE)
        # Body, rendered once in the open to see what rings past its end, then as a ring.
        open_body = Canvas(self.n_body + margin)
        self._place(open_body, self.parts["body"], lambda s: round(s * self.step))
        body_spill = open_body.data[self.n_body:]
        ring = Canvas(self.n_body, ring=True)
        self._place(ring, self.parts["body"], lambda s: round(s * self.step))
        body = ring.data
        if self.intro_steps:
            # Intro steps are counted back from the loop start; a head margin takes
            # anything written before the file's first sample.
            head = max(0, round(self.intro_steps * self.step) - self.n_start) + 1
            c = Canvas(head + self.n_start + margin)
            self._place(c, self.parts["intro"],
                        lambda s: head + self.n_start - round((self.intro_steps - s) * self.step))
            if max(map(abs, c.data[:head]), default=0.0) > 0.0:
                raise ValueError("the intro sounds before the track begins")
            intro = c.data[head:head + self.n_start]
            intro_spill = c.data[head + self.n_start:]
        else:
            intro, intro_spill = [], [0.0] * margin
        if max(abs(a - b) for a, b in zip(intro_spill, body_spill)) > 1e-9:
            raise ValueError("the intro rings into the body differently from the body's own end"
                             if self.intro_steps else
                             "the body rings on past its end, which the track's first start would not hear")
        n_tail = int(TAIL_SECONDS * RATE)
        tail = (body * (n_tail // self.n_body + 1))[:n_tail]
        return intro + body + tail


def finish(samples, peak, fade_out=0.02, trim=False):
    """Scaled to the given peak; the last fade_out seconds fade to silence.
    trim drops the silence at the end first."""
    if trim:
        last = max((i for i, x in enumerate(samples) if abs(x) > 1e-5), default=0)
        samples = samples[:last + 1]
    top = max(map(abs, samples))
    g = peak / top if top else 1.0
    out = [x * g for x in samples]
    nf = int(fade_out * RATE)
    for j in range(min(nf, len(out))):
        out[len(out) - 1 - j] *= j / nf
    return out


# Each track: a mood, a tempo fitted to its loop points, and a form.

def bgm_stage0():
    """First stage, and the fifth stage's first room: heroic and driving, A minor,
    about 129 beats a minute."""
    song = Song(loop=(3.78, 63.39), body_bars=32, intro_bars=2)
    a, b, c = "Am F C G Am F G E", "F G Em Am Dm G C E", "F G Am Am F G E E"
    body = prog(" ".join([a, a, b, c]))
    theme = mel("""
        e5:4 a5:4 b5:2 c6:4 b5:2 | a5:6 g5:2 f5:4 e5:4 | g5:4 e5:2 g5:2 c6:6 b5:2 | d6:8 b5:4 g5:4 |""")
    lead = theme + mel("""
        e5:4 a5:4 b5:2 c6:4 d6:2 | e6:6 d6:2 c6:4 a5:4 | b5:4 g5:2 b5:2 d6:4 c6:2 b5:2 | g#5:6 a5:2 b5:8 |""")
    lead2 = theme + mel("""
        c6:4 b5:2 a5:2 e5:4 a5:4 | f5:4 a5:4 c6:4 f6:4 | e6:4 d6:2 c6:2 b5:4 d6:4 | e6:6 d6:2 b5:4 g#5:4 |""")
    bridge = mel("""
        c6:6 a5:2 f5:8 | d6:6 b5:2 g5:8 | e6:6 d6:2 b5:4 g5:4 | a5:8 c6:4 e6:4 |
        f6:6 e6:2 d6:4 a5:4 | b5:6 c6:2 d6:8 | e6:4 c6:4 g5:4 c6:4 | b5:4 e6:4 g#6:8 |""")
    climax = mel("""
        c6:2 f6:2 a6:8 g6:2 f6:2 | g6:6 f6:2 d6:4 b5:4 | c6:4 e6:4 a6:8 | e6:4 c6:2 e6:2 a5:8 |
        f6:4 e6:2 f6:2 a6:4 f6:4 | g6:4 f6:2 g6:2 b6:4 g6:4 | e6:4 g#6:4 b6:8 | e6:4 d6:2 b5:2 g#5:4 e5:4 |""")
    song.put("lead", lead, 0)
    song.put("lead", lead2, 8)
    song.put("harm", second(lead2, body[8:16]), 8, vol=0.8)
    song.put("lead50", bridge, 16)
    song.put("lead", climax, 24)
    song.put("harm", second(climax, body[24:32]), 24, vol=0.8)
    song.put("bass", bass(body[0:16], "R:2 R:2 O:2 R:2 R:2 O:2 R:2 O:2"), 0)
    song.put("bass", bass(body[16:24], "R:3 R:3 R:2 O:3 O:3 F:2"), 16)
    song.put("bass", bass(body[24:32], "R:2 O:2 R:2 O:2 R:2 O:2 R:2 O:2"), 24)
    song.put("arp", arp(body[0:8], "1:2 3:2 2:2 4:2 1:2 3:2 2:2 4:2"), 0)
    song.put("stab", arp(body[8:16], "r:2 C:2 r:2 C:2 r:2 C:2 r:2 C:2"), 8)
    song.put("pad", arp(body[16:24], "C:16"), 16)
    song.put("arp", arp(body[24:32], rep("1:1 2:1 3:1 4:1", 4)), 24, vol=0.8)
    fill = "k...s...s.s.ssSS"
    ks_a = rep("k...s...k.k.s...", 7) + fill
    ks_b = rep("k.....k.s.....k.", 7) + "k.....k.s.s.sSSS"
    hats = "c.h.h.h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 7)
    song.drums(ks_a + ks_a + ks_b + ks_a, 0)
    song.drums(hats + hats + hats, 0)
    song.drums("c" + "h" * 15 + rep("h" * 16, 7), 24, vol=0.8)
    # Intro: the groove alone, then a rising arpeggio and the same fill that ends the body.
    intro = prog("Am E")
    song.put("bass", bass(intro, ["R:2 R:2 O:2 R:2 R:2 O:2 R:2 O:2", "R:2 R:2 R:2 R:2 R:1 R:1 R:1 R:1 O:4"]), part="intro")
    song.put("arp", arp(intro[:1], "1:2 3:2 2:2 4:2 1:2 3:2 2:2 4:2"), part="intro")
    song.put("lead", mel("r:16 | e5:2 g#5:2 b5:2 e6:2 g#5:2 b5:2 e6:4 |"), part="intro")
    song.drums("k...h...k.h.h.hh" + fill, part="intro")
    return song


def bgm_stage1():
    """Second stage: fast and tense, E minor, about 160 beats a minute."""
    song = Song(loop=(0.0, 47.91), body_bars=32)
    a, b, c = "Em Em C D Em Em C B", "C D Bm Em C D B B", "Am B Em C Am B C B"
    body = prog(" ".join([a, b, a, c]))
    ma = mel("""
        e5:3 g5:3 b5:2 a5:2 g5:2 f#5:2 g5:2 | e5:6 r:2 b4:2 d5:2 e5:4 |
        g5:3 e5:3 c6:2 b5:2 a5:2 g5:2 e5:2 | f#5:8 a5:4 d6:4 |
        e6:3 d6:3 b5:2 a5:2 g5:2 a5:2 b5:2 | e5:6 r:2 g5:2 a5:2 b5:4 |
        c6:3 b5:3 g5:2 e6:4 c6:4 | b5:8 d#6:4 f#6:4 |""")
    mb = mel("""
        e6:4 d6:2 c6:2 g5:4 c6:4 | d6:4 c6:2 d6:2 f#6:8 | f#6:4 e6:2 d6:2 b5:8 | g5:4 a5:2 b5:2 e6:8 |
        g6:4 e6:2 c6:2 e6:4 g6:4 | a6:4 f#6:2 d6:2 a5:4 d6:4 | d#6:6 f#6:2 b6:8 | a6:2 g6:2 f#6:2 d#6:2 b5:8 |""")
    mc = mel("""
        a5:4 c6:4 e6:4 a6:4 | b5:4 d#6:4 f#6:4 b6:4 | g6:6 f#6:2 e6:4 b5:4 | c6:6 d6:2 e6:4 g6:4 |
        a6:6 g6:2 e6:4 c6:4 | f#6:6 e6:2 d#6:4 b5:4 | c6:4 e6:4 g6:4 e6:4 | f#6:4 d#6:4 b5:4 f#5:4 |""")
    song.put("lead", ma, 0)
    song.put("lead50", mb, 8)
    song.put("lead", ma, 16)
    song.put("harm", second(ma, body[16:24]), 16, vol=0.8)
    song.put("lead12", mc, 24)
    song.put("echo", delayed(mc, 3), 24)
    drive = "R:1 r:1 R:1 R:1 O:1 r:1 R:1 R:1 R:1 r:1 R:1 R:1 O:1 r:1 O:1 R:1"
    song.put("bass", bass(body[0:8], drive), 0)
    song.put("bass", bass(body[8:16], "R:2 R:1 R:1 O:2 R:2 F:2 R:1 R:1 O:2 F:2"), 8)
    song.put("bass", bass(body[16:24], drive), 16)
    song.put("bass", bass(body[24:32], rep("R:1 R:1 O:1 R:1", 4)), 24)
    song.put("stab", arp(body[0:8], rep("r:2 C:1 r:1", 4)), 0)
    song.put("arp", arp(body[8:16], rep("1:1 2:1 3:1 4:1", 4)), 8)
    song.put("stab", arp(body[16:24], rep("r:2 C:1 r:1", 4)), 16)
    song.put("arp", arp(body[24:32], rep("1:1 3:1 2:1 4:1", 4)), 24, vol=0.9)
    ks_a = rep("k...s..kk...s...", 7) + "k...s...s.ssS.S."
    ks_b = rep("k..ks..k.k.ks...", 7) + "k..ks..ks.s.S.S."
    ks_c = rep("k.k.s.k.k.k.s.kk", 7) + "s.s.s.ssS.S.S..."   # ends before the loop point
    hats_a = "c.h.h.h.h.h.h.o." + rep("h.h.h.h.h.h.h.o.", 6) + "h.h.h.h.h.h.h.h."
    song.drums(ks_a + ks_b + ks_a + ks_c, 0)
    song.drums(hats_a + "c" + "h" * 15 + rep("hhhhhhhhhhhhhhhh", 7) + hats_a, 0, vol=1.0)
    song.drums("c.h.h.h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 6) + "h.h.h.h.h.h.....", 24)
    return song


def bgm_stage2():
    """Third stage: dark and slow, D minor, about 92 beats a minute, with an echo.
    Its sustained notes make it loud for its peak, so it is scaled lower."""
    song = Song(loop=(0.0, 62.29), body_bars=24)
    a, b, c = "Dm Dm Bb A Dm Dm Gm A", "Bb C Am Dm Bb C A A", "Dm Gm Dm A Bb Gm A A"
    body = prog(" ".join([a, b, c]))
    lead = mel("""
        a4:8 d5:4 e5:4 | f5:12 e5:4 | d5:8 f5:4 bb5:4 | a5:12 g5:2 e5:2 |
        d5:8 f5:4 a5:4 | c6:6 bb5:2 a5:8 | bb5:6 a5:2 g5:4 d5:4 | e5:8 c#5:4 e5:4 |
        f5:8 d5:4 f5:4 | g5:6 a5:2 g5:4 e5:4 | a5:8 c6:4 e6:4 | d6:12 c6:2 a5:2 |
        bb5:6 a5:2 f5:4 d5:4 | e5:6 f5:2 g5:4 c6:4 | c#6:8 e6:8 | e6:4 d6:2 c#6:2 a5:8 |
        d6:8 a5:8 | bb5:8 g5:8 | f5:8 a5:4 d6:4 | c#6:8 a5:8 |
        d6:6 f6:2 d6:4 bb5:4 | g5:6 bb5:2 d6:8 | e6:8 c#6:4 a5:4 | e5:6 g5:2 f5:2 e5:2 c#5:4 |""")
    song.put("soft", lead, 0)
    song.put("echo", delayed(lead, 3), 0)
    walk = "R:2 R:1 R:1 O:2 R:2 F:2 R:2 O:2 F:2"
    song.put("bass", bass(body[0:16], walk, low=38), 0)
    song.put("bass", bass(body[16:24], "R:8 F:4 O:4", low=38), 16)
    song.put("arp", arp(body[0:16], rep("1:1 2:1 3:1 4:1 5:1 4:1 3:1 2:1", 2), low=50), 0, vol=0.8)
    song.put("arp", arp(body[16:24], rep("1:2 3:2 5:2 3:2", 2), low=50), 16, vol=0.8)
    song.put("pad", arp(body[8:16], "C:16", low=57), 8)
    song.drums(rep("k.....k.z.....k.", 16) + rep("k.......k.......", 8), 0)
    song.drums(rep("..h...h...h...h.", 16) + rep("....h.......h...", 8), 0, vol=0.8)
    return song


def bgm_stage3():
    """Fourth stage: a fortress march, C minor, about 124 beats a minute, long intro."""
    song = Song(loop=(13.08, 67.38), body_bars=28, intro_bars=7)
    a, b = "Cm Cm Ab Bb Cm Cm Ab G", "Fm Cm Ab G Fm Cm Db G"
    c, d = "Ab Bb Gm Cm Ab Bb G G", "Cm Ab Bb G"
    body = prog(" ".join([a, b, c, d]))
    ma = mel("""
        c5:3 c5:1 g5:4 eb5:4 c5:4 | d5:3 eb5:1 f5:4 g5:8 | ab5:3 g5:1 f5:4 eb5:4 c5:4 | d5:8 bb4:4 d5:4 |
        c5:3 c5:1 g5:4 c6:4 g5:4 | bb5:3 ab5:1 g5:4 eb5:8 | f5:3 g5:1 ab5:4 c6:4 ab5:4 | b5:8 d6:4 g5:4 |""")
    mb = mel("""
        ab5:6 g5:2 f5:4 c5:4 | eb5:6 d5:2 c5:4 g5:4 | c6:6 bb5:2 ab5:4 eb5:4 | d5:4 g5:4 b5:8 |
        f6:6 eb6:2 c6:4 ab5:4 | g5:6 ab5:2 g5:4 eb5:4 | f5:4 ab5:4 db6:8 | b5:6 c6:2 d6:8 |""")
    mc = mel("""
        eb6:8 c6:4 ab5:4 | f6:8 d6:4 bb5:4 | g6:6 f6:2 d6:4 bb5:4 | c6:8 eb6:4 g6:4 |
        ab6:6 g6:2 eb6:4 c6:4 | bb6:6 ab6:2 f6:4 d6:4 | g6:8 f6:4 d6:4 | b5:8 d6:4 f6:4 |""")
    riff = mel("""
        c5:2 c5:2 eb5:2 c5:2 f5:2 c5:2 g5:2 f5:2 | eb5:2 eb5:2 ab5:2 eb5:2 g5:2 eb5:2 f5:2 eb5:2 |
        d5:2 d5:2 f5:2 d5:2 bb5:2 d5:2 f5:2 d5:2 | b4:4 d5:4 g5:4 b5:4 |""")
    song.put("lead", ma, 0)
    song.put("lead50", mb, 8)
    song.put("harm", second(mb, body[8:16]), 8, vol=0.8)
    song.put("lead", mc, 16)
    song.put("harm", second(mc, body[16:24]), 16, vol=0.8)
    song.put("lead12", riff, 24, vol=0.8)
    song.put("bass", bass(body[0:8], "R:2 R:2 O:2 R:2 R:2 O:2 F:2 O:2", low=36), 0)
    song.put("bass", bass(body[8:16], "R:3 R:3 R:2 O:3 R:3 F:2", low=36), 8)
    song.put("bass", bass(body[16:24], rep("R:1 R:1 O:1 R:1", 4), low=36), 16)
    song.put("bass", riff.shift(-24), 24)
    song.put("arp", arp(body[0:8], rep("1:1 2:1 3:1 2:1", 4)), 0)
    song.put("arp", arp(body[16:24], rep("1:1 2:1 3:1 4:1", 4)), 16, vol=0.7)
    song.put("stab", arp(body[24:28], "C:2 r:2 r:2 C:2 r:2 C:2 r:2 C:2"), 24)
    fill = "s.s.ssssS.S.S..."
    ks = (rep("k...s...k.k.s...", 7) + "k...s...k.s.ssSS" + rep("k..ks..kk..ks...", 8) +
          rep("k...s...k.k.s...", 7) + "k.k.s.k.s.s.sSSS" + rep("k.k.s.k.k.k.s.k.", 3) + fill)
    hats = ("c.h.h.h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 15) + "c" + "h" * 15 +
            rep("h" * 16, 7) + rep("h.h.h.h.h.h.h.h.", 3) + "h.h.h.h.h.h.....")
    song.drums(ks, 0)
    song.drums(hats, 0, vol=0.85)
    # Intro: a pedal on C under ticking hats; the arpeggio, then the melody, join;
    # a snare roll that ends as the body's last bar does.
    intro = prog("Cm Cm Cm Cm Ab Bb G")
    song.put("bass", bass(intro, ["r:6 R:2 R:2 R:2 R:2 R:2"] + ["R:2 R:2 R:2 R:2 R:2 R:2 R:2 R:2"] * 3 +
                          ["R:2 R:2 O:2 R:2 R:2 O:2 R:2 O:2"] * 2 + ["R:2 R:2 R:2 R:2 R:1 R:1 R:1 R:1 O:2 r:2"],
                          low=36), part="intro")
    song.put("arp", arp(intro[2:7], [rep("1:1 2:1 3:1 4:1", 4)] * 4 + [rep("1:1 2:1 3:1 4:1", 3) + " r:4"]),
             2, part="intro")
    song.put("soft", mel("eb5:16 | f5:16 | g5:8 b5:4 d6:4 |"), 4, part="intro")
    song.drums("......h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 5) + "h.h.h.h.h.h.....", part="intro", vol=0.85)
    song.drums("................" * 4 + "k.......k......." + "k...s...s.s.s.s." + fill, part="intro")
    return song


def bgm_boss():
    """Every boss fight: urgent and menacing, E minor with a flat second, 143 beats a minute."""
    song = Song(loop=(3.24, 36.81), body_bars=20, intro_bars=2)
    a, b, c = "Em Em C B Em Em F B", "C D Em Em C D B B", "Em F Em B"
    body = prog(" ".join([a, b, c]))
    ma = mel("""
        e5:2 e5:1 e5:1 g5:2 e5:2 a#5:2 a5:2 g5:2 f#5:2 | e5:2 e5:1 e5:1 g5:2 e5:2 b5:4 a5:2 g5:2 |
        e5:2 e5:1 e5:1 g5:2 e5:2 c6:4 b5:2 a5:2 | b5:6 a5:2 f#5:4 d#5:4 |
        e6:2 e6:1 e6:1 d6:2 e6:2 b5:2 a5:2 g5:2 a5:2 | b5:2 b5:1 b5:1 a5:2 b5:2 e6:4 g6:4 |
        f6:6 e6:2 c6:4 a5:4 | b5:4 d#6:4 f#6:4 b6:4 |""")
    mb = mel("""
        g6:6 e6:2 c6:8 | a6:6 f#6:2 d6:8 | b6:8 a6:4 g6:4 | e6:12 r:2 e6:1 f#6:1 |
        g6:6 a6:2 g6:4 e6:4 | f#6:6 g6:2 a6:4 d6:4 | d#6:8 f#6:4 b6:4 | a6:4 g6:4 f#6:4 d#6:4 |""")
    mc = mel("r:16 | r:16 | b4:4 c5:4 c#5:4 d5:4 | d#5:4 f#5:4 a5:4 b5:4 |")
    song.put("lead", ma, 0)
    song.put("lead50", mb, 8)
    song.put("harm", second(mb, body[8:16]), 8, vol=0.8)
    song.put("lead", mc, 16)
    gallop = "R:1 R:1 O:1 R:1 R:1 R:1 O:1 R:1 R:1 R:1 O:1 R:1 R:1 O:1 R:1 O:1"
    song.put("bass", bass(body[0:8], gallop), 0)
    song.put("sqbass", bass(body[0:8], gallop, low=52), 0)
    song.put("bass", bass(body[8:16], "R:2 R:1 R:1 O:2 R:2 R:2 R:1 R:1 O:2 F:2"), 8)
    song.put("arp", arp(body[8:16], rep("1:1 2:1 3:1 4:1", 4), low=59), 8, vol=0.7)
    song.put("bass", bass(body[16:20], rep("R:1 R:1 R:1 R:1", 4)), 16)
    song.put("stab", arp(body[16:20], rep("C:1 r:3", 4)), 16)
    fill = "s.s.s.s.ssssSSSS"
    ks = (rep("k..ks..kk..ks..k", 7) + "k..ks..ks.s.SSSS" + rep("k...s...k.k.s...", 7) +
          "k...s...s.s.sSSS" + rep("k.k.k.k.k.k.k.k.", 3) + fill)
    hats = ("c.hhh.hhh.hhh.hh" + rep("h.hhh.hhh.hhh.hh", 7) + "c" + "h" * 15 + rep("h" * 16, 7) +
            "c..............." + "................" * 3)
    song.drums(ks, 0)
    song.drums(hats, 0, vol=0.85)
    intro = prog("Em B")
    song.put("bass", bass(intro, ["r:2 R:2 R:2 R:2 R:2 R:2 R:2 R:2",
                                  "R:1 R:1 R:1 R:1 O:1 O:1 O:1 O:1 R:1 R:1 R:1 R:1 O:2 r:2"]), part="intro")
    song.put("lead", mel("r:16 | b4:2 c5:2 c#5:2 d5:2 d#5:2 e5:2 f5:2 f#5:2 |"), part="intro")
    song.drums("..k.k.k.k.k.kkkk" + fill, part="intro")
    song.drums("..c.............", part="intro", vol=0.85)
    return song


def bgm_title():
    """The title: a majestic theme in C minor that resolves to C major, played once."""
    song = Song(bpm=112, ending_fade=3.0)
    body = prog("Cm Cm  Cm Ab Eb Bb Cm Ab Bb G  Ab Bb Gm Cm Ab Bb Ab-Bb C  C C")
    opening = mel("r:16 | r:12 g4:2 b4:2 |")
    theme = mel("""
        c5:6 g5:2 g5:8 | ab5:4 g5:4 f5:4 eb5:4 | g5:6 eb5:2 bb5:8 | bb5:4 ab5:4 g5:4 f5:4 |
        c6:6 bb5:2 g5:8 | ab5:4 c6:4 eb6:4 c6:4 | d6:6 c6:2 bb5:4 d6:4 | b5:12 g5:4 |""")
    rise = mel("""
        c6:6 eb6:2 ab6:8 | bb6:6 ab6:2 f6:8 | g6:6 f6:2 d6:4 bb5:4 | c6:8 eb6:4 g6:4 |
        ab6:6 g6:2 f6:4 eb6:4 | f6:6 eb6:2 d6:4 bb5:4 | c6:8 d6:8 | e6:4 d6:2 e6:2 g6:8 |
        c6:28 r:4 |""")
    song.put("lead", opening + theme + rise, 0)
    song.put("harm", second(rise, body[10:20]), 10, vol=0.8)
    song.put("pad", arp(body[0:18], "C:16"), 0)
    song.put("pad", arp(body[18:20], ["C:16", "C:12 r:4"]), 18)
    song.put("bass", bass(body[0:2], "R:8 R:8", low=36), 0)
    song.put("bass", bass(body[2:10], "R:6 R:2 F:4 O:4", low=36), 2)
    song.put("bass", bass(body[10:18], "R:2 R:2 R:2 R:2 O:2 O:2 F:2 F:2", low=36), 10)
    song.put("bass", bass(body[18:20], ["R:16", "R:12 r:4"], low=36), 18)
    song.put("arp", arp(body[10:18], rep("1:1 2:1 3:1 4:1", 4)), 10, vol=0.8)
    song.drums("t...t...t.t.tttt" + "T.T.T.T.TTTTTTTT" +
               rep("k...s...k.k.s...", 7) + "k...s...k.s.ssSS" +
               rep("k..ks..kk..ks.s.", 7) + "s.s.s.s.ssssSSSS" + "k...............", 0)
    song.drums("................" * 2 + "c.h.h.h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 7) +
               "c.h.h.h.h.h.h.h." + rep("h.h.h.h.h.h.h.h.", 7) + "c...............", 0, vol=0.85)
    return song


def bgm_ending():
    """The ending: warm and nostalgic, F major, 96 beats a minute, played once."""
    song = Song(bpm=96, ending_fade=4.0)
    a, b = "F C Dm Bb F C Bb C", "Dm Am Bb F Gm Am Bb C"
    body = prog(" ".join([a, b, a, "F F"]))
    first = mel("""
        c5:4 f5:4 a5:6 g5:2 | g5:8 e5:4 c5:4 | d5:4 f5:4 a5:6 c6:2 | bb5:8 a5:4 f5:4 |
        a5:6 g5:2 f5:4 a5:4 | g5:6 f5:2 e5:4 g5:4 |""")
    ma = first + mel("d5:4 f5:4 bb5:6 a5:2 | g5:12 r:4 |")
    mb = mel("""
        a5:6 bb5:2 a5:4 f5:4 | e5:6 f5:2 e5:4 c5:4 | d5:6 f5:2 bb5:8 | a5:12 c6:4 |
        d6:6 c6:2 bb5:4 g5:4 | c6:6 bb5:2 a5:4 e5:4 | f5:4 g5:4 a5:4 bb5:4 | c6:12 r:4 |""")
    ma2 = first + mel("d6:6 c6:2 bb5:4 a5:4 | g5:8 a5:4 bb5:4 |")
    song.put("lead50", ma, 0)
    song.put("soft", mb, 8)
    song.put("lead", ma2, 16)
    song.put("harm", second(ma2, body[16:24]), 16, vol=0.8)
    song.put("lead", mel("c6:4 a5:4 f5:24 |"), 24)
    song.put("harm", mel("a5:4 f5:4 c5:24 |"), 24, vol=0.8)
    song.put("bass", bass(body[0:24], "R:6 F:2 O:4 F:4", low=36), 0)
    song.put("bass", mel("f2:32 |"), 24)
    song.put("arp", arp(body[0:24], "1:2 2:2 3:2 2:2 4:2 3:2 2:2 3:2", low=53), 0)
    song.put("pad", arp(body[24:26], ["C:16", "C:12 r:4"], low=53), 24)
    song.put("pad", arp(body[8:16], "C:16", low=57), 8)
    song.drums(rep("k.......s.......", 8) + rep("k.....k.s.......", 7) + "k.....k.s.s.ssss" +
               rep("k.....k.s.......", 8) + "k..............." + "................", 0, vol=0.8)
    song.drums(rep("..h...h...h...h.", 8) + rep("h.h.h.h.h.h.h.h.", 16) + "c..............." +
               "................", 0, vol=0.7)
    return song


# --------------------------------------------------------------------------
# Effects: pitch and level as functions of time (seconds).

def osc(dur, freq, amp, wave="pulse", duty=0.5):
    n = int(dur * RATE)
    out, ph = [0.0] * n, 0.0
    hi, lo = pulse_levels(duty)
    for i in range(n):
        t = i / RATE
        dt = freq(t) / RATE
        ph += dt
        ph -= int(ph)
        if wave == "pulse":
            x = pulse_sample(ph, duty, dt, hi, lo)
        elif wave == "tri":
            x = TRI32[int(ph * 32.0)]
        else:
            x = math.sin(TAU * ph)
        out[i] = x * amp(t)
    return out


def noise(dur, clock, amp, short=False, bright=False):
    seq = NOISE_SHORT if short else NOISE_LONG
    n = int(dur * RATE)
    out, acc, idx, prev = [0.0] * n, 0.0, 0, 0.0
    for i in range(n):
        t = i / RATE
        acc += clock(t) / RATE
        if acc >= 1.0:
            idx = (idx + int(acc)) % len(seq)
            acc -= int(acc)
        x = seq[idx]
        out[i] = ((x - prev) * 0.5 if bright else x) * amp(t)
        prev = x
    return out


def layers(*parts):
    """(offset seconds, samples) pairs summed into one sound."""
    n = max(int(off * RATE) + len(s) for off, s in parts)
    c = Canvas(n)
    for off, s in parts:
        c.add(int(off * RATE), s)
    return c.data


def dec(tau, attack=0.002):
    return lambda t: min(1.0, t / attack) * math.exp(-t / tau)


def glide(f0, f1, dur):
    return lambda t: f0 * (f1 / f0) ** min(1.0, t / dur)


def bell(dur, power=2.0):
    return lambda t: math.sin(math.pi * min(1.0, t / dur)) ** power


def blips(notes, duty=0.25, last_tau=0.08):
    """A run of short notes (Hz, seconds); the last one rings out."""
    parts, off = [], 0.0
    for k, (f, d) in enumerate(notes):
        amp = dec(last_tau) if k == len(notes) - 1 else (lambda t: min(1.0, t / 0.002))
        parts.append((off, osc(d, lambda t, f=f: f, amp, duty=duty)))
        off += d
    return layers(*parts)


def explosion(dur, clock0, tau, thump=True):
    parts = [(0.0, noise(dur, lambda t: clock0 * math.exp(-t / (dur * 0.35)) + 400.0, dec(tau)))]
    if thump:
        parts.append((0.0, osc(min(dur, 0.3), lambda t: 40.0 + 100.0 * math.exp(-t / 0.05),
                               lambda t: 0.9 * math.exp(-t / 0.09), wave="sine")))
    return layers(*parts)


def jingle(song_fn):
    def make():
        song = song_fn()
        return song.render()
    return make


def snd_stage_song():
    song = Song(bpm=150)
    song.put("lead", mel("a5:1 r:1 a5:1 r:1 c6:2 e6:2 a6:10"))
    song.put("harm", mel("e5:1 r:1 e5:1 r:1 a5:2 c6:2 e6:10"), vol=0.8)
    song.put("bass", mel("a2:1 r:1 a2:1 r:1 a2:2 e3:2 a2:10"))
    song.drums("k.k.k.k.c.......")
    song.drums("........k.......")
    return song


def snd_clear_song():
    song = Song(bpm=140)
    song.put("lead", mel("g5:1 c6:1 e6:1 g6:3 e6:2 g6:2 c7:10"))
    song.put("harm", mel("e5:1 g5:1 c6:1 e6:3 c6:2 e6:2 g6:10"), vol=0.8)
    song.put("bass", mel("c3:2 r:1 c3:3 g2:2 g2:2 c3:10"))
    song.drums("k..k.k.kc.......", vol=0.8)
    song.drums("........k.......", vol=0.8)
    return song


def snd_player_die_song():
    song = Song(bpm=136)
    song.put("lead", mel("b5:2 a#5:2 a5:2 g#5:2 g5:2 f#5:2 f5:8"))
    song.put("harm", mel("g5:2 f#5:2 f5:2 e5:2 d#5:2 d5:2 c#5:8"), vol=0.7)
    song.put("bass", mel("e3:4 d#3:4 d3:4 c#3:8"))
    return song


def boss_die():
    return layers((0.0, explosion(0.6, 8000.0, 0.16)), (0.22, explosion(0.6, 6000.0, 0.16)),
                  (0.45, explosion(0.6, 7000.0, 0.18)), (0.75, explosion(0.95, 4500.0, 0.32)))


# number, name, file, music, peak, maker, description
SOUNDS = [
    (0, "snd_hurt", "snd_hurt.wav", False, 0.80,
     lambda: layers((0.0, osc(0.30, lambda t: 700.0 * 0.25 ** (t / 0.30) * (1.08 if (t * 40.0) % 1.0 < 0.5 else 0.92),
                              dec(0.12, 0.003))),
                    (0.0, noise(0.07, lambda t: 12000.0, lambda t: 0.6 * math.exp(-t / 0.02)))),
     "a hero is hurt or falls out of the view: a falling, warbling buzz"),
    (1, "bgm_stage2", "bgm_stage2.ogg", True, 0.8 * MUSIC_PEAK, lambda: bgm_stage2().render(), bgm_stage2.__doc__),
    (2, "snd_boom", "snd_boom.wav", False, 0.90, lambda: explosion(0.75, 7000.0, 0.22), "explosion"),
    (3, "snd_enemy_hurt", "snd_enemy_hurt.wav", False, 0.70,
     lambda: layers((0.0, osc(0.13, glide(900.0, 360.0, 0.10), dec(0.05), duty=0.25)),
                    (0.0, noise(0.05, lambda t: 16000.0, lambda t: 0.7 * math.exp(-t / 0.015)))),
     "an enemy takes a hit that does not kill it"),
    (4, "snd_quake", "snd_quake.wav", False, 0.85,
     lambda: layers((0.0, noise(0.9, lambda t: 600.0 + 300.0 * math.sin(TAU * 7.0 * t),
                                lambda t: min(1.0, t / 0.02) * math.exp(-t / 0.4) * (0.7 + 0.3 * math.sin(TAU * 13.0 * t)))),
                    (0.0, osc(0.9, lambda t: 48.0 + 10.0 * math.exp(-t / 0.2), lambda t: 0.7 * math.exp(-t / 0.35),
                              wave="tri"))),
     "a boss lands and the ground shakes: low rumble"),
    (5, "snd_cast", "snd_cast.wav", False, 0.60,
     lambda: layers((0.0, noise(0.2, lambda t: 2500.0 + 50000.0 * t, lambda t: 0.7 * bell(0.2)(t), bright=True)),
                    (0.0, osc(0.2, glide(350.0, 1400.0, 0.2), lambda t: 0.5 * bell(0.2, 1.0)(t), duty=0.125))),
     "a hero throws a sub-weapon: quick whoosh"),
    (6, "snd_boss_die", "snd_boss_die.wav", False, 0.90, boss_die, "a boss is destroyed: a chain of explosions"),
    (7, "snd_confirm", "snd_confirm.wav", False, 0.55, lambda: blips([(987.77, 0.07), (1318.51, 0.17)]),
     "menu confirm and item pick-up: two rising blips"),
    (8, "snd_change", "snd_change.wav", False, 0.50,
     lambda: blips([(1046.50, 0.035), (1318.51, 0.035), (1567.98, 0.06)], duty=0.5, last_tau=0.03),
     "a hero switches sub-weapon: three-note click"),
    (9, "snd_clear", "snd_clear.wav", False, 0.75, jingle(snd_clear_song), "boss beaten: stage clear fanfare"),
    (10, "bgm_title", "bgm_title.ogg", True, MUSIC_PEAK, lambda: bgm_title().render(), bgm_title.__doc__),
    (11, "snd_pause", "snd_pause.wav", False, 0.55,
     lambda: blips([(1318.51, 0.06), (987.77, 0.06), (1318.51, 0.06), (987.77, 0.18)], duty=0.5),
     "the game pauses"),
    (12, "bgm_stage0", "bgm_stage0.ogg", True, MUSIC_PEAK, lambda: bgm_stage0().render(), bgm_stage0.__doc__),
    (13, "snd_spawn", "snd_spawn.wav", False, 0.60,
     lambda: osc(0.35, glide(180.0, 1600.0, 0.35),
                 lambda t: min(1.0, t / 0.01) * (1.0 - t / 0.35) * (0.6 + 0.4 * ((t * 25.0) % 1.0 < 0.5)), duty=0.125),
     "an enemy appears: rising warble"),
    (14, "bgm_stage3", "bgm_stage3.ogg", True, MUSIC_PEAK, lambda: bgm_stage3().render(), bgm_stage3.__doc__),
    (15, "snd_shot", "snd_shot.wav", False, 0.65,
     lambda: layers((0.0, osc(0.16, glide(1500.0, 330.0, 0.16), dec(0.06), duty=0.25)),
                    (0.0, noise(0.03, lambda t: 20000.0, lambda t: 0.5 * math.exp(-t / 0.008)))),
     "a shot is fired (a hero's gun, a boss's gun)"),
    (16, "snd_shot_fan", "snd_shot_fan.wav", False, 0.70,
     lambda: layers(*[(0.07 * k, osc(0.2, glide(900.0 - 80.0 * k, 220.0, 0.2), dec(0.07))) for k in range(3)],
                    (0.0, noise(0.08, lambda t: 9000.0, lambda t: 0.5 * math.exp(-t / 0.03)))),
     "a boss fires a fan of shots: three quick zaps"),
    (17, "snd_ready1", "snd_ready1.wav", False, 0.75,
     lambda: layers((0.0, osc(0.45, glide(95.0, 66.0, 0.45),
                              lambda t: min(1.0, t / 0.03) * (0.65 + 0.35 * math.sin(TAU * 22.0 * t)) * (1.0 - t / 0.45) ** 0.5)),
                    (0.0, noise(0.45, lambda t: 1200.0, lambda t: 0.4 * min(1.0, t / 0.03) * (1.0 - t / 0.45)))),
     "a boss's entrance: low growl"),
    (18, "bgm_boss", "bgm_boss.ogg", True, MUSIC_PEAK, lambda: bgm_boss().render(), bgm_boss.__doc__),
    (19, "bgm_stage1", "bgm_stage1.ogg", True, MUSIC_PEAK, lambda: bgm_stage1().render(), bgm_stage1.__doc__),
    (20, "bgm_ending", "bgm_ending.ogg", True, MUSIC_PEAK, lambda: bgm_ending().render(), bgm_ending.__doc__),
    (21, "snd_burst", "snd_burst.wav", False, 0.75,
     lambda: layers((0.0, noise(0.4, glide(9000.0, 1800.0, 0.4), dec(0.15, 0.004))),
                    (0.0, osc(0.4, glide(220.0, 90.0, 0.3), lambda t: 0.4 * math.exp(-t / 0.1), duty=0.125))),
     "a burst of thrust or fire (a boss's dash, an enemy's volley)"),
    (22, "snd_spear", "snd_spear.wav", False, 0.60,
     lambda: layers((0.0, noise(0.22, glide(22000.0, 9000.0, 0.22), dec(0.05), short=True)),
                    (0.0, osc(0.22, glide(2200.0, 1500.0, 0.22), lambda t: 0.3 * math.exp(-t / 0.06), duty=0.125)),
                    (0.0, noise(0.18, lambda t: 30000.0, lambda t: 0.4 * bell(0.18)(t), bright=True))),
     "a spear is thrust: metallic swish"),
    (23, "snd_drop", "snd_drop.wav", False, 0.50,
     lambda: osc(0.4, lambda t: 1700.0 - 1250.0 * t / 0.4, lambda t: min(1.0, t / 0.01) * (1.0 - 0.5 * t / 0.4)),
     "a bomb is dropped: falling whistle"),
    (24, "snd_jump", "snd_jump.wav", False, 0.55,
     lambda: osc(0.16, glide(280.0, 900.0, 0.14), dec(0.08, 0.003)), "a hero jumps"),
    (25, "snd_punch", "snd_punch.wav", False, 0.80,
     lambda: layers((0.0, noise(0.11, glide(9000.0, 2200.0, 0.1), dec(0.025, 0.001))),
                    (0.0, osc(0.11, glide(160.0, 55.0, 0.1), lambda t: 0.9 * math.exp(-t / 0.035), wave="sine"))),
     "a punch lands or swings (a hero's, a boss's)"),
    (26, "snd_enemy_shot", "snd_enemy_shot.wav", False, 0.65,
     lambda: layers((0.0, osc(0.17, glide(750.0, 225.0, 0.17), dec(0.07))),
                    (0.0, noise(0.04, lambda t: 14000.0, lambda t: 0.5 * math.exp(-t / 0.01)))),
     "an enemy fires"),
    (27, "snd_rush", "snd_rush.wav", False, 0.60,
     lambda: noise(0.24, glide(22000.0, 8800.0, 0.24), dec(0.09, 0.02), bright=True),
     "a hero dashes or withdraws: whoosh"),
    (28, "snd_ready2", "snd_ready2.wav", False, 0.75,
     lambda: layers((0.0, osc(0.6, lambda t: 140.0 * 9.0 ** min(1.0, t / 0.5) * (1.0 + 0.04 * math.sin(TAU * 14.0 * t)),
                              lambda t: min(1.0, t / 0.02) * (1.0 if t < 0.45 else max(0.0, (0.6 - t) / 0.15)), duty=0.25)),
                    (0.0, osc(0.6, lambda t: 70.0 * 9.0 ** min(1.0, t / 0.5),
                              lambda t: 0.6 * min(1.0, t / 0.02) * max(0.0, 1.0 - t / 0.6), wave="tri"))),
     "a boss's entrance ends: rising power-up"),
    (29, "snd_stage", "snd_stage.wav", False, 0.75, jingle(snd_stage_song), "the stage card: start-of-stage jingle"),
    (30, "snd_player_die", "snd_player_die.wav", False, 0.70, jingle(snd_player_die_song),
     "the last hero falls: sad falling jingle"),
]

# What the music controller's table needs each looping track to outlast.
LOOP_ENDS = {"bgm_stage0": 63.39, "bgm_stage1": 47.91, "bgm_stage2": 62.29, "bgm_stage3": 67.38, "bgm_boss": 36.81}


# --------------------------------------------------------------------------
# Output

def write_wav(path, samples):
    pcm = array("h", (max(-32767, min(32767, int(round(x * 32767.0)))) for x in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def build(index, out_dir):
    number, name, file, music, peak, make, _ = SOUNDS[index]
    samples = make()
    if music:
        samples = finish(samples, peak, fade_out=0.02)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            subprocess.run(["oggenc", "--quiet", "-q", MUSIC_QUALITY, "-s", str(1000 + number),
                            "-o", os.path.join(out_dir, file), wav], check=True)
    else:
        samples = finish(samples, peak, fade_out=0.008, trim=True)
        write_wav(os.path.join(out_dir, file), samples)
    return number


def sox_check(path):
    """Duration in seconds and the peak of the decoded file."""
    dur = float(subprocess.run(["sox", "--i", "-D", path], capture_output=True, text=True, check=True).stdout)
    stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True).stderr
    vals = dict(re.findall(r"^(Maximum amplitude|Minimum amplitude):\s+(\S+)", stat, re.M))
    peak = max(abs(float(vals["Maximum amplitude"])), abs(float(vals["Minimum amplitude"])))
    return dur, peak


def write_manifest(out_dir):
    doc = {"sounds": [{"number": n, "name": name, "file": f, "music": m} for n, name, f, m, *_ in SOUNDS]}
    with open(os.path.join(out_dir, "sounds.json"), "w", encoding="utf-8") as fh:
        json.dump(doc, fh, indent=2)
        fh.write("\n")


def write_readme(out_dir, info):
    lines = [
        "# Sounds",
        "",
        "Made by `tools/make_sounds.py` (python3 with `oggenc` and `sox`); edit the scores and",
        "effect recipes there and run it again rather than editing these files. `sounds.json`",
        "lists every sound: its number (the number the game plays it by), name, file, and",
        "whether it is music. Effects are 16-bit mono WAV, music is mono Ogg Vorbis, 44100 Hz.",
        "",
        "The stage and boss tracks loop inside the sound: the music controller jumps back from",
        "its loop end to its loop start, both held in the controller's own table. Each of those",
        "tracks is composed for the controller's points (the intro ends at the loop start, the",
        "body ends at the loop end, and the first two seconds of the body follow it again), so",
        "the jump lands on the same samples that would have played. A change of loop points in",
        "the game needs the matching change in `tools/make_sounds.py`. The title and ending",
        "tracks play once.",
        "",
        "| number | name | file | kind | seconds | what |",
        "|---:|---|---|---|---:|---|",
    ]
    for n, name, f, m, _, _, what in SOUNDS:
        what = " ".join(what.split())
        lines.append(f"| {n} | `{name}` | `{f}` | {'music' if m else 'effect'} | {info[n][0]:.2f} | {what} |")
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"))
    ap.add_argument("--only", nargs="*", help="names of the sounds to make again")
    args = ap.parse_args()
    for tool in ("oggenc", "sox"):
        if subprocess.run(["which", tool], capture_output=True).returncode:
            sys.exit(f"make_sounds: {tool} is missing (apt-get install vorbis-tools sox)")
    out_dir = os.path.normpath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    todo = [i for i, e in enumerate(SOUNDS) if not args.only or e[1] in args.only]
    with ProcessPoolExecutor() as pool:
        list(pool.map(build, todo, [out_dir] * len(todo)))

    info, failed, total = {}, False, 0
    for n, name, f, m, *_ in SOUNDS:
        path = os.path.join(out_dir, f)
        if not os.path.exists(path):
            sys.exit(f"make_sounds: {path} is missing; make it without --only")
        dur, peak = sox_check(path)
        info[n] = (dur, peak)
        total += os.path.getsize(path)
        problems = []
        if peak >= 0.999:
            problems.append("clips")
        if name in LOOP_ENDS and dur <= LOOP_ENDS[name] + 1.0:
            problems.append(f"ends before loop end {LOOP_ENDS[name]} + 1 s")
        failed |= bool(problems)
        print(f"{n:3d} {name:16s} {f:20s} {dur:7.2f} s  peak {peak:.3f}  {os.path.getsize(path) // 1024:5d} KiB"
              + ("  <-- " + ", ".join(problems) if problems else ""))
    print(f"total {total / 1e6:.2f} MB")
    write_manifest(out_dir)
    write_readme(out_dir, info)
    if failed:
        sys.exit("make_sounds: some sounds failed their checks")


if __name__ == "__main__":
    main()
