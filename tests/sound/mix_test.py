#!/usr/bin/python3
"""Measures the game's clips as a player hears them and checks the mix.

    /usr/bin/python3 tests/sound/mix_test.py ASSETS_DIR [--report]
    /usr/bin/python3 tests/sound/mix_test.py --rendered MIX.wav

Reads the clips in the order of the scene's audioClip list (Ogg through Debian's
oggdec) and checks: loudness (K-weighted and gated, as broadcast meters measure
it) within 3 dB of the effects' common level, music no louder than that and not
buried under it; no offset, no clipping, no clicks; the question clip rising
like a question and soft; the win jingle at least as long and as bright as the
question (the sound of a lost level); the music loops long enough and joining
without a jump. With --rendered, the same measures listen to the mixer's own
output (tests/sound/render_mix.cpp). Pure Python, so that it needs nothing
beyond the machine's python3 and vorbis-tools.
"""

import cmath
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

MENU_MUSIC, CLICK, QUESTION, RUNG, WON, WON_PACKAGE, DESCENT_MUSIC = range(7)
MUSIC = (MENU_MUSIC, DESCENT_MUSIC)
EFFECTS = (CLICK, QUESTION, RUNG, WON, WON_PACKAGE)

EFFECT_SPREAD_DB = 3.0
MUSIC_BELOW_DB = 10.0  # music may sit this far under the effects, as played
MAX_DC = 0.001
MAX_PEAK = 0.98
MIN_MENU_LOOP_SECONDS = 60.0


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        channels, rate, frames = w.getnchannels(), w.getframerate(), w.readframes(w.getnframes())
    values = struct.unpack(f"<{len(frames) // 2}h", frames)
    if channels > 1:  # mixed down, as the ear sums them
        values = [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)]
    return [v / 32768 for v in values], rate


def read_clip(path, tmp):
    if path.endswith(".ogg"):
        out = os.path.join(tmp, os.path.basename(path) + ".wav")
        subprocess.run(["oggdec", "--quiet", "--output", out, path], check=True)
        return read_wav(out)
    return read_wav(path)


# ---- loudness --------------------------------------------------------------

