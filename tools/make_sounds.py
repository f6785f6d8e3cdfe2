#!/usr/bin/env python3
"""Synthesises every sound the sound table names: the short effects and the four music loops.

Each file of content/sc_resources/Sounds/sounds.json gets a recipe by its name (a "coin" rings,
a "hit" thumps, an enemy's voice follows its kind), is rendered at the table's length as mono
16-bit audio and compressed to Ogg Vorbis with oggenc. The random source has a fixed seed per
file, so a run gives the same files. A table entry without a recipe stops the run, naming it.
Run from the repository root: python3 tools/make_sounds.py [--only NAME ...] [--wav-dir DIR]
"""
import argparse
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources", "Sounds")
RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def buffer(seconds):
    return [0.0] * max(1, int(round(seconds * RATE)))


def wave_at(kind, phase, rng=None):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if kind == "square":
        return 0.7 if p < 0.5 else -0.7
    if kind == "pulse":
        return 0.7 if p < 0.25 else -0.7
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "organ":
        return 0.6 * math.sin(TAU * p) + 0.3 * math.sin(2 * TAU * p) + 0.15 * math.sin(3 * TAU * p)
    raise ValueError(kind)


def env_adsr(t, dur, a=0.005, d=0.05, s=0.6, r=0.05):
    if t < 0 or t > dur:
        return 0.0
    if t < a:
        return t / a
    if t < a + d:
        return 1.0 - (1.0 - s) * (t - a) / d
    if t > dur - r:
        return s * max(0.0, (dur - t) / r)
    return s


def tone(buf, start, dur, freq, kind="sine", vol=0.5, a=0.005, d=0.05, s=0.6, r=0.05, freq_end=None,
         vibrato=0.0, vib_rate=6.0, decay=None):
    """Adds one note; `freq_end` glides the pitch (exponentially), `decay` is an exponential fall in 1/s."""
    i0 = int(start * RATE)
    n = int(dur * RATE)
    phase = 0.0
    ratio = (freq_end / freq) if freq_end else 1.0
    for k in range(n):
        i = i0 + k
        if i >= len(buf):
            break
        t = k / RATE
        f = freq * (ratio ** (k / n) if freq_end else 1.0)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * t)
        phase += f / RATE
        e = env_adsr(t, dur, a, d, s, r)
        if decay:
            e *= math.exp(-decay * t)
        buf[i] += vol * e * wave_at(kind, phase)


def noise(buf, start, dur, rng, vol=0.5, cutoff=4000.0, cutoff_end=None, a=0.002, decay=None, r=0.02,
          highpass=False):
    """Adds filtered white noise (a one-pole low-pass, or what it takes away when `highpass`)."""
    i0 = int(start * RATE)
    n = int(dur * RATE)
    low = 0.0
    for k in range(n):
        i = i0 + k
        if i >= len(buf):
            break
        t = k / RATE
        c = cutoff if cutoff_end is None else cutoff * (cutoff_end / cutoff) ** (k / n)
        alpha = 1.0 - math.exp(-TAU * c / RATE)
        x = rng.uniform(-1.0, 1.0)
        low += alpha * (x - low)
        y = x - low if highpass else low
        e = env_adsr(t, dur, a, 0.0, 1.0, r)
        if decay:
            e *= math.exp(-decay * t)
        buf[i] += vol * e * y * (1.0 if highpass else 2.0)


def metal(buf, start, dur, base, vol=0.4, decay=9.0):
    """A struck-metal ring: inharmonic partials that die away."""
    for mult, amp in ((1.0, 1.0), (2.76, 0.6), (5.4, 0.4), (8.93, 0.25)):
        tone(buf, start, dur, base * mult, "sine", vol * amp, a=0.001, d=0.0, s=1.0, r=0.02,
             decay=decay * (1 + mult / 6))


def thump(buf, start, dur=0.25, f0=150.0, f1=45.0, vol=0.8):
    tone(buf, start, dur, f0, "sine", vol, a=0.001, d=0.0, s=1.0, r=0.03, freq_end=f1, decay=10.0)


def arpeggio(buf, start, notes, step, dur, kind="tri", vol=0.35, decay=5.0):
    for k, n in enumerate(notes):
        tone(buf, start + k * step, dur, note_hz(n), kind, vol, a=0.003, d=0.0, s=1.0, r=0.04, decay=decay)


def chime(buf, start, n, vol=0.3, dur=0.6):
    tone(buf, start, dur, note_hz(n), "sine", vol, a=0.002, d=0.0, s=1.0, r=0.05, decay=6.0)
    tone(buf, start, dur, note_hz(n + 12), "sine", vol * 0.35, a=0.002, d=0.0, s=1.0, r=0.05, decay=9.0)


