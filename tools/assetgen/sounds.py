"""The seven clips of the game, in their index order.

Every effect is levelled to one loudness, so that none startles and none is
lost; the music sits a little under them (the scene plays it softer again).
The two music clips are loops, stored as Ogg Vorbis and streamed while they
play; the effects are short WAVs, decoded once.
"""

from .synth import (BASS, BELL, BRASS, GLOCKENSPIEL, MARIMBA, PAD, SQUARE, Buffer, kick, midi, noise_hit, pluck,
                    tone)

EFFECT_LOUDNESS = -16.0
MUSIC_LOUDNESS = -17.0

CHORDS = {
    "C": [60, 64, 67],
    "Am": [57, 60, 64],
    "F": [57, 60, 65],
    "G": [55, 59, 62],
    "Em": [55, 59, 64],
    "Dm": [57, 62, 65],
    "E": [56, 59, 64],
}
ROOTS = {"C": 48, "Am": 45, "F": 41, "G": 43, "Em": 40, "Dm": 38, "E": 40}

# The menu tune: a theme, a middle part and the theme again, changed, whose last
# bar leads back into the first. (start beat, length in beats, note) per bar.
THEME = (["C", "Am", "F", "G", "Am", "Em", "F", "G"], [
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 67)],
    [(0, 1.5, 69), (1.5, 0.5, 72), (2, 2, 76)],
    [(0, 1, 77), (1, 1, 76), (2, 1, 74), (3, 1, 72)],
    [(0, 2, 74), (2, 1, 71), (3, 1, 67)],
    [(0, 1.5, 72), (1.5, 0.5, 74), (2, 1, 76), (3, 1, 79)],
    [(0, 2, 79), (2, 1, 76), (3, 1, 71)],
    [(0, 1, 72), (1, 1, 74), (2, 1, 77), (3, 1, 76)],
    [(0, 3, 74), (3, 1, 71)],
])
MIDDLE = (["F", "G", "Em", "Am", "Dm", "G", "C", "G"], [
    [(0, 2, 77), (2, 1, 76), (3, 1, 72)],
    [(0, 1.5, 74), (1.5, 0.5, 71), (2, 2, 67)],
    [(0, 1, 71), (1, 1, 72), (2, 2, 76)],
    [(0, 1.5, 72), (1.5, 0.5, 71), (2, 2, 69)],
    [(0, 1, 74), (1, 1, 77), (2, 1, 81), (3, 1, 77)],
    [(0, 2, 79), (2, 1, 77), (3, 1, 74)],
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 2, 72)],
    [(0, 3, 71), (3, 1, 74)],
])
THEME_AGAIN = (THEME[0], [
    [(0, 1.5, 76), (1.5, 0.5, 77), (2, 1, 79), (3, 1, 76)],
    [(0, 1.5, 72), (1.5, 0.5, 71), (2, 2, 69)],
    [(0, 1, 69), (1, 1, 72), (2, 1, 77), (3, 1, 76)],
    [(0, 2, 74), (2, 1, 79), (3, 1, 77)],
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 69)],
    [(0, 2, 71), (2, 1, 67), (3, 1, 71)],
    [(0, 1, 69), (1, 1, 72), (2, 1, 77), (3, 1, 81)],
    [(0, 3, 79), (3, 1, 74)],
])


def menu_music():
    """Calm, 90 beats a minute, 24 bars (64 s): pad, soft bass, broken chords and a bell melody."""
    beat = 60 / 90
    sections = [THEME, MIDDLE, THEME_AGAIN]
    bars = [(chord, melody) for chords, tune in sections for chord, melody in zip(chords, tune)]
    buf = Buffer(len(bars) * 4 * beat, loop=True)
    for bar, (chord, melody) in enumerate(bars):
        t0 = bar * 4 * beat
        for note in CHORDS[chord]:
            buf.add(t0, tone(midi(note), 4 * beat + 0.5, PAD, attack=0.5, release=0.7, amp=0.10))
        for b in (0, 2):
            buf.add(t0 + b * beat, tone(midi(ROOTS[chord]), 2 * beat, BASS, attack=0.01, release=0.3, decay=0.9, amp=0.28))
        for b, k in ((1, 0), (1.5, 1), (3, 2), (3.5, 1)):
            note = CHORDS[chord][k] + 12
            buf.add(t0 + b * beat, tone(midi(note), 0.5, BELL, attack=0.004, release=0.1, decay=0.15, amp=0.05))
        for start, length, note in melody:
            buf.add(t0 + start * beat, tone(midi(note), length * beat + 0.45, BELL, attack=0.006, release=0.3, decay=0.55, amp=0.24, vibrato=0.002))
    return buf.finish(MUSIC_LOUDNESS)


