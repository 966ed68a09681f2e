"""A tiny sound synthesizer shared by make_sounds.py and make_music.py.

Standard library only. A sound is a list of floats (about -1..1) at RATE
samples per second; the helpers build tones, noise and envelopes and mix them.
Everything is deterministic: noise comes from a seeded random.Random.
"""

import math

RATE = 22050

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
              "A": 9, "A#": 10, "B": 11}


def note_freq(name):
    """Frequency of a note name such as "A4" or "G#5" (equal temperament, A4 = 440 Hz)."""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE_INDEX[pitch] + 12 * (octave + 1) - 69) / 12)


def samples_of(seconds):
    return int(round(seconds * RATE))


def wave_at(shape, phase):
    """One oscillator value at phase (in cycles)."""
    p = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * p)
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    if shape == "pulse":                      # 25 % duty, thinner than square; no DC offset
        return 1.0 if p < 0.25 else -1.0 / 3
    if shape == "triangle":
        return 4 * abs(p - 0.5) - 1
    raise ValueError(shape)


def envelope(n, attack=0.004, release=0.02, decay=None):
    """Gain per sample: a linear attack, an optional exponential decay (time
    constant in seconds) and a linear release into silence at the end."""
    a, r = max(1, samples_of(attack)), max(1, samples_of(release))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-i / (decay * RATE))
        if i > n - r:
            g *= (n - i) / r
        out.append(g)
    return out


def tone(freq, seconds, shape="sine", volume=1.0, freq_end=None, vibrato=None, **env):
    """A tone; freq_end sweeps the pitch exponentially; vibrato = (rate Hz, depth ratio)."""
    n = samples_of(seconds)
    gains = envelope(n, **env)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = freq * (freq_end / freq) ** t if freq_end else freq
        if vibrato:
            f *= 1 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * i / RATE)
        out.append(volume * gains[i] * wave_at(shape, phase))
        phase += f / RATE
    return out


def noise(seconds, rng, volume=1.0, smooth=0.0, **env):
    """White noise through a one-pole low-pass (smooth 0 = none, near 1 = dull)."""
    n = samples_of(seconds)
    gains = envelope(n, **env)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(volume * gains[i] * last)
    return out


def mix(into, sound, at_seconds=0.0):
    """Adds sound into the list into, starting at at_seconds; grows into as needed."""
    start = samples_of(at_seconds)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, s in enumerate(sound):
        into[start + i] += s
    return into


def normalized(sound, peak):
    top = max(abs(s) for s in sound)
    return [s * peak / top for s in sound] if top else sound
