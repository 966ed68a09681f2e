#!/usr/bin/env python3
"""Builds the fifteen sound effects under GameData/EffectData/Sound/.

    python3 tools/make_sounds.py [--check]

Standard library only. Every sound is synthesized here (tones, sweeps and
filtered noise, see synth.py) and written as a mono 16-bit PCM WAV at
22050 Hz. The output depends only on this script: noise comes from seeded
generators, so a second run gives the same bytes.

Every run re-reads the files and checks their format, length and level.
--check compares the files on disk with what would be generated and runs the
same checks, writing nothing.
"""

import argparse
import array
import os
import random
import sys
import wave

from asset_files import sync_outputs, wav16_bytes
from synth import RATE, mix, noise, normalized, note_freq, tone

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = "GameData/EffectData/Sound"


def click():
    return tone(1400, 0.028, "square", decay=0.008, release=0.004)


def ready():
    out = tone(880, 0.05, "pulse", decay=0.04, release=0.01)
    return mix(out, tone(1320, 0.08, "pulse", decay=0.05, release=0.02), 0.055)


def thud(rng, noise_seconds, smooth, noise_decay, freq, freq_end, tone_seconds, volume, tone_decay):
    """A blow: a burst of filtered noise over a falling sine."""
    out = noise(noise_seconds, rng, smooth=smooth, decay=noise_decay)
    return mix(out, tone(freq, tone_seconds, "sine", freq_end=freq_end, volume=volume,
                         decay=tone_decay))


def hit():
    return thud(random.Random(3), 0.12, 0.6, 0.035, 170, 45, 0.16, 1.2, 0.06)


def critical():
    rng = random.Random(4)
    out = noise(0.09, rng, smooth=0.1, decay=0.02)
    mix(out, tone(1000, 0.12, "square", freq_end=120, volume=0.5, decay=0.04))
    return mix(out, thud(rng, 0.16, 0.5, 0.05, 200, 40, 0.22, 1.3, 0.08), 0.06)


def spell():
    out = []
    for k, name in enumerate(("A5", "C#6", "E6", "A6", "C#7")):
        mix(out, tone(note_freq(name), 0.7 - 0.06 * k, "sine", vibrato=(11, 0.012),
                      decay=0.25, release=0.1), 0.06 * k)
    return out


def win():
    out = []
    melody = [("G4", 0.0, 0.11), ("C5", 0.12, 0.11), ("E5", 0.24, 0.11), ("G5", 0.36, 0.3),
              ("E5", 0.7, 0.12), ("G5", 0.84, 0.5)]
    for name, at, length in melody:
        mix(out, tone(note_freq(name), length, "pulse", volume=0.5, decay=0.4, release=0.05), at)
    for name, at, length in (("C3", 0.0, 0.34), ("G2", 0.36, 0.34), ("C3", 0.84, 0.5)):
        mix(out, tone(note_freq(name), length, "triangle", volume=0.7, release=0.05), at)
    return out


def level_up():
    out = []
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        mix(out, tone(note_freq(name), 0.09, "square", volume=0.4, release=0.02), 0.085 * k)
    for name in ("C6", "E6", "G6"):
        mix(out, tone(note_freq(name), 0.95, "pulse", volume=0.3, vibrato=(6, 0.006),
                      decay=0.45, release=0.15), 0.45)
    mix(out, tone(note_freq("C3"), 0.95, "triangle", volume=0.7, decay=0.5, release=0.15), 0.45)
    return out


def voice(freq, seconds):
    return tone(freq, seconds, "square", attack=0.002, release=0.008, decay=seconds)


def footfall():
    return thud(random.Random(10), 0.07, 0.85, 0.02, 95, 60, 0.07, 0.8, 0.025)


def falldown():
    out = tone(1500, 0.6, "triangle", freq_end=180, volume=0.5, release=0.05)
    return mix(out, thud(random.Random(11), 0.2, 0.8, 0.06, 110, 40, 0.22, 1.0, 0.08), 0.6)


