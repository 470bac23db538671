"""Colour measures for the picture checks: CIELAB and its distance, WCAG contrast, and the
colours a person with deuteranopia or protanopia sees."""

# Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
DEUTERANOPIA = ((0.367322, 0.860646, -0.227968),
                (0.280085, 0.672501, 0.047413),
                (-0.011820, 0.042940, 0.968881))
PROTANOPIA = ((0.152286, 1.052583, -0.204868),
              (0.114503, 0.786281, 0.099216),
              (-0.003882, -0.048116, 1.051998))


def linear(channel):
    c = channel / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(value):
    v = min(1.0, max(0.0, value))
    c = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return c * 255.0


def luminance(rgb):
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(rgb1, rgb2):
    a, b = sorted((luminance(rgb1), luminance(rgb2)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def lab(rgb):
    r, g, b = (linear(c) for c in rgb[:3])
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116

    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def delta_e(lab1, lab2):
    return sum((p - q) ** 2 for p, q in zip(lab1, lab2)) ** 0.5


def simulate(rgb, matrix):
    lin = [linear(c) for c in rgb[:3]]
    return tuple(encoded(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def mean_lab(pixels):
    labs = [lab(p) for p in pixels]
    return tuple(sum(v[i] for v in labs) / len(labs) for i in range(3))


def hue(rgb):
    """Hue in degrees, 0 red, 60 yellow, 120 green."""
    r, g, b = (c / 255.0 for c in rgb[:3])
    hi, lo = max(r, g, b), min(r, g, b)
    if hi == lo:
        return None
    if hi == r:
        h = 60 * (((g - b) / (hi - lo)) % 6)
    elif hi == g:
        h = 60 * ((b - r) / (hi - lo) + 2)
    else:
        h = 60 * ((r - g) / (hi - lo) + 4)
    return h
