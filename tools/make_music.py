#!/usr/bin/env python3
"""Builds the looping music pieces under GameData/EffectData/BGM/.

    python3 tools/make_music.py [--check]

Needs Debian's vorbis-tools (oggenc and oggdec). Each piece is synthesized
here (see synth.py), encoded as mono Ogg Vorbis at 22050 Hz, and given its
loop-point file: the music path plus ".txt", holding the loop start in
milliseconds as its first field. A piece is an intro followed by a loop
section; the player jumps back to the loop start when the file ends, so the
loop section is written to end exactly where it begins again.

  field.ogg   a calm tune in C major, 120 beats a minute, 2-bar intro, 8-bar loop
  battle.ogg  a driving tune in A minor, 150 beats a minute, 1-bar intro, 8-bar loop

Every run decodes the files again and checks their length, size and loop
point. --check runs only those checks on the files on disk, writing nothing
(the encoder's bytes depend on its version, so files are not compared byte for
byte).
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

from asset_files import wav16_bytes, write_if_changed
from synth import RATE, mix, noise, normalized, note_freq, samples_of, tone

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = "GameData/EffectData/BGM"
MAX_BYTES = 200 * 1024


def notes(text):
    """Parses "E5:1 R:0.5 G5:0.5" into (note or None, beats) pairs."""
    out = []
    for item in text.split():
        name, beats = item.split(":")
        out.append((None if name == "R" else name, float(beats)))
    return out


class Piece:
    def __init__(self, name, bpm, beats_per_bar, intro_bars, loop_bars, tracks, drums):
        self.name, self.bpm = name, bpm
        self.bar = beats_per_bar
        self.intro_bars, self.loop_bars = intro_bars, loop_bars
        self.tracks = tracks      # (shape, volume, gate, decay, note text)
        self.drums = drums        # (kick beats, hat beats) within one bar

    def beat_seconds(self):
        return 60.0 / self.bpm

    def loop_ms(self):
        ms = self.intro_bars * self.bar * self.beat_seconds() * 1000
        # Whole milliseconds that fall on a whole sample, so the jump is exact.
        assert ms == int(ms) and int(ms) * RATE % 1000 == 0, self.name
        return int(ms)

    def total_samples(self):
        return samples_of((self.intro_bars + self.loop_bars) * self.bar * self.beat_seconds())

    def render(self):
        beat = self.beat_seconds()
        total = self.total_samples()
        out = [0.0] * total
        for shape, volume, gate, decay, text in self.tracks:
            at = 0.0
            for name, beats in notes(text):
                if name:
                    mix(out, tone(note_freq(name), beats * beat * gate, shape, volume=volume,
                                  decay=decay, release=0.03), at)
                at += beats * beat
            assert abs(at - total / RATE) < 1e-6, f"{self.name}: a track lasts {at} s"
        rng = random.Random(self.name)
        kicks, hats = self.drums
        for bar in range(self.intro_bars + self.loop_bars):
            for b in kicks:
                mix(out, tone(150, 0.12, "sine", freq_end=45, volume=0.5, decay=0.05),
                    (bar * self.bar + b) * beat)
            for b in hats:
                mix(out, noise(0.04, rng, volume=0.12, decay=0.012), (bar * self.bar + b) * beat)
        assert len(out) == total, f"{self.name}: a sound rings past the end"
        return normalized(out, 0.8)


FIELD = Piece("field", 120, 4, 2, 8, [
    ("pulse", 0.28, 0.9, 0.6,
     "R:4 R:4 "
     "E5:1 G5:1 C6:1 G5:1  A5:1.5 G5:0.5 E5:1 C5:1  F5:1 A5:1 C6:1 A5:1  G5:2 D5:1 B4:1 "
     "C5:1 E5:1 G5:1 E5:0.5 G5:0.5  A5:1 C6:1 B5:1 A5:1  A5:1 F5:1 G5:1 B4:1  C5:3 R:1"),
    ("triangle", 0.5, 0.85, None,
     "C3:1 G3:1 C4:1 G3:1  G2:1 D3:1 G3:1 D3:1 "
     "C3:1 G3:1 C4:1 G3:1  A2:1 E3:1 A3:1 E3:1  F2:1 C3:1 F3:1 C3:1  G2:1 D3:1 G3:1 D3:1 "
     "C3:1 G3:1 C4:1 G3:1  A2:1 E3:1 A3:1 E3:1  F2:1 C3:1 G2:1 D3:1  C3:1 G3:1 C3:2"),
    ("sine", 0.16, 0.95, 0.3,
     "C5:0.5 E5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:0.5 G5:0.5 E5:0.5 "
     "B4:0.5 D5:0.5 G5:0.5 D5:0.5 B4:0.5 D5:0.5 G5:0.5 D5:0.5 "
     "R:4 R:4 R:4 R:4 R:4 R:4 R:4 R:4"),
], ([0, 2], [1, 3]))

BATTLE = Piece("battle", 150, 4, 1, 8, [
    ("square", 0.22, 0.85, 0.5,
     "R:4 "
     "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1  F5:0.5 E5:0.5 D5:0.5 C5:0.5 D5:1 E5:1 "
     "F5:1 A5:1 C6:1 A5:1  G5:1 B5:1 D6:1 B5:1 "
     "A5:0.5 G5:0.5 A5:0.5 C6:0.5 B5:1 A5:1  E5:1 A5:1 E5:0.5 D5:0.5 C5:1 "
     "B4:1 E5:1 G#5:1 B5:1  E5:0.5 D5:0.5 C5:0.5 B4:0.5 G#4:2"),
    ("triangle", 0.55, 0.7, None,
     "A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 G2:0.5 G2:0.5 "
     + "A2:0.5 A2:0.5 A3:0.5 A2:0.5 A2:0.5 A2:0.5 A3:0.5 A2:0.5 " * 2
     + "F2:0.5 F2:0.5 F3:0.5 F2:0.5 F2:0.5 F2:0.5 F3:0.5 F2:0.5 "
     + "G2:0.5 G2:0.5 G3:0.5 G2:0.5 G2:0.5 G2:0.5 G3:0.5 G2:0.5 "
     + "A2:0.5 A2:0.5 A3:0.5 A2:0.5 A2:0.5 A2:0.5 A3:0.5 A2:0.5 " * 2
     + "E2:0.5 E2:0.5 E3:0.5 E2:0.5 E2:0.5 E2:0.5 E3:0.5 E2:0.5 " * 2),
], ([0, 1.5, 2], [0.5, 1, 1.5, 2.5, 3, 3.5]))

PIECES = [FIELD, BATTLE]


def decoded_samples(path):
    """Number of samples oggdec decodes from an Ogg file, and its rate and channels."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        with wave.open(wav, "rb") as w:
            return w.getnframes(), w.getframerate(), w.getnchannels()


