"""A tiny additive synthesiser: voices, drums and a buffer that can wrap around.

A looping buffer adds whatever rings past its end to its start, so a loop
played back to back has no gap and no click at the join.
"""

import math
import random
import struct
import wave

RATE = 22050


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Buffer:
    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * round(seconds * RATE)
        self.loop = loop

    def add(self, start, values):
        n = len(self.samples)
        i0 = round(start * RATE)
        for k, v in enumerate(values):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            self.samples[i] += v

    def normalise(self, peak=0.8):
        top = max(abs(v) for v in self.samples) or 1.0
        self.samples = [v * peak / top for v in self.samples]

    def fade_edges(self, seconds=0.004):
        # One-shot clips start and end at silence so they never click.
        n = min(len(self.samples) // 2, round(seconds * RATE))
        for i in range(n):
            g = i / n
            self.samples[i] *= g
            self.samples[-1 - i] *= g

    def write(self, path):
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in self.samples)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


def envelope(n, attack, release, decay=None):
    """Gains for n samples: linear attack, optional exponential decay, linear release."""
    a = max(1, round(attack * RATE))
    r = max(1, round(release * RATE))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-i / (decay * RATE))
        if i > n - r:
            g *= (n - i) / r
        out.append(g)
    return out


def tone(freq, seconds, partials, attack=0.005, release=0.05, decay=None, amp=1.0, vibrato=0.0):
    n = round(seconds * RATE)
    env = envelope(n, attack, release, decay)
    out = []
    step = 2 * math.pi * freq / RATE
    for i in range(n):
        phase = step * i
        if vibrato:
            phase += vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        v = 0.0
        for k, a in partials:
            v += a * math.sin(k * phase)
        out.append(v * env[i] * amp)
    return out


BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05)]
PAD = [(1, 1.0), (3, 0.11), (5, 0.04)]
BASS = [(1, 1.0), (2, 0.3)]
SQUARE = [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)]
BRASS = [(k, 1.0 / k) for k in range(1, 9)]


def pluck(freq, seconds, seed, amp=1.0):
    """Karplus-Strong string with a fixed seed."""
    rng = random.Random(seed)
    period = max(2, round(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(round(seconds * RATE)):
        j = i % period
        v = ring[j]
        ring[j] = 0.498 * (v + ring[(j + 1) % period])
        out.append(v * amp)
    return out


def kick(amp=1.0):
    n = round(0.22 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 50 + 90 * math.exp(-t * 30)
        phase += 2 * math.pi * freq / RATE
        out.append(math.sin(phase) * math.exp(-t * 14) * amp)
    return out


def noise_hit(seconds, decay, seed, amp=1.0, tone_freq=0.0):
    rng = random.Random(seed)
    n = round(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        w = rng.uniform(-1, 1)
        v = w - last  # a first difference: keeps the hiss bright
        last = w
        if tone_freq:
            v = 0.5 * v + math.sin(2 * math.pi * tone_freq * i / RATE)
        out.append(v * math.exp(-i / (decay * RATE)) * amp)
    return out
