#!/usr/bin/env python3
"""Synthesises the music loops and the menu/result effect clips as 16-bit mono
22050 Hz WAV files. Deterministic: the same files on every run.

Usage: tools/synth_music.py [output folder]   (default: assets/Sound)

Loops are rendered into a ring buffer of exactly the loop's length, so the
tails of the last notes sound over the first beat as they would when the loop
repeats: the seam is inaudible.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi

# ---------------------------------------------------------------- helpers


class Rng:
    """xorshift32, so the noise is the same everywhere."""

    def __init__(self, seed=0x2545F491):
        self.s = seed

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483647.5 - 1.0


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' -> 69, 'F#3' -> 54, 'Bb2' -> 46."""
    n = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


_tables = {}


def table(shape, harmonics):
    """A band-limited single-cycle wavetable (1024 samples)."""
    key = (shape, harmonics)
    if key in _tables:
        return _tables[key]
    size = 1024
    t = [0.0] * size
    for h in range(1, harmonics + 1):
        if shape == "square":
            if h % 2 == 0:
                continue
            a = 1.0 / h
        elif shape == "saw":
            a = 1.0 / h
        elif shape == "pulse":  # 25 % duty
            a = abs(math.sin(math.pi * h * 0.25)) / h
        elif shape == "tri":
            if h % 2 == 0:
                continue
            a = 1.0 / (h * h)
        else:  # sine
            a = 1.0 if h == 1 else 0.0
        for i in range(size):
            t[i] += a * math.sin(TAU * h * i / size)
    peak = max(abs(v) for v in t) or 1.0
    t = [v / peak for v in t]
    _tables[key] = t
    return t


class Track:
    """A ring buffer of the loop's length (or a plain buffer when ring=False)."""

    def __init__(self, seconds, ring=True):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.ring = ring

    def add(self, start, samples):
        n = self.n
        buf = self.buf
        for i, v in enumerate(samples):
            j = start + i
            if j >= n:
                if not self.ring:
                    break
                j %= n
            buf[j] += v