def biquad(samples, b, a):
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighting(samples, rate):
    """The high shelf and the high-pass of ITU-R BS.1770, derived for `rate`."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    q = 0.7071752369554196
    a0 = 1 + k / q + k * k
    y = biquad(samples, [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
               [2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    return biquad(y, [1.0, -2.0, 1.0], [2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])


def loudness(samples, rate):
    """Mean power of the 100 ms blocks (half overlapping) within 10 dB of the clip's level."""
    y = k_weighting(samples, rate)
    size = min(len(y), round(0.1 * rate))
    powers = [sum(v * v for v in y[s:s + size]) / size for s in range(0, len(y) - size + 1, max(1, size // 2))]
    powers = [p for p in powers if p > 1e-7] or [1e-7]
    gate = sum(powers) / len(powers) / 10
    gated = [p for p in powers if p > gate]
    return 10 * math.log10(sum(gated) / len(gated))


def rms_db(samples):
    return 10 * math.log10(max(1e-12, sum(v * v for v in samples) / len(samples)))


# ---- clicks ----------------------------------------------------------------

def clicks(samples, rate, ratio=8.0, floor=0.005):
    """Times of second-difference spikes far above their neighbourhood: steps and ticks.

    A sharp corner or step shows as one second difference many times larger than
    those around it; a bright sound has large differences everywhere, so it is
    judged against its own neighbourhood (±6 ms).
    """
    d2 = [samples[i + 1] - 2 * samples[i] + samples[i - 1] for i in range(1, len(samples) - 1)]
    half = round(0.006 * rate)
    prefix = [0.0]
    for v in d2:
        prefix.append(prefix[-1] + v * v)
    found = []
    for i, v in enumerate(d2):
        a = abs(v)
        if a < floor:
            continue
        lo, hi = max(0, i - half), min(len(d2), i + half + 1)
        others = (prefix[hi] - prefix[lo] - v * v) / max(1, hi - lo - 1)
        if a > ratio * math.sqrt(others):
            found.append((i + 1) / rate)
    return found


# ---- spectrum --------------------------------------------------------------

def fft(x):
    n = len(x)
    if n == 1:
        return list(x)
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def power_spectrum(frame):
    n = len(frame)
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / n) for i in range(n)]
    spectrum = fft([complex(v * w) for v, w in zip(frame, window)])
    return [abs(c) ** 2 for c in spectrum[:n // 2]]


def centroid(samples, rate, size=1024):
    """Power-weighted mean frequency over the whole clip: how bright it sounds."""
    total = weighted = 0.0
    for s in range(0, max(1, len(samples) - size + 1), size):
        frame = samples[s:s + size] + [0.0] * max(0, size - len(samples[s:]))
        for k, p in enumerate(power_spectrum(frame)):
            total += p
            weighted += p * k * rate / size
    return weighted / total if total else 0.0


def dominant_frequency(samples, rate, start, size=4096):
    frame = samples[start:start + size]
    frame += [0.0] * (size - len(frame))
    spectrum = power_spectrum(frame)
    k = max(range(2, len(spectrum) - 1), key=spectrum.__getitem__)
    # A parabola through the peak and its neighbours places it between bins.
    a, b, c = (math.log(spectrum[k + d] + 1e-30) for d in (-1, 0, 1))
    shift = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c else 0.0
    return (k + shift) * rate / size


def sounding_span(samples, rate, below_db=30.0):
    """Seconds from the first to the last 10 ms block within `below_db` of the loudest."""
    size = round(0.01 * rate)
    levels = [rms_db(samples[s:s + size]) for s in range(0, len(samples) - size + 1, size)]
    top = max(levels)
    loud = [i for i, level in enumerate(levels) if level > top - below_db]
    return (loud[-1] - loud[0] + 1) * size / rate, loud[0] * size, (loud[-1] + 1) * size


# ---- the checks ------------------------------------------------------------

def measure(path, tmp):
    samples, rate = read_clip(path, tmp)
    m = {"path": path, "rate": rate, "samples": samples, "seconds": len(samples) / rate,
         "loudness": loudness(samples, rate), "dc": sum(samples) / len(samples),
         "peak": max(abs(v) for v in samples), "clicks": clicks(samples, rate)}
    return m


def seam_clicks(samples, rate):
    """Clicks where the loop's end runs into its start again."""
    k = round(0.05 * rate)
    joined = samples[-k:] + samples[:k]
    return [t - k / rate for t in clicks(joined, rate) if abs(t - k / rate) < 0.01]


def check(assets, report):
    with open(os.path.join(assets, "scene.json"), encoding="utf-8") as f:
        scene = json.load(f)
    names = scene["audioManager"]["audioClip"]
    music_volume = scene["audioManager"].get("musicVolume", 1.0)
    effects_volume = scene["audioManager"].get("effectsVolume", 1.0)
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        clips = [measure(os.path.join(assets, name), tmp) for name in names]
        effect_levels = [clips[i]["loudness"] + 20 * math.log10(effects_volume) for i in EFFECTS]
        common = sorted(effect_levels)[len(effect_levels) // 2]

        for i, c in enumerate(clips):
            name = names[i]
            played = c["loudness"] + 20 * math.log10(music_volume if i in MUSIC else effects_volume)
            c["played"] = played
            if i in MUSIC:
                expect(common - MUSIC_BELOW_DB <= played <= common + EFFECT_SPREAD_DB,
                       f"{name}: music at {played:.1f} dB as played, the effects at {common:.1f}")
            else:
                expect(abs(played - common) <= EFFECT_SPREAD_DB,
                       f"{name}: {played:.1f} dB, the effects' common level is {common:.1f}")
            expect(abs(c["dc"]) <= MAX_DC, f"{name}: offset {c['dc']:+.4f} of full scale")
            expect(c["peak"] <= MAX_PEAK, f"{name}: peak {c['peak']:.3f} (clipping)")
            expect(not c["clicks"], f"{name}: clicks at {', '.join(f'{t:.3f}' for t in c['clicks'][:5])} s")
            if i in EFFECTS:
                s = c["samples"]
                expect(abs(s[0]) < 0.01 and abs(s[-1]) < 0.01, f"{name}: does not start and end at silence")
            else:
                seam = seam_clicks(c["samples"], c["rate"])
                jump = abs(c["samples"][0] - c["samples"][-1])
                steps = sorted(abs(b - a) for a, b in zip(c["samples"], c["samples"][1:]))
                typical = steps[int(len(steps) * 0.999)]
                c["seam"] = jump
                expect(not seam and jump <= typical, f"{name}: the loop jumps by {jump:.4f} at its join")

        expect(clips[MENU_MUSIC]["seconds"] >= MIN_MENU_LOOP_SECONDS,
               f"{names[MENU_MUSIC]}: the loop lasts {clips[MENU_MUSIC]['seconds']:.1f} s")

        for i in EFFECTS:
            c = clips[i]
            c["span"], c["first"], c["last"] = sounding_span(c["samples"], c["rate"])
            c["centroid"] = centroid(c["samples"], c["rate"])
        q, won = clips[QUESTION], clips[WON]
        expect(won["span"] >= q["span"],
               f"{names[WON]}: sounds {won['span']:.2f} s, shorter than {names[QUESTION]} ({q['span']:.2f} s)")
        expect(won["centroid"] >= q["centroid"],
               f"{names[WON]}: centroid {won['centroid']:.0f} Hz, duller than {names[QUESTION]} ({q['centroid']:.0f} Hz)")
        # A question rises at its end; a scolding falls. Soft: no buzz of high overtones.
        rate = q["rate"]
        early = dominant_frequency(q["samples"], rate, q["first"])
        late = dominant_frequency(q["samples"], rate, max(q["first"], q["last"] - 4096))
        q["rise"] = late / early
        expect(late > early * 1.1, f"{names[QUESTION]}: goes from {early:.0f} Hz to {late:.0f} Hz, not up")
        expect(q["centroid"] <= 1500, f"{names[QUESTION]}: centroid {q['centroid']:.0f} Hz, harsh")

    if report:
        print(f"effects' common level {common:.1f} dB (K-weighted, gated)")
        for i, c in enumerate(clips):
            extra = ""
            if "centroid" in c:
                extra = f" sounding {c['span']:.2f} s, centroid {c['centroid']:.0f} Hz"
            if "seam" in c:
                extra = f" seam jump {c['seam']:.4f}"
            if "rise" in c:
                extra += f", rises x{c['rise']:.2f}"
            print(f"{i} {names[i]}: {c['seconds']:.2f} s, {c['loudness']:.1f} dB in the file, "
                  f"{c['played']:.1f} as played, peak {20 * math.log10(c['peak']):.1f} dBFS, "
                  f"dc {c['dc']:+.5f}, {os.path.getsize(c['path'])} bytes;{extra}")
    return failures


# ---- the mix as the game's mixer plays it -----------------------------------

RENDERED_MUSIC = "sounds/descent_music.ogg"
RENDERED_MUSIC_VOLUME = 0.7
RENDERED_QUIET = (5.5, 9.8)  # seconds of music alone
RENDERED_STOP = 12.0  # the music is stopped here and fades out over 200 ms


def check_rendered(path, assets):
    """What tests/sound/render_mix.cpp wrote: the descent music looped across its seam with
    effects on top, one cut off by the next, then the music stopped."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 2:
            return [f"{path}: not 16-bit stereo"]
        rate, frames = w.getframerate(), w.readframes(w.getnframes())
    values = struct.unpack(f"<{len(frames) // 2}h", frames)
    left = [v / 32768 for v in values[0::2]]
    failures = []
    if values[0::2] != values[1::2]:
        failures.append("the two channels differ, the clips are mono")
    found = clicks(left, rate)
    if found:
        failures.append(f"clicks at {', '.join(f'{t:.3f}' for t in found[:5])} s")
    if any(abs(v) >= 32767 for v in values):
        failures.append("samples at full scale (clipping)")
    after = left[round((RENDERED_STOP + 0.25) * rate):]
    if not after or any(after):
        failures.append(f"not silent 250 ms after the music stopped at {RENDERED_STOP} s")
    with tempfile.TemporaryDirectory() as tmp:
        music, music_rate = read_clip(os.path.join(assets, RENDERED_MUSIC), tmp)
    a, b = RENDERED_QUIET
    expected = loudness(music[round(a * music_rate):round(b * music_rate)], music_rate)
    expected += 20 * math.log10(RENDERED_MUSIC_VOLUME)
    played = loudness(left[round(a * rate):round(b * rate)], rate)
    if abs(played - expected) > 0.5:
        failures.append(f"the music at {played:.1f} dB, {expected:.1f} expected at its volume")
    return failures


def main(argv):
    if len(argv) >= 3 and argv[1] == "--rendered":
        assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
        failures = check_rendered(argv[2], assets)
        for line in failures:
            print(f"mix: {line}")
        print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
        return 1 if failures else 0
    if len(argv) < 2:
        print("usage: mix_test.py ASSETS_DIR [--report] | mix_test.py --rendered MIX.wav",
              file=sys.stderr)
        return 2
    failures = check(argv[1], "--report" in argv)
    for line in failures:
        print(f"mix: {line}")
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