def sparkle(buf, start, dur, rng, count=8, low=84, high=100, vol=0.15):
    for _ in range(count):
        t = start + rng.uniform(0.0, max(0.01, dur - 0.15))
        chime(buf, t, rng.randint(low, high), vol, 0.15)


def swoosh(buf, start, dur, rng, up=True, vol=0.5):
    c0, c1 = (500.0, 3500.0) if up else (3500.0, 500.0)
    noise(buf, start, dur, rng, vol, c0, c1, a=dur * 0.4, r=dur * 0.5)


def rustle(buf, start, dur, rng, vol=0.25):
    t = start
    while t < start + dur - 0.03:
        noise(buf, t, 0.04, rng, vol * rng.uniform(0.5, 1.0), 6000.0, highpass=True, decay=40.0)
        t += rng.uniform(0.02, 0.06)


def bubbles(buf, start, dur, rng, count=6, vol=0.3):
    for _ in range(count):
        t = start + rng.uniform(0.0, max(0.01, dur - 0.1))
        f = rng.uniform(300.0, 700.0)
        tone(buf, t, 0.08, f, "sine", vol, a=0.002, d=0.0, s=1.0, r=0.02, freq_end=f * 2.2)


# ---------------------------------------------------------------- effects

C_MAJOR = (72, 76, 79, 84)


def fx_ui_tap(b, rng, L):
    tone(b, 0, L, 1400.0, "sine", 0.6, a=0.001, d=0.0, s=1.0, r=0.02, freq_end=900.0, decay=35.0)
    noise(b, 0, 0.015, rng, 0.2, 5000.0)


def fx_ui_tap_unavailable(b, rng, L):
    tone(b, 0, L * 0.45, 200.0, "square", 0.35, r=0.01)
    tone(b, L * 0.5, L * 0.5, 160.0, "square", 0.35, r=0.02)


def fx_ui_slide_in(b, rng, L):
    swoosh(b, 0, L, rng, True, 0.45)


def fx_ui_slide_out(b, rng, L):
    swoosh(b, 0, L, rng, False, 0.45)


def fx_ui_button_go(b, rng, L):
    arpeggio(b, 0, (67, 72, 79), 0.08, L - 0.16, "square", 0.25, decay=4.0)


def fx_hit_melee(b, rng, L):
    noise(b, 0, L * 0.5, rng, 0.7, 3000.0, 400.0, decay=12.0)
    thump(b, 0, L, 180.0, 50.0, 0.8)


def fx_hit_ranged(b, rng, L):
    noise(b, 0, L * 0.5, rng, 0.4, 6000.0, 1000.0, decay=10.0)
    tone(b, 0, L * 0.3, 900.0, "tri", 0.4, freq_end=300.0, r=0.02)
    thump(b, 0.05, L - 0.05, 220.0, 80.0, 0.5)


def fx_coin(b, rng, L):
    tone(b, 0, 0.07, note_hz(83), "square", 0.25, r=0.005)
    tone(b, 0.07, L - 0.07, note_hz(88), "square", 0.25, a=0.001, d=0.0, s=1.0, r=0.03, decay=10.0)


def fx_level_up(b, rng, L):
    arpeggio(b, 0, (60, 64, 67, 72, 76, 79, 84), 0.09, 0.4, "square", 0.2, decay=4.0)
    for n in (72, 76, 79):
        tone(b, 0.63, L - 0.63, note_hz(n), "tri", 0.2, a=0.01, d=0.1, s=0.8, r=0.3)
    sparkle(b, 0.6, L - 0.6, rng, 6)


def fx_level_start(b, rng, L):
    for k, (n, d) in enumerate(((67, 0.15), (67, 0.15), (72, 0.8))):
        t = (0.0, 0.18, 0.36)[k]
        tone(b, t, d, note_hz(n), "square", 0.25, r=0.05)
        tone(b, t, d, note_hz(n - 12), "tri", 0.3, r=0.05)
    thump(b, 0.36, 0.3, 120.0, 50.0, 0.5)


def fx_result_pre_good(b, rng, L):
    arpeggio(b, 0, (72, 76, 79), 0.12, 0.3, "square", 0.22)
    for n in (72, 76, 79, 84):
        tone(b, 0.36, L - 0.36, note_hz(n), "tri", 0.15, a=0.01, d=0.1, s=0.8, r=0.3)