def envelope(i, count, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if a > 0 and i < a:
        return i / a
    if i >= count - r:
        return max(0.0, (count - i) / max(1, r))
    return 1.0


def tone(f, seconds, shape="square", gain=0.2, attack=0.005, release=0.05, decay=0.0, vibrato=0.0,
         slide_to=None, tail=0.0):
    """One note. `decay` is an exponential fade per second; `tail` rings on after the note."""
    count = int((seconds + tail) * RATE)
    held = int(seconds * RATE)
    harm = max(1, int(9000 / f))
    wt = table(shape, min(harm, 24))
    size = len(wt)
    out = [0.0] * count
    phase = 0.0
    for i in range(count):
        t = i / RATE
        fi = f
        if slide_to is not None:
            fi = f + (slide_to - f) * min(1.0, t / max(seconds, 1e-6))
        if vibrato and t > 0.12:
            fi *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        phase += fi / RATE
        v = wt[int(phase * size) % size]
        e = envelope(i, held, attack, release) if i < held else 0.0
        if i >= held:  # release tail
            e = max(0.0, 1 - (i - held) / max(1, count - held)) * envelope(held - 1, held, attack, release)
        if decay:
            e *= math.exp(-decay * t)
        out[i] = v * e * gain
    return out


def epiano(f, seconds, gain=0.15):
    """A soft electric-piano: sine with a fading bright partial."""
    count = int((seconds + 0.6) * RATE)
    out = [0.0] * count
    for i in range(count):
        t = i / RATE
        e = math.exp(-2.2 * t) * min(1.0, t / 0.004)
        if t > seconds:
            e *= max(0.0, 1 - (t - seconds) / 0.6)
        out[i] = gain * e * (math.sin(TAU * f * t) + 0.35 * math.exp(-6 * t) * math.sin(TAU * 2 * f * t)
                             + 0.08 * math.sin(TAU * 3 * f * t))
    return out


def bell(f, seconds, gain=0.12):
    """A two-operator FM bell."""
    count = int((seconds + 0.8) * RATE)
    out = [0.0] * count
    for i in range(count):
        t = i / RATE
        e = math.exp(-3.0 * t) * min(1.0, t / 0.003)
        idx = 2.0 * math.exp(-4 * t)
        out[i] = gain * e * math.sin(TAU * f * t + idx * math.sin(TAU * 3.5 * f * t))
    return out


def pad(freqs, seconds, gain=0.05):
    """Detuned triangle chord with slow attack and release."""
    count = int(seconds * RATE)
    wt = table("tri", 9)
    size = len(wt)
    out = [0.0] * count
    for f in freqs:
        for det in (0.997, 1.003):
            ph = 0.0
            step = f * det / RATE
            for i in range(count):
                ph += step
                out[i] += wt[int(ph * size) % size] * gain * envelope(i, count, 0.35, 0.5)
    return out


def kick(gain=0.55):
    count = int(0.18 * RATE)
    out = [0.0] * count
    ph = 0.0
    for i in range(count):
        t = i / RATE
        f = 50 + 110 * math.exp(-t * 30)
        ph += f / RATE
        out[i] = gain * math.sin(TAU * ph) * math.exp(-t * 16)
    return out


def snare(rng, gain=0.28):
    count = int(0.16 * RATE)
    out = [0.0] * count
    prev = 0.0
    for i in range(count):
        t = i / RATE
        n = rng.next()
        hp = n - prev  # brighter noise
        prev = n
        out[i] = gain * (0.75 * hp * math.exp(-t * 22) + 0.5 * math.sin(TAU * 185 * t) * math.exp(-t * 30))
    return out


def hat(rng, gain=0.07, length=0.035):
    count = int(length * RATE)
    out = [0.0] * count
    prev = 0.0
    for i in range(count):
        n = rng.next()
        out[i] = gain * (n - prev) * math.exp(-i / RATE * 90)
        prev = n
    return out


def shaker(rng, gain=0.035):
    count = int(0.07 * RATE)
    out = [0.0] * count
    prev = 0.0
    for i in range(count):
        t = i / RATE
        n = rng.next()
        out[i] = gain * (n - prev) * math.sin(math.pi * t / 0.07) ** 2
        prev = n
    return out


def finish(buf, peak=0.72):
    """Gentle limiting then scaling to `peak`."""
    buf = [math.tanh(v * 1.2) for v in buf]
    m = max(abs(v) for v in buf) or 1.0
    return [v * peak / m for v in buf]


def write_wav(path, samples):
    pcm = bytearray()
    for v in samples:
        pcm += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(pcm))


def at(seconds):
    return int(round(seconds * RATE))


# ---------------------------------------------------------------- battle loop
# 120 beats a minute, 16 bars of 4/4 = 32 s, in C major: C G Am F.