def warp(rising):
    low, high = 180, 1800
    a, b = (low, high) if rising else (high, low)
    out = tone(a, 0.6, "square", freq_end=b, volume=0.35, vibrato=(22, 0.06), release=0.08)
    return mix(out, tone(a * 1.5, 0.6, "sine", freq_end=b * 1.5, volume=0.25, release=0.08))


def church():
    out = []
    # A bell: a few inharmonic partials, the higher ones dying faster.
    partials = [(0.5, 0.5, 0.9), (1.0, 1.0, 0.7), (1.19, 0.45, 0.5), (1.5, 0.35, 0.4),
                (2.0, 0.3, 0.3), (2.74, 0.15, 0.2)]
    for at, name in ((0.0, "G5"), (0.45, "D5")):
        base = note_freq(name)
        for ratio, volume, decay in partials:
            mix(out, tone(base * ratio, 1.4 - at, "sine", volume=volume, attack=0.002,
                          decay=decay, release=0.2), at)
    return out


# file name, builder, peak level, shortest and longest length in seconds
SOUNDS = [
    ("Click.wav", click, 0.5, 0.01, 0.06),
    ("Ready.wav", ready, 0.55, 0.08, 0.3),
    ("Hit.wav", hit, 0.8, 0.08, 0.3),
    ("Critical.wav", critical, 0.85, 0.15, 0.5),
    ("Spell.wav", spell, 0.6, 0.4, 1.0),
    ("Win.wav", win, 0.65, 0.8, 1.6),
    ("LevelUP.wav", level_up, 0.65, 1.0, 2.0),
    ("VoiceHi.wav", lambda: voice(1050, 0.03), 0.3, 0.015, 0.06),
    ("VoiceMid.wav", lambda: voice(760, 0.035), 0.3, 0.015, 0.06),
    ("VoiceLow.wav", lambda: voice(520, 0.04), 0.3, 0.015, 0.06),
    ("Footfall.wav", footfall, 0.6, 0.04, 0.15),
    ("Falldown.wav", falldown, 0.7, 0.5, 1.0),
    ("WarpIn.wav", lambda: warp(True), 0.55, 0.4, 0.9),
    ("WarpOut.wav", lambda: warp(False), 0.55, 0.4, 0.9),
    ("Church.wav", church, 0.6, 0.8, 1.6),
]


def check(path, peak, shortest, longest):
    with wave.open(path, "rb") as w:
        assert (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype()) == \
            (1, 2, RATE, "NONE"), f"{path}: not mono 16-bit PCM at {RATE} Hz"
        frames = w.readframes(w.getnframes())
    pcm = array.array("h", frames)
    if sys.byteorder == "big":
        pcm.byteswap()
    seconds = len(pcm) / RATE
    assert shortest <= seconds <= longest, f"{path}: {seconds:.3f} s"
    top = max(abs(v) for v in pcm) / 32767
    assert abs(top - peak) < 0.01, f"{path}: peak {top:.3f}"
    assert abs(sum(pcm) / len(pcm)) < 300, f"{path}: DC offset"
    # Silent at both ends, so a restarted sound does not click.
    assert abs(pcm[0]) < 1000 and abs(pcm[-1]) < 1000, f"{path}: starts or ends loud"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the files on disk with what would be generated; write nothing")
    args = parser.parse_args()
    outputs = {f"{OUT_DIR}/{name}": wav16_bytes(RATE, normalized(build(), peak))
               for name, build, peak, _, _ in SOUNDS}
    sync_outputs(ROOT, outputs, args.check, "make_sounds.py")
    for name, _, peak, shortest, longest in SOUNDS:
        check(os.path.join(ROOT, OUT_DIR, name), peak, shortest, longest)
    print("sounds checked:", len(SOUNDS), "files")


if __name__ == "__main__":
    main()