def fx_result_pre_bad(b, rng, L):
    arpeggio(b, 0, (67, 63, 60), 0.18, 0.35, "tri", 0.3, decay=3.0)
    tone(b, 0.54, L - 0.54, note_hz(55), "saw", 0.15, a=0.01, d=0.1, s=0.7, r=0.3, vibrato=0.01)


def fx_result_fireworks(b, rng, L):
    for t in (0.0, 0.35, 0.8):
        tone(b, t, 0.25, 300.0, "sine", 0.2, freq_end=1400.0, r=0.02)
        noise(b, t + 0.25, 0.4, rng, 0.6, 2500.0, 300.0, decay=8.0)
        for _ in range(10):
            noise(b, t + 0.3 + rng.uniform(0, 0.35), 0.02, rng, 0.3, 7000.0, highpass=True)


def exp_bar(b, rng, L, top):
    tone(b, 0, L, note_hz(72), "tri", 0.25, a=0.01, d=0.0, s=1.0, r=0.05, freq_end=note_hz(top))
    t = 0.0
    while t < L - 0.03:
        tone(b, t, 0.03, note_hz(96), "sine", 0.12, r=0.01, decay=40.0)
        t += 0.06


def fx_exp_bar_short(b, rng, L):
    exp_bar(b, rng, L, 76)


def fx_exp_bar_medium(b, rng, L):
    exp_bar(b, rng, L, 79)


def fx_exp_bar_long(b, rng, L):
    exp_bar(b, rng, L, 84)


def fx_exp_bar_max(b, rng, L):
    for n in (84, 88, 91):
        chime(b, 0, n, 0.2, L)
    sparkle(b, 0.1, L - 0.1, rng, 5)


def fx_levelup_button(b, rng, L):
    tone(b, 0, L, 880.0, "square", 0.2, a=0.001, d=0.0, s=1.0, r=0.02, freq_end=1320.0, decay=18.0)


def fx_levelup_confirm(b, rng, L):
    chime(b, 0, 79, 0.3, L * 0.6)
    chime(b, 0.1, 84, 0.3, L - 0.1)


def fx_stats_confirm(b, rng, L):
    arpeggio(b, 0, (76, 83), 0.07, 0.15, "square", 0.2, decay=12.0)


def fx_result_level_up(b, rng, L):
    arpeggio(b, 0, (67, 72, 76, 79), 0.1, 0.3, "square", 0.2)
    for n in (72, 76, 79, 84):
        tone(b, 0.4, L - 0.4, note_hz(n), "tri", 0.14, a=0.01, d=0.1, s=0.8, r=0.3)
    sparkle(b, 0.4, L - 0.4, rng, 6)


def fx_rank_up(b, rng, L):
    for t, n in ((0.0, 60), (0.15, 65), (0.3, 69), (0.45, 72)):
        tone(b, t, 0.14 if n != 72 else L - 0.45, note_hz(n), "square", 0.2, r=0.05)
        tone(b, t, 0.14 if n != 72 else L - 0.45, note_hz(n - 12), "saw", 0.1, r=0.05)
    metal(b, 0.45, L - 0.45, 1200.0, 0.15, 5.0)


def fx_achievement_claim(b, rng, L):
    arpeggio(b, 0, (79, 84, 88, 91), 0.07, 0.5, "sine", 0.3, decay=5.0)
    sparkle(b, 0.2, L - 0.2, rng, 6)


def fx_scroll_open(b, rng, L):
    rustle(b, 0, L * 0.7, rng)
    chime(b, L * 0.55, 79, 0.15, L * 0.45)


def fx_scroll_close(b, rng, L):
    rustle(b, 0, L * 0.7, rng)
    thump(b, L * 0.65, L * 0.35, 200.0, 90.0, 0.3)


def fx_skills_equip(b, rng, L):
    noise(b, 0, 0.02, rng, 0.3, 5000.0)
    tone(b, 0.02, L - 0.02, 600.0, "tri", 0.35, freq_end=1200.0, r=0.05, decay=6.0)


def fx_skills_unequip(b, rng, L):
    noise(b, 0, 0.02, rng, 0.3, 5000.0)
    tone(b, 0.02, L - 0.02, 1000.0, "tri", 0.35, freq_end=500.0, r=0.05, decay=6.0)


def fx_player_attack(pitch):
    def make(b, rng, L):
        noise(b, 0, L, rng, 0.6, 800.0 * pitch, 5000.0 * pitch, a=L * 0.3, r=L * 0.6)
        tone(b, 0, L * 0.8, 300.0 * pitch, "sine", 0.15, freq_end=150.0 * pitch, a=L * 0.3, r=0.1)
    return make