def battle():
    beat = 0.5
    bar = 4 * beat
    bars = 16
    tr = Track(bars * bar)
    rng = Rng(7)
    chords = [("C", ["C4", "E4", "G4"]), ("G", ["B3", "D4", "G4"]), ("A", ["A3", "C4", "E4"]),
              ("F", ["A3", "C4", "F4"])]
    roots = {"C": "C2", "G": "G1", "A": "A1", "F": "F1"}
    for b in range(bars):
        name, notes = chords[b % 4]
        t0 = b * bar
        root = midi(roots[name])
        # Bass: driving eighths, octave jump on the off-beats.
        for k in range(8):
            m = root + (12 if k % 2 else 0)
            tr.add(at(t0 + k * beat / 2), tone(freq(m), beat / 2 * 0.85, "saw", 0.16, release=0.03, decay=3))
        # Arpeggio: sixteenths up and down the chord, an octave up, from bar 3.
        if b >= 2:
            seq = [midi(n) + 12 for n in notes]
            seq = seq + [seq[1] + 12] + seq[::-1][1:]
            for k in range(16):
                m = seq[k % len(seq)]
                tr.add(at(t0 + k * beat / 4), tone(freq(m), beat / 4 * 0.7, "pulse", 0.05, release=0.02, decay=6))
        # Pad under the lead's sections.
        if b >= 4:
            tr.add(at(t0), pad([freq(midi(n)) for n in notes], bar, 0.022))
        # Drums: kick on 1 and 3 (four on the floor in the second half), snare on 2 and 4, hats on eighths.
        for k in range(4):
            if k % 2 == 0 or b >= 8:
                tr.add(at(t0 + k * beat), kick())
            if k % 2 == 1:
                tr.add(at(t0 + k * beat), snare(rng))
        for k in range(8):
            tr.add(at(t0 + k * beat / 2), hat(rng, 0.06 if k % 2 else 0.035))
        if b % 4 == 3:  # a small snare fill into the next phrase
            for k in range(4):
                tr.add(at(t0 + 3 * beat + k * beat / 4), snare(rng, 0.12 + 0.04 * k))

    # Lead melody: (note, beats) per bar, over bars 5-16 (a call, an answer, the call again).
    phrase_a = [
        [("E5", 1), ("G5", 1), ("C6", 1.5), ("G5", 0.5)],
        [("D5", 1), ("G5", 1), ("B5", 1.5), ("A5", 0.5)],
        [("C5", 1), ("E5", 1), ("A5", 1), ("G5", 1)],
        [("F5", 1), ("E5", 1), ("C5", 1), ("D5", 1)],
    ]
    phrase_b = [
        [("G5", 0.5), ("E5", 0.5), ("G5", 0.5), ("C6", 0.5), ("E6", 1), ("D6", 1)],
        [("B5", 0.5), ("G5", 0.5), ("B5", 0.5), ("D6", 0.5), ("D6", 1), ("C6", 1)],
        [("A5", 0.5), ("E5", 0.5), ("A5", 0.5), ("C6", 0.5), ("B5", 1), ("A5", 1)],
        [("A5", 1), ("G5", 1), ("F5", 1), ("G5", 1)],
    ]
    phrase_c = phrase_a[:3] + [[("F5", 1), ("A5", 1), ("G5", 1.5), (None, 0.5)]]
    for p, phrase in enumerate([phrase_a, phrase_b, phrase_c]):
        for i, notes in enumerate(phrase):
            t = (4 + 4 * p + i) * bar
            for name, beats in notes:
                if name:
                    d = beats * beat
                    tr.add(at(t), tone(freq(midi(name)), d * 0.9, "square", 0.085, attack=0.008, release=0.06,
                                       vibrato=0.006, tail=0.05))
                t += beats * beat
    return finish(tr.buf)


# ---------------------------------------------------------------- menu loop
# 96 beats a minute, 12 bars of 4/4 = 30 s, in F major: Fmaj7 Am7 Bbmaj7 C.


def menu():
    beat = 60 / 96
    bar = 4 * beat
    bars = 12
    tr = Track(bars * bar)
    rng = Rng(11)
    chords = [["F3", "A3", "C4", "E4"], ["A3", "C4", "E4", "G4"], ["Bb3", "D4", "F4", "A4"],
              ["C4", "E4", "G4", "Bb4"]]
    roots = ["F2", "A2", "Bb2", "C3"]
    for b in range(bars):
        notes = chords[b % 4]
        t0 = b * bar
        tr.add(at(t0), pad([freq(midi(n)) for n in notes[:3]], bar, 0.03))
        # Electric piano: the chord on 1, a broken chord on the "and"s.
        for n in notes:
            tr.add(at(t0), epiano(freq(midi(n)), beat * 1.5, 0.05))
        for k, n in enumerate([notes[1], notes[2], notes[3], notes[2]]):
            tr.add(at(t0 + (k + 0.5) * beat + beat * 0.0), epiano(freq(midi(n)), beat * 0.5, 0.035))
        # Bass: root on 1, fifth on 3.
        r = midi(roots[b % 4])
        tr.add(at(t0), tone(freq(r), beat * 1.8, "tri", 0.2, attack=0.01, release=0.15))
        tr.add(at(t0 + 2 * beat), tone(freq(r + 7), beat * 1.6, "tri", 0.16, attack=0.01, release=0.15))
        # Light shaker on eighths, a soft kick on 1 from bar 5.
        for k in range(8):
            tr.add(at(t0 + k * beat / 2), shaker(rng, 0.03 if k % 2 else 0.018))
        if b >= 4:
            tr.add(at(t0), kick(0.25))
            tr.add(at(t0 + 2.5 * beat), kick(0.15))

    # Bell melody over bars 5-12.
    melody = [
        [("C5", 1.5), ("A4", 0.5), ("C5", 1), ("F5", 1)],
        [("E5", 2), ("C5", 1), (None, 1)],
        [("D5", 1.5), ("F5", 0.5), ("A5", 1), ("G5", 1)],
        [("E5", 2), ("G5", 1), (None, 1)],
        [("A5", 1.5), ("G5", 0.5), ("F5", 1), ("C5", 1)],
        [("E5", 1.5), ("D5", 0.5), ("C5", 2)],
        [("D5", 1), ("F5", 1), ("Bb5", 1), ("A5", 1)],
        [("G5", 2), ("E5", 1), (None, 1)],
    ]
    for i, notes in enumerate(melody):
        t = (4 + i) * bar
        for name, beats in notes:
            if name:
                tr.add(at(t), bell(freq(midi(name)), beats * beat, 0.09))
            t += beats * beat
    return finish(tr.buf, 0.6)


