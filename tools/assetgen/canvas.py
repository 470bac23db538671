"""Supersampled drawing surface and deterministic PNG output.

Shapes are drawn at SCALE times the final size and reduced once at the end,
which gives smooth edges without any anti-aliasing support in ImageDraw.
"""

import io
import math

from PIL import Image, ImageDraw

SCALE = 4
OUTLINE = (44, 34, 52, 255)


def rgba(colour, alpha=255):
    if len(colour) == 4:
        return tuple(colour)
    return (colour[0], colour[1], colour[2], alpha)


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) version of a colour."""
    if factor <= 1:
        rgb = [round(c * factor) for c in colour[:3]]
    else:
        rgb = [round(c + (255 - c) * (factor - 1)) for c in colour[:3]]
    return tuple(max(0, min(255, c)) for c in rgb) + (255,)


class Canvas:
    """A picture of width x height final pixels, addressed in final-pixel units."""

    def __init__(self, width, height, background=(0, 0, 0, 0), scale=SCALE):
        self.width = width
        self.height = height
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), rgba(background))
        self.draw = ImageDraw.Draw(self.image)

    def _box(self, x0, y0, x1, y1):
        s = self.scale
        return [x0 * s, y0 * s, x1 * s, y1 * s]

    def _pts(self, points):
        return [(x * self.scale, y * self.scale) for x, y in points]

    def vertical_gradient(self, y0, y1, top, bottom):
        """Rows from y0 to y1 blended from colour top to colour bottom."""
        s = self.scale
        rows = max(1, round((y1 - y0) * s))
        for i in range(rows):
            t = i / max(1, rows - 1)
            col = tuple(round(a + (b - a) * t) for a, b in zip(rgba(top), rgba(bottom)))
            y = round(y0 * s) + i
            self.draw.line([(0, y), (self.width * s, y)], fill=col)

    def ellipse(self, cx, cy, rx, ry, fill, outline=OUTLINE, width=3):
        self.draw.ellipse(
            self._box(cx - rx, cy - ry, cx + rx, cy + ry),
            fill=rgba(fill) if fill else None,
            outline=rgba(outline) if outline else None,
            width=round(width * self.scale) if outline else 0,
        )

    def circle(self, cx, cy, r, fill, outline=OUTLINE, width=3):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def polygon(self, points, fill, outline=OUTLINE, width=3):
        self.draw.polygon(
            self._pts(points),
            fill=rgba(fill) if fill else None,
            outline=rgba(outline) if outline else None,
            width=round(width * self.scale) if outline else 0,
        )
        if outline:
            # ImageDraw leaves notches at sharp corners; round caps close them.
            self.line(list(points) + [points[0]], outline, width)

    def rect(self, x0, y0, x1, y1, fill, radius=0, outline=OUTLINE, width=3):
        self.draw.rounded_rectangle(
            self._box(x0, y0, x1, y1),
            radius=radius * self.scale,
            fill=rgba(fill) if fill else None,
            outline=rgba(outline) if outline else None,
            width=round(width * self.scale) if outline else 0,
        )

    def line(self, points, colour, width):
        """A polyline with round joints and caps."""
        pts = self._pts(points)
        w = round(width * self.scale)
        self.draw.line(pts, fill=rgba(colour), width=w, joint="curve")
        r = w / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=rgba(colour))

    def rotated_ellipse(self, cx, cy, rx, ry, angle, fill, outline=OUTLINE, width=3):
        """An ellipse turned by angle degrees (clockwise on screen) about its centre."""
        a = math.radians(angle)
        pts = []
        for i in range(48):
            t = 2 * math.pi * i / 48
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
        self.polygon(pts, fill, outline, width)

    def stroke(self, points, fill, width, outline=OUTLINE, border=3):
        """A thick outlined polyline: horns, antlers, tails."""
        self.line(points, outline, width + 2 * border)
        self.line(points, fill, width)

    def arc(self, cx, cy, rx, ry, start, end, colour, width, steps=24):
        """An elliptical arc; angles in degrees, 0 pointing right, 90 pointing down."""
        self.line(arc_points(cx, cy, rx, ry, start, end, steps), colour, width)

    def paste_layer(self, layer, alpha=1.0):
        """Composites another canvas of the same size over this one."""
        img = layer.image
        if alpha < 1.0:
            a = img.getchannel("A").point(lambda v: round(v * alpha))
            img = img.copy()
            img.putalpha(a)
        self.image.alpha_composite(img)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def arc_points(cx, cy, rx, ry, start, end, steps=24):
    pts = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def limit_colours(image, colours):
    """Palette version of an RGBA picture; keeps alpha, and PNG files small."""
    return image.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


def png_bytes(image):
    """PNG bytes with no metadata, so the same picture always gives the same file."""
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=True, compress_level=9)
    return buffer.getvalue()


def save_png(image, path):
    with open(path, "wb") as f:
        f.write(png_bytes(image))