def fx_skill_charge_hit(b, rng, L):
    thump(b, 0, L, 120.0, 35.0, 0.9)
    noise(b, 0, L * 0.6, rng, 0.6, 2000.0, 200.0, decay=8.0)


def fx_block_physical(b, rng, L):
    metal(b, 0, L, 620.0, 0.35, 10.0)
    noise(b, 0, 0.05, rng, 0.4, 6000.0, highpass=True)


def fx_hit_physical(b, rng, L):
    thump(b, 0, L, 160.0, 60.0, 0.7)
    noise(b, 0, L * 0.4, rng, 0.4, 1500.0, decay=20.0)


def fx_knockback(b, rng, L):
    thump(b, 0, L * 0.6, 130.0, 40.0, 0.8)
    swoosh(b, 0.05, L - 0.05, rng, False, 0.3)


def fx_equip_item(b, rng, L):
    metal(b, 0, L * 0.5, 900.0, 0.25, 14.0)
    metal(b, 0.15, L - 0.15, 1300.0, 0.25, 10.0)
    rustle(b, 0, 0.15, rng, 0.15)


def fx_merchant_trade(b, rng, L):
    for k in range(4):
        t = k * 0.08
        tone(b, t, 0.15, note_hz(rng.choice((88, 90, 93, 95))), "square", 0.15, r=0.02, decay=15.0)
    chime(b, 0.32, 84, 0.25, L - 0.32)


def fx_pick_coin(b, rng, L):
    tone(b, 0, 0.06, note_hz(86), "square", 0.22, r=0.005)
    tone(b, 0.06, L - 0.06, note_hz(91), "square", 0.22, a=0.001, d=0.0, s=1.0, r=0.03, decay=12.0)


def fx_pick_item(b, rng, L):
    tone(b, 0, L, 400.0, "tri", 0.4, freq_end=1000.0, r=0.05, decay=8.0)
    chime(b, 0.1, 88, 0.15, L - 0.1)


def anvil(b, rng, t, vol=0.35):
    metal(b, t, 0.35, 1050.0, vol, 9.0)
    noise(b, t, 0.03, rng, 0.4, 6000.0, highpass=True)


def fx_upgrade_normal(b, rng, L):
    anvil(b, rng, 0.0)
    anvil(b, rng, 0.25)
    sparkle(b, 0.5, L - 0.5, rng, 4)


def fx_upgrade_max(b, rng, L):
    anvil(b, rng, 0.0)
    anvil(b, rng, 0.2)
    anvil(b, rng, 0.4)
    for n in (72, 76, 79, 84):
        tone(b, 0.6, L - 0.6, note_hz(n), "tri", 0.15, a=0.01, d=0.1, s=0.8, r=0.25)
    sparkle(b, 0.6, L - 0.6, rng, 6)


def fx_infuse_normal(b, rng, L):
    bubbles(b, 0, L, rng, 5)


def fx_infuse_double(b, rng, L):
    bubbles(b, 0, L * 0.5, rng, 4)
    chime(b, L * 0.4, 84, 0.2, L * 0.3)
    chime(b, L * 0.6, 91, 0.2, L * 0.4)


def fx_infuse_level_up(b, rng, L):
    bubbles(b, 0, 0.5, rng, 6)
    arpeggio(b, 0.45, (72, 76, 79, 84, 88), 0.08, 0.5, "sine", 0.3, decay=4.0)
    sparkle(b, 0.8, L - 0.8, rng, 5)


def fx_skill_charge(b, rng, L):
    tone(b, 0, L, 200.0, "saw", 0.25, a=0.05, d=0.0, s=1.0, r=0.08, freq_end=800.0)
    noise(b, 0, L, rng, 0.3, 600.0, 4000.0, a=L * 0.6, r=0.1)


def fx_skill_block(b, rng, L):
    metal(b, 0, L, 500.0, 0.3, 8.0)
    tone(b, 0, L, 220.0, "organ", 0.2, a=0.01, d=0.1, s=0.6, r=0.2)


def fx_skill_potion(b, rng, L):
    for k in range(3):
        tone(b, k * 0.12, 0.1, 250.0, "sine", 0.45, freq_end=500.0, r=0.03)
    arpeggio(b, 0.38, (79, 84, 88), 0.06, 0.3, "sine", 0.25, decay=6.0)


def fx_chest_found(b, rng, L):
    sparkle(b, 0, L, rng, 8, 88, 100, 0.18)
    chime(b, 0, 84, 0.2, L)