# ---------------------------------------------------------------- effect clips


def clip(seconds, parts):
    tr = Track(seconds, ring=False)
    for start, samples in parts:
        tr.add(at(start), samples)
    return tr


def win():
    # A rising fanfare ending on a held major chord.
    parts = []
    for k, n in enumerate(["C5", "E5", "G5"]):
        parts.append((k * 0.11, tone(freq(midi(n)), 0.1, "square", 0.22, release=0.03)))
    for n in ["C5", "E5", "G5", "C6"]:
        parts.append((0.36, tone(freq(midi(n)), 0.7, "square", 0.13, release=0.35, vibrato=0.004, tail=0.2)))
    parts.append((0.36, tone(freq(midi("C3")), 0.8, "saw", 0.2, release=0.4)))
    tr = clip(1.5, parts)
    return finish(tr.buf, 0.8)


def lose():
    # Three falling steps and a long sagging last note.
    parts = []
    for k, n in enumerate(["G4", "F#4", "F4"]):
        parts.append((k * 0.32, tone(freq(midi(n)), 0.28, "saw", 0.2, attack=0.02, release=0.06)))
    parts.append((0.96, tone(freq(midi("E4")), 0.8, "saw", 0.2, attack=0.02, release=0.3, vibrato=0.02,
                             slide_to=freq(midi("E4")) * 0.94)))
    tr = clip(1.9, parts)
    return finish(tr.buf, 0.8)


def click():
    # A short soft tick.
    count = at(0.045)
    out = [0.0] * count
    rng = Rng(3)
    for i in range(count):
        t = i / RATE
        out[i] = (0.8 * math.sin(TAU * 1400 * t) * math.exp(-t * 120) + 0.25 * rng.next() * math.exp(-t * 400))
    return finish(out, 0.6)


def coin():
    # Two quick bright tones.
    tr = clip(0.42, [(0.0, tone(freq(midi("B5")), 0.07, "square", 0.25, release=0.01)),
                     (0.07, tone(freq(midi("E6")), 0.3, "square", 0.25, release=0.25))])
    return finish(tr.buf, 0.7)


def denied():
    # Two short low buzzes, the second lower: "not yet" for a tap on something unaffordable.
    tr = clip(0.36, [(0.0, tone(freq(midi("A3")), 0.09, "saw", 0.25, release=0.02)),
                     (0.13, tone(freq(midi("E3")), 0.16, "saw", 0.25, release=0.08))])
    return finish(tr.buf, 0.6)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Sound")
    os.makedirs(out, exist_ok=True)
    for name, make in [("MusicBattle", battle), ("MusicMenu", menu), ("Win", win), ("Lose", lose),
                       ("Click", click), ("Coin", coin), ("Denied", denied)]:
        path = os.path.join(out, name + ".wav")
        write_wav(path, make())
        print("wrote", path)


if __name__ == "__main__":
    main()
