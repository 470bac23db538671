"""A tiny additive synthesiser: voices, drums and a buffer that can wrap around.

A looping buffer adds whatever rings past its end to its start, so a loop
played back to back has no gap and no click at the join. Clips are levelled
by loudness (K-weighted, gated, as broadcast meters measure it), not by peak,
so that a short click and a long chord sound equally loud.
"""

import functools
import io
import math
import operator
import os
import random
import struct
import subprocess
import tempfile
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
        i = round(start * RATE) % n if self.loop else round(start * RATE)
        values = list(values)
        while values and i < n:
            m = min(len(values), n - i)
            self.samples[i:i + m] = map(operator.add, self.samples[i:i + m], values[:m])
            values = values[m:] if self.loop else []
            i = 0

    def remove_dc(self):
        if self.loop:
            # A constant keeps the join seamless, where a filter would not.
            mean = sum(self.samples) / len(self.samples)
            self.samples = [v - mean for v in self.samples]
            return
        # One-pole high-pass at about 10 Hz: leaves nothing audible, takes the offset away.
        r = 1 - 2 * math.pi * 10 / RATE
        out, last_in, last_out = [], 0.0, 0.0
        for v in self.samples:
            last_out = v - last_in + r * last_out
            last_in = v
            out.append(last_out)
        self.samples = out

    def fade_edges(self, seconds=0.004):
        # One-shot clips start and end at silence so they never click.
        n = min(len(self.samples) // 2, round(seconds * RATE))
        for i in range(n):
            g = i / n
            self.samples[i] *= g
            self.samples[-1 - i] *= g

    def level(self, loudness_db, ceiling=0.89):
        """Scales to `loudness_db` (LUFS-like) and softly limits peaks above `ceiling`."""
        gain = 10 ** ((loudness_db - loudness(self.samples)) / 20)
        knee = 0.8 * ceiling
        span = ceiling - knee

        def limit(v):
            a = abs(v)
            if a <= knee:
                return v
            return math.copysign(knee + span * math.tanh((a - knee) / span), v)

        self.samples = [limit(v * gain) for v in self.samples]

    def finish(self, loudness_db):
        self.remove_dc()
        if not self.loop:
            self.fade_edges()
        self.level(loudness_db)
        return self

    def pcm(self):
        return struct.pack(f"<{len(self.samples)}h", *(max(-32767, min(32767, round(v * 32767))) for v in self.samples))

    def wav_bytes(self):
        data = io.BytesIO()
        with wave.open(data, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(self.pcm())
        return data.getvalue()

    def write(self, path):
        if path.endswith(".ogg"):
            write_ogg(self.pcm(), path)
        else:
            with open(path, "wb") as f:
                f.write(self.wav_bytes())


def write_ogg(pcm, path, quality=1, serial=1):
    """Encodes 16-bit mono PCM with Debian's oggenc; a fixed serial keeps the bytes the same.

    Quality 1 keeps the synthesised tones clean at 22 kHz mono in about 17 kbit/s: the web
    page downloads the music whole, and gzip cannot shrink it.
    """
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "clip.ogg")
        command = ["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", f"--raw-rate={RATE}",
                   "--raw-endianness=0", f"--serial={serial}", f"--quality={quality}", "--output", out, "-"]
        try:
            subprocess.run(command, input=pcm, check=True)
        except FileNotFoundError:
            raise SystemExit("assetgen: oggenc not found: install Debian's vorbis-tools package") from None
        with open(out, "rb") as f:
            data = f.read()
    with open(path, "wb") as f:
        f.write(data)


def _biquad(samples, b, a):
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    b0, b1, b2 = b
    a1, a2 = a
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighted(samples, rate=RATE):
    # The two stages of the broadcast loudness meter, derived for any sample rate.
    k = math.tan(math.pi * 1681.974450955533 / rate)
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    q = 0.7071752369554196
    a0 = 1 + k / q + k * k
    shelf = _biquad(samples, ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0),
                    (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    return _biquad(shelf, (1.0, -2.0, 1.0), (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))


def loudness(samples, rate=RATE, block=0.1):
    """Gated loudness in dB: mean power of the 100 ms blocks within 10 dB of the clip's level."""
    weighted = k_weighted(samples, rate)
    size = round(block * rate)
    hop = size // 2
    if len(weighted) <= size:
        starts = [0]
        size = len(weighted)
    else:
        starts = range(0, len(weighted) - size + 1, hop)
    powers = [sum(v * v for v in weighted[s:s + size]) / size for s in starts]
    floor = 10 ** (-70 / 10)
    powers = [p for p in powers if p > floor] or [floor]
    relative = sum(powers) / len(powers) / 10
    gated = [p for p in powers if p > relative] or powers
    return 10 * math.log10(sum(gated) / len(gated))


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


@functools.lru_cache(maxsize=None)
def _tone(freq, seconds, partials, attack, release, decay, amp, vibrato, glide):
    n = round(seconds * RATE)
    env = envelope(n, attack, release, decay)
    out = []
    step = 2 * math.pi * freq / RATE
    for i in range(n):
        phase = step * i
        if glide:
            # The pitch rises by the ratio 1 + glide, slowly at first: the integral of t².
            t = i / n
            phase += step * glide * i * t * t / 3
        if vibrato:
            phase += vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        v = 0.0
        for k, a in partials:
            v += a * math.sin(k * phase)
        out.append(v * env[i] * amp)
    return tuple(out)


def tone(freq, seconds, partials, attack=0.005, release=0.05, decay=None, amp=1.0, vibrato=0.0, glide=0.0):
    return _tone(freq, seconds, tuple(partials), attack, release, decay, amp, vibrato, glide)


BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05)]
PAD = [(1, 1.0), (3, 0.11), (5, 0.04)]
BASS = [(1, 1.0), (2, 0.3)]
SQUARE = [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)]
BRASS = [(k, 1.0 / k) for k in range(1, 9)]
# A wooden bar: its overtones sit at 4 and 10 times the fundamental, and fade first.
MARIMBA = [(1, 1.0), (3.93, 0.12), (9.9, 0.02)]
GLOCKENSPIEL = [(1, 1.0), (2.76, 0.3), (5.4, 0.12), (8.93, 0.05)]


def pluck(freq, seconds, seed, amp=1.0, release=0.04):
    """Karplus-Strong string with a fixed seed, released smoothly at its end."""
    rng = random.Random(seed)
    period = max(2, round(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    mean = sum(ring) / period
    ring = [v - mean for v in ring]  # the loop filter keeps any offset for ever
    n = round(seconds * RATE)
    r = max(1, round(release * RATE))
    out = []
    for i in range(n):
        j = i % period
        v = ring[j]
        ring[j] = 0.498 * (v + ring[(j + 1) % period])
        g = min(1.0, (n - i) / r)
        out.append(v * amp * g)
    return out


def kick(amp=1.0):
    n = round(0.22 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 50 + 90 * math.exp(-t * 30)
        phase += 2 * math.pi * freq / RATE
        out.append(math.sin(phase) * math.exp(-t * 14) * min(1.0, (n - i) / 200) * amp)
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
        out.append(v * math.exp(-i / (decay * RATE)) * amp * min(1.0, (n - i) / 64))
    return out