def chest_open(b, rng, L, chord, extra):
    tone(b, 0, 0.18, 110.0, "saw", 0.15, freq_end=160.0, vibrato=0.05, vib_rate=30.0, r=0.03)
    thump(b, 0.15, 0.2, 180.0, 80.0, 0.4)
    arpeggio(b, 0.2, chord, 0.06, max(0.2, L - 0.2 - 0.06 * len(chord)), "tri", 0.2, decay=4.0)
    if extra:
        sparkle(b, 0.3, L - 0.3, rng, extra)


def fx_chest_common(b, rng, L):
    chest_open(b, rng, L, (72, 76), 0)


def fx_chest_rare(b, rng, L):
    chest_open(b, rng, L, (72, 76, 79), 2)


def fx_chest_epic(b, rng, L):
    chest_open(b, rng, L, (72, 76, 79, 84), 5)


def fx_chest_legendary(b, rng, L):
    chest_open(b, rng, L, (72, 76, 79, 84, 88), 9)


def fx_chest_close(b, rng, L):
    tone(b, 0, 0.15, 150.0, "saw", 0.12, freq_end=100.0, vibrato=0.05, vib_rate=30.0, r=0.03)
    thump(b, 0.15, L - 0.15, 140.0, 50.0, 0.7)


def fx_gift_open(b, rng, L):
    rustle(b, 0, L * 0.5, rng)
    arpeggio(b, 0.25, (79, 84, 88), 0.06, 0.3, "sine", 0.25, decay=5.0)


def fx_gift_close(b, rng, L):
    rustle(b, 0, L * 0.6, rng)
    tone(b, L * 0.5, L * 0.5, 500.0, "sine", 0.25, freq_end=300.0, decay=6.0)


def fx_dateable_like(b, rng, L):
    tone(b, 0, 0.2, note_hz(76), "sine", 0.35, r=0.05, vibrato=0.01)
    tone(b, 0.18, L - 0.18, note_hz(83), "sine", 0.35, r=0.1, vibrato=0.015)


def fx_dateable_dislike(b, rng, L):
    tone(b, 0, L, note_hz(62), "square", 0.2, freq_end=note_hz(55), r=0.08, vibrato=0.03, vib_rate=12.0)


def fx_revived(b, rng, L):
    tone(b, 0, L * 0.5, 300.0, "sine", 0.2, freq_end=900.0, a=0.1, r=0.05)
    for n in (72, 76, 79, 84):
        tone(b, 0.4, L - 0.4, note_hz(n), "organ", 0.12, a=0.05, d=0.1, s=0.8, r=0.3)
    sparkle(b, 0.3, L - 0.3, rng, 8)


# A voice per enemy kind: the base pitch, a timbre and how rough it is.
ENEMY_VOICES = {
    "slime": (180.0, "sine", 0.2),
    "thorn_beetle": (420.0, "pulse", 0.6),
    "goblin_archer": (330.0, "square", 0.3),
    "marsh_wisp": (700.0, "sine", 0.05),
    "ember_hound": (150.0, "saw", 0.7),
    "bandit_chief": (120.0, "square", 0.5),
    "ember_drake": (80.0, "saw", 0.9),
    "cinder_warden": (95.0, "organ", 0.6),
}


def fx_enemy(kind, action):
    base, timbre, rough = ENEMY_VOICES[kind]

    def make(b, rng, L):
        wob = 0.06 if kind == "slime" else 0.02
        if action == "hit":
            tone(b, 0, L, base * 1.6, timbre, 0.35, freq_end=base, r=0.05, vibrato=wob, vib_rate=18.0)
            noise(b, 0, L * 0.5, rng, 0.35 * (0.3 + rough), 2500.0, 400.0, decay=14.0)
        elif action == "attack":
            tone(b, 0, L * 0.8, base, timbre, 0.35, freq_end=base * 1.4, a=0.03, r=0.1, vibrato=wob)
            noise(b, 0.05, L * 0.8, rng, 0.3 * rough + 0.1, 700.0, 3000.0, a=0.15, r=0.2)
        elif action == "ranged_attack":
            tone(b, 0, L * 0.4, base * 1.2, timbre, 0.3, freq_end=base * 1.8, r=0.05, vibrato=wob)
            tone(b, L * 0.3, L * 0.7, base * 6.0, "sine", 0.25, freq_end=base * 2.0, a=0.02, r=0.1)
            noise(b, L * 0.3, L * 0.7, rng, 0.2, 4000.0, 800.0, a=0.05, r=0.2)
        else:  # defeated
            tone(b, 0, L, base * 1.5, timbre, 0.35, freq_end=base * 0.4, a=0.01, d=0.1, s=0.8, r=0.3,
                 vibrato=wob + 0.02, vib_rate=9.0)
            noise(b, L * 0.5, L * 0.5, rng, 0.3, 1200.0, 200.0, decay=5.0)
            if kind == "slime":
                bubbles(b, L * 0.4, L * 0.6, rng, 3, 0.2)
    return make


