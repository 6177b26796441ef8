#!/usr/bin/env python3
"""Writes the game's sound effects into data/: short synthesised sounds,
8-bit mono at 11025 Hz, the same bytes on every run.

Each effect is a sum of decaying partials and a little seeded noise, shaped
to suggest what the game plays it for: the crack of a bat, a ball in the
glove, a swing through the air, the crowd after a long drive.
"""
import math
import random
import sys
import wave
from pathlib import Path

RATE = 11025


def render(seconds, partials, noise=0.0, noise_decay=30.0, seed=1, sweep=0.0):
    """partials: (frequency, amplitude, decay per second) triples."""
    rng = random.Random(seed)
    frames = bytearray()
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        bend = 1.0 + sweep * t
        v = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * f * bend * t) for f, a, d in partials)
        v += noise * math.exp(-noise_decay * t) * (rng.random() * 2 - 1)
        fade = min(1.0, (n - i) / (0.01 * RATE))  # no click at the end
        frames.append(max(0, min(255, int(128 + 110 * v * fade))))
    return bytes(frames)


# name: (seconds, partials, noise, noise decay, seed, sweep)
EFFECTS = {
    "3017.wav": (0.25, [(900, 0.5, 25), (1800, 0.3, 40)], 0.6, 40, 1, 0.0),     # bat crack
    "37979.wav": (0.30, [(700, 0.5, 20), (1400, 0.2, 35)], 0.5, 30, 2, 0.0),    # bat, duller
    "37880.wav": (0.20, [(300, 0.6, 30)], 0.4, 50, 3, 0.0),                      # ball in glove
    "57430.wav": (0.35, [(1100, 0.5, 15), (2200, 0.2, 30)], 0.5, 25, 4, 0.0),   # solid hit
    "57435.wav": (0.20, [(500, 0.5, 35)], 0.3, 45, 5, 0.0),                      # bunt tap
    "hit.wav": (0.30, [(1000, 0.6, 18), (1500, 0.3, 28)], 0.6, 35, 6, 0.0),     # clean hit
    "37830.wav": (0.80, [(220, 0.2, 2), (330, 0.15, 2)], 0.6, 2, 7, 0.0),       # crowd rises
    "37906.wav": (0.30, [(180, 0.5, 12)], 0.5, 15, 8, 0.0),                      # ground ball
    "61400.wav": (0.30, [(240, 0.4, 10)], 0.6, 12, 9, 0.0),                      # ground ball, hard
    "61714.wav": (0.25, [(260, 0.4, 14)], 0.5, 18, 10, 0.0),                     # ground ball, skip
    "21904.wav": (0.35, [(400, 0.2, 8)], 0.7, 8, 11, -0.8),                      # swing and miss
    "61817.wav": (0.30, [(450, 0.2, 9)], 0.7, 10, 12, -0.6),                     # swing, shorter
    "37909.wav": (0.20, [(250, 0.7, 30)], 0.3, 60, 13, 0.0),                     # pitch into the mitt
    "37910.wav": (0.18, [(280, 0.7, 34)], 0.3, 60, 14, 0.0),                     # mitt, sharper
    "60290.wav": (0.25, [(230, 0.6, 25)], 0.4, 40, 15, 0.0),                     # mitt, deeper
    "15533.wav": (0.40, [(600, 0.4, 6)], 0.2, 20, 16, -0.9),                     # wild pitch
    "4540.wav": (0.90, [(523, 0.3, 3), (659, 0.25, 3), (784, 0.25, 3)], 0.3, 3, 17, 0.0),  # first pitch
}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data"
    for name, (seconds, partials, noise, decay, seed, sweep) in EFFECTS.items():
        with wave.open(str(out / name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(RATE)
            w.writeframes(render(seconds, partials, noise, decay, seed, sweep))


if __name__ == "__main__":
    main()