def check(piece):
    ogg = os.path.join(ROOT, OUT_DIR, piece.name + ".ogg")
    size = os.path.getsize(ogg)
    assert size < MAX_BYTES, f"{ogg}: {size} bytes"
    assert decoded_samples(ogg) == (piece.total_samples(), RATE, 1), f"{ogg}: length or format"
    with open(ogg + ".txt", "rb") as f:
        first = f.read().split(b"\n")[0].split(b",")[0]
    loop = int(first)
    assert loop == piece.loop_ms() and 0 < loop * RATE // 1000 < piece.total_samples(), \
        f"{ogg}.txt: loop start {loop}"


def encode(piece):
    """The Ogg Vorbis bytes of a piece (a fixed stream serial keeps them repeatable)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav, ogg = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.ogg")
        with open(wav, "wb") as f:
            f.write(wav16_bytes(RATE, piece.render()))
        subprocess.run(["oggenc", "-Q", "-q", "1", "--serial", "1", "-o", ogg, wav], check=True)
        with open(ogg, "rb") as f:
            return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="only check the files on disk; write nothing")
    args = parser.parse_args()
    for tool in ("oggenc", "oggdec"):
        if shutil.which(tool) is None:
            sys.exit(f"make_music.py needs {tool}: apt-get install -y vorbis-tools")
    for piece in PIECES:
        rel = f"{OUT_DIR}/{piece.name}.ogg"
        path = os.path.join(ROOT, rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if write_if_changed(path, encode(piece)):
                print("wrote", rel)
            if write_if_changed(path + ".txt", f"{piece.loop_ms()}\n".encode()):
                print("wrote", rel + ".txt")
        check(piece)
    print("music checked:", len(PIECES), "pieces")


if __name__ == "__main__":
    main()