def fx_npc(name):
    """A short babble of syllables, pitched and paced by the speaker."""
    def make(b, rng, L):
        h = sum(ord(c) * (k + 1) for k, c in enumerate(name))
        base = 180.0 + (h % 23) * 14.0
        if name in ("pet_biscuit",):
            tone(b, 0, 0.12, 700.0, "square", 0.25, freq_end=1100.0, r=0.03)
            tone(b, 0.18, 0.16, 800.0, "square", 0.25, freq_end=1200.0, r=0.03)
            return
        if name == "postbox":
            metal(b, 0, 0.3, 700.0, 0.25, 12.0)
            chime(b, 0.2, 84, 0.25, L - 0.2)
            return
        timbre = ("square", "pulse", "tri")[h % 3]
        t = 0.0
        while t < L - 0.12:
            d = rng.uniform(0.06, 0.11)
            f = base * rng.choice((1.0, 1.12, 1.25, 0.9, 1.5))
            tone(b, t, d, f, timbre, 0.25, a=0.005, d=0.02, s=0.7, r=0.02, freq_end=f * rng.uniform(0.9, 1.15))
            t += d + rng.uniform(0.015, 0.04)
    return make


EFFECTS = {
    "ui_tap": fx_ui_tap,
    "ui_tap_unavailable": fx_ui_tap_unavailable,
    "ui_slide_in": fx_ui_slide_in,
    "ui_slide_out": fx_ui_slide_out,
    "ui_button_go": fx_ui_button_go,
    "hit_melee": fx_hit_melee,
    "hit_ranged": fx_hit_ranged,
    "coin": fx_coin,
    "level_up": fx_level_up,
    "level_start": fx_level_start,
    "ui_result_pre_good": fx_result_pre_good,
    "ui_result_pre_bad": fx_result_pre_bad,
    "ui_result_fireworks": fx_result_fireworks,
    "ui_result_exp_bar_short": fx_exp_bar_short,
    "ui_result_exp_bar_medium": fx_exp_bar_medium,
    "ui_result_exp_bar_long": fx_exp_bar_long,
    "ui_result_exp_bar_max": fx_exp_bar_max,
    "ui_result_LevelUp_UI_Button": fx_levelup_button,
    "ui_result_LevelUp_UI_ConfirmPoint": fx_levelup_confirm,
    "ui_result_stats_allocation_confirm": fx_stats_confirm,
    "ui_result_level_up": fx_result_level_up,
    "ui_rank_rank_up": fx_rank_up,
    "ui_achievement_claim": fx_achievement_claim,
    "ui_delivery_scroll_open": fx_scroll_open,
    "ui_delivery_scroll_close": fx_scroll_close,
    "ui_skills_equip_skill": fx_skills_equip,
    "ui_skills_unequip_skill": fx_skills_unequip,
    "player_attack_melee_1": fx_player_attack(1.0),
    "player_attack_melee_2": fx_player_attack(1.3),
    "collision_hit_skill_charge": fx_skill_charge_hit,
    "collision_block_physical": fx_block_physical,
    "collision_hit_physical_default": fx_hit_physical,
    "collision_block_projectile_magical": lambda b, rng, L: (metal(b, 0, L, 880.0, 0.3, 7.0),
                                                             sparkle(b, 0, L, rng, 5, 90, 102, 0.12)),
    "collision_block_projectile_physical": lambda b, rng, L: (metal(b, 0, L, 760.0, 0.35, 11.0),
                                                              noise(b, 0, 0.04, rng, 0.4, 6000.0,
                                                                    highpass=True)),
    "player_knockback": fx_knockback,
    "player_equip_item": fx_equip_item,
    "ui_merchant_trade": fx_merchant_trade,
    "loot_pick_up_coin": fx_pick_coin,
    "loot_pick_up_item": fx_pick_item,
    "ui_blacksmith_upgrade_normal": fx_upgrade_normal,
    "ui_blacksmith_upgrade_max": fx_upgrade_max,
    "ui_alchemist_infuse_normal": fx_infuse_normal,
    "ui_alchemist_infuse_double": fx_infuse_double,
    "ui_alchemist_infuse_level_up": fx_infuse_level_up,
    "player_skill_charge": fx_skill_charge,
    "player_skill_block": fx_skill_block,
    "player_skill_potion": fx_skill_potion,
    "loot_chest_found": fx_chest_found,
    "loot_chest_open_common": fx_chest_common,
    "loot_chest_open_rare": fx_chest_rare,
    "loot_chest_open_epic": fx_chest_epic,
    "loot_chest_open_legendary": fx_chest_legendary,
    "loot_chest_close": fx_chest_close,
    "dateable_gift_open": fx_gift_open,
    "dateable_gift_close": fx_gift_close,
    "dateable_like": fx_dateable_like,
    "dateable_dislike": fx_dateable_dislike,
    "player_revived": fx_revived,
}