def descent_music():
    """Lively, 144 beats a minute, six bars in A minor with drums, a running bass and a square lead."""
    beat = 60 / 144
    eighth = beat / 2
    bars = ["Am", "F", "C", "G", "F", "E"]
    lead = [
        [69, 72, 76, 72, 81, 79, 76, 72],
        [77, None, 76, 72, 69, 72, 77, 76],
        [76, 79, 84, 79, 76, 72, 76, 79],
        [79, None, 74, 71, 67, 71, 74, 79],
        [77, 81, 77, 72, 69, 72, 77, 81],
        [80, None, 76, 71, 68, 71, 76, 80],
    ]
    buf = Buffer(len(bars) * 4 * beat, loop=True)
    for bar, chord in enumerate(bars):
        t0 = bar * 4 * beat
        for note in CHORDS[chord]:
            buf.add(t0, tone(midi(note), 4 * beat + 0.1, PAD, attack=0.05, release=0.2, amp=0.05))
        root = ROOTS[chord]
        for i in range(8):
            note = root + (12 if i % 2 else 0)
            buf.add(t0 + i * eighth, tone(midi(note), eighth * 0.9, BASS, attack=0.004, release=0.03, decay=0.12, amp=0.30))
            buf.add(t0 + i * eighth, noise_hit(0.05, 0.012, seed=bar * 8 + i, amp=0.06))
            if lead[bar][i] is not None:
                buf.add(t0 + i * eighth, tone(midi(lead[bar][i]), eighth * 0.85, SQUARE, attack=0.004, release=0.03, amp=0.09))
        for b in (0, 2):
            buf.add(t0 + b * beat, kick(0.5))
        for b in (1, 3):
            buf.add(t0 + b * beat, noise_hit(0.16, 0.04, seed=100 + bar * 4 + b, amp=0.22, tone_freq=190))
    return buf.finish(MUSIC_LOUDNESS)


def click():
    """A short wooden tock."""
    buf = Buffer(0.07)
    buf.add(0, tone(1400, 0.06, [(1, 1.0), (2.3, 0.25)], attack=0.001, release=0.02, decay=0.012))
    buf.add(0, noise_hit(0.02, 0.003, seed=1, amp=0.2))
    return buf.finish(EFFECT_LOUDNESS)


def question():
    """Two soft wooden notes going up a fifth, the second rising a little further: "hm?"."""
    buf = Buffer(0.75)
    buf.add(0, tone(midi(69), 0.2, MARIMBA, attack=0.004, release=0.06, decay=0.16, amp=0.6))
    buf.add(0.17, tone(midi(76), 0.55, MARIMBA, attack=0.006, release=0.2, decay=0.35, amp=0.6, glide=0.04))
    return buf.finish(EFFECT_LOUDNESS)


def rung():
    """A plucked string: the rung tightens between its columns."""
    buf = Buffer(0.3)
    buf.add(0, pluck(midi(76), 0.29, seed=3, amp=0.8, release=0.08))
    buf.add(0, pluck(midi(83), 0.2, seed=4, amp=0.3, release=0.08))
    return buf.finish(EFFECT_LOUDNESS)


def won():
    """A rising glockenspiel arpeggio that rings out on its top note, with a sparkle above."""
    buf = Buffer(1.5)
    for i, note in enumerate((72, 76, 79, 84)):
        buf.add(i * 0.1, tone(midi(note), 1.35 - i * 0.1, GLOCKENSPIEL, attack=0.002, release=0.3, decay=0.35, amp=0.45))
    for i, note in enumerate((88, 91, 96)):
        buf.add(0.45 + i * 0.07, tone(midi(note), 0.8, GLOCKENSPIEL, attack=0.002, release=0.3, decay=0.25, amp=0.18))
    return buf.finish(EFFECT_LOUDNESS)


def fanfare():
    """Brass call ending on a full chord: a new package is waiting in the shop."""
    buf = Buffer(2.4)
    calls = [(0.0, 0.13, 67), (0.16, 0.13, 67), (0.32, 0.13, 67), (0.48, 0.5, 72), (1.0, 0.16, 71), (1.16, 0.16, 74)]
    for start, length, note in calls:
        buf.add(start, tone(midi(note), length, BRASS, attack=0.02, release=0.05, amp=0.35, vibrato=0.003))
    for note in (72, 76, 79, 84):
        buf.add(1.34, tone(midi(note), 1.0, BRASS, attack=0.03, release=0.5, amp=0.22, vibrato=0.004))
    buf.add(1.34, kick(0.6))
    buf.add(1.34, noise_hit(0.8, 0.25, seed=9, amp=0.12))
    return buf.finish(EFFECT_LOUDNESS)


# Index order of the game's clip array.
CLIPS = [
    ("menu_music.ogg", menu_music),
    ("click.wav", click),
    ("question.wav", question),
    ("rung.wav", rung),
    ("won.wav", won),
    ("won_package.wav", fanfare),
    ("descent_music.ogg", descent_music),
]
