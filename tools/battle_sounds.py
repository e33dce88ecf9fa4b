#!/usr/bin/env python3
"""Synthesises the battle-flow sounds (the time-limit defeat jingle) as 16-bit
mono WAV files. Usage: battle_sounds.py [output folder]  (default: assets/Sound)."""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(freq, length, gain=0.5):
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * (1.0 - t / length) ** 1.5
        # A square-ish wave softened by its third harmonic.
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * 3 * freq * t)
        out.append(gain * env * s / 1.3)
    return out


def lose():
    pcm = []
    for f, l in ((392.0, 0.22), (330.0, 0.22), (262.0, 0.22), (196.0, 0.6)):
        pcm += tone(f, l)
    return pcm


def write(path, pcm):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in pcm))


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Sound")
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "Lose.wav", lose())


if __name__ == "__main__":
    main()