# ---------------------------------------------------------------- music

# Each loop: tempo, the chords (root note, minor?) one a bar, the scale the tune walks and the
# instruments. Its length in the table is a whole number of bars at that tempo, so it loops on
# the beat; what rings past the end is folded onto the start.
MUSIC = {
    "town": dict(bpm=90, chords=[(60, 0), (65, 0), (67, 0), (60, 0), (57, 1), (65, 0), (67, 0), (60, 0)],
                 scale=(0, 2, 4, 5, 7, 9, 11), lead="tri", pad="organ", drums="soft", swing=True),
    "forest": dict(bpm=120, chords=[(57, 1), (53, 0), (55, 0), (57, 1), (50, 1), (53, 0), (52, 0), (57, 1)],
                   scale=(0, 2, 3, 5, 7, 8, 10), lead="square", pad="saw", drums="drive", swing=False),
    "boss": dict(bpm=144, chords=[(52, 1), (52, 1), (48, 0), (47, 0), (52, 1), (53, 0), (47, 0), (47, 0)],
                 scale=(0, 1, 4, 5, 7, 8, 11), lead="pulse", pad="saw", drums="heavy", swing=False),
}


def chord_notes(root, minor):
    return (root, root + (3 if minor else 4), root + 7)


def drum_bar(b, rng, t0, beat, style):
    kick = {"soft": (0, 2), "drive": (0, 1.5, 2, 3), "heavy": (0, 0.5, 1.5, 2, 2.5, 3)}[style]
    for k in kick:
        thump(b, t0 + k * beat, 0.2, 140.0, 45.0, 0.55 if style != "soft" else 0.35)
    for k in (1, 3):
        if style == "soft":
            noise(b, t0 + k * beat, 0.05, rng, 0.12, 5000.0, highpass=True, decay=40.0)
        else:
            noise(b, t0 + k * beat, 0.15, rng, 0.35, 3000.0, decay=18.0)
            tone(b, t0 + k * beat, 0.08, 220.0, "tri", 0.2, freq_end=160.0, r=0.02)
    steps = 8 if style != "heavy" else 16
    for k in range(steps):
        noise(b, t0 + k * beat * 4 / steps, 0.03, rng, 0.08 if k % 2 else 0.12, 7000.0, highpass=True,
              decay=60.0)


def render_music(name, seconds, rng):
    m = MUSIC[name]
    beat = 60.0 / m["bpm"]
    bar = 4 * beat
    bars = int(round(seconds / bar))
    tail = 1.5
    b = buffer(seconds + tail)
    degree = 4  # where the tune starts on the scale (two octaves of it)
    for i in range(bars):
        root, minor = m["chords"][i % len(m["chords"])]
        t0 = i * bar
        section = (i // len(m["chords"])) % 3  # verse, verse with tune, breakdown
        # Pad: the chord held over the bar.
        for n in chord_notes(root, minor):
            tone(b, t0, bar, note_hz(n), m["pad"], 0.06, a=0.08, d=0.2, s=0.8, r=0.15)
        # Bass: root and fifth on the beats.
        for k in range(4):
            n = root - 12 + (7 if k == 2 else 0)
            tone(b, t0 + k * beat, beat * 0.9, note_hz(n), "tri", 0.3, a=0.005, d=0.1, s=0.6, r=0.05)
        # Arpeggio in eighths.
        notes = chord_notes(root + 12, minor)
        for k in range(8):
            t = t0 + k * beat / 2 + (beat * 0.08 if m["swing"] and k % 2 else 0.0)
            tone(b, t, beat * 0.4, note_hz(notes[(k * 2 + i) % 3]), "sine", 0.07, a=0.003, d=0.0, s=1.0,
                 r=0.03, decay=6.0)
        # Tune: a walk over the scale, landing on a chord tone each bar.
        if section != 2:
            k = 0.0
            while k < 4.0:
                step = rng.choice((0.5, 0.5, 1.0, 1.0, 1.5)) if k < 3.0 else 4.0 - k
                degree = max(0, min(13, degree + rng.choice((-2, -1, -1, 1, 1, 2, 0))))
                octave, d = divmod(degree, 7)
                n = 60 + (root - 60) % 12 - 12 + 12 * octave + m["scale"][d] + 12
                if n < 64:
                    n += 12
                tone(b, t0 + k * beat, step * beat * 0.9, note_hz(n), m["lead"], 0.12, a=0.01, d=0.08, s=0.7,
                     r=0.05, vibrato=0.004)
                k += step
        drum_bar(b, rng, t0, beat, m["drums"])
    n = int(round(seconds * RATE))
    out = b[:n]
    for k in range(len(b) - n):
        out[k % n] += b[n + k]
    return out


def render_intro(seconds, rng):
    """The battle's lead-in: a drum roll and a rising chord that hands over to the battle loop."""
    b = buffer(seconds)
    beat = 0.5
    for k in range(int(seconds / beat * 2)):
        t = k * beat / 2
        noise(b, t, 0.1, rng, 0.1 + 0.3 * t / seconds, 3000.0, decay=20.0)
    for k in range(int(seconds / beat)):
        thump(b, k * beat, 0.2, 140.0, 45.0, 0.5)
    for n in (45, 52, 57, 60, 64):
        tone(b, 0, seconds, note_hz(n), "saw", 0.07, a=seconds * 0.7, d=0.0, s=1.0, r=0.1)
    tone(b, seconds - 0.5, 0.5, note_hz(69), "square", 0.15, r=0.05)
    return b


# ---------------------------------------------------------------- files


def recipe(stem):
    if stem in EFFECTS:
        return EFFECTS[stem]
    if stem.startswith("enemy_"):
        for action in ("ranged_attack", "defeated", "attack", "hit"):
            if stem.endswith("_" + action):
                kind = stem[len("enemy_"):-len(action) - 1]
                if kind in ENEMY_VOICES:
                    return fx_enemy(kind, action)
    if stem.startswith("npc_"):
        return fx_npc(stem[len("npc_"):])
    return None


def render(stem, seconds, category):
    rng = random.Random("satchelier-" + stem)
    if category == "Music":
        return render_intro(seconds, rng) if stem.endswith("_pre") else render_music(stem, seconds, rng)
    fn = recipe(stem)
    b = buffer(seconds)
    fn(b, rng, seconds)
    # A few milliseconds of fade at the end so no sound stops on a click.
    fade = min(len(b), int(0.01 * RATE))
    for k in range(fade):
        b[len(b) - 1 - k] *= k / fade
    return b


def write_wav(path, samples, peak, loudness):
    """Scales to `loudness` (RMS), held under `peak`, so buzzy and pure sounds sit level."""
    top = max(1e-9, max(abs(s) for s in samples))
    rms = max(1e-9, math.sqrt(sum(s * s for s in samples) / len(samples)))
    gain = min(peak / top, loudness / rms)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", nargs="*", help="file stems to make (default: all)")
    ap.add_argument("--wav-dir", help="keep the uncompressed renders here too")
    args = ap.parse_args()
    with open(os.path.join(SOUNDS, "sounds.json"), encoding="utf-8") as f:
        table = json.load(f)
    files = {}
    for key, row in table.items():
        files.setdefault(row["file"], (float(row["length"]), row.get("category", "SFX"), key))
    missing = [f"{key} ({name})" for name, (_, cat, key) in files.items()
               if cat != "Music" and recipe(os.path.splitext(name)[0]) is None]
    missing += [f"{key} ({name})" for name, (_, cat, key) in files.items()
                if cat == "Music" and not name.endswith("_pre.ogg") and os.path.splitext(name)[0] not in MUSIC]
    if missing:
        sys.exit("no recipe for: " + ", ".join(missing))
    with tempfile.TemporaryDirectory() as tmp:
        for name, (length, category, _) in sorted(files.items()):
            stem = os.path.splitext(name)[0]
            if args.only and stem not in args.only:
                continue
            samples = render(stem, length, category)
            wav = os.path.join(args.wav_dir or tmp, stem + ".wav")
            music = category == "Music"
            write_wav(wav, samples, 0.6 if music else 0.85, 0.12 if music else 0.2)
            quality = "0" if category == "Music" else "2"
            subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", "1", "-o", os.path.join(SOUNDS, name), wav],
                           check=True)
            print(name)


if __name__ == "__main__":
    main()
