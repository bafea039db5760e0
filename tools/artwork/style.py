"""The look shared by every picture: colours, fonts and a supersampled canvas.

Everything is drawn at SS times the final size and reduced with an area filter,
which gives clean anti-aliased edges without the ringing of sharper filters.
"""
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

# Pictures come out at this many times their size in the program's layout: 1,
# or 2 for the double-size copies that displays scaled by 2 or more use (drawn
# from the same supersampled sketch, so they are as sharp as the small ones).
OUTPUT_SCALE = 1


def set_output_scale(scale):
    global OUTPUT_SCALE
    OUTPUT_SCALE = scale

# The two colours of the main form, and the rest of the palette around them.
ORANGE = (255, 161, 45)      # picture strip background, effect scroll-bar thumb
YELLOW = (255, 225, 0)       # effect list background, strip scroll-bar thumb
HOT = (255, 200, 0)          # hot thumb colour
CREAM = (255, 244, 196)
LIGHT_ORANGE = (255, 196, 92)
DEEP_ORANGE = (232, 120, 18)
BURNT = (196, 86, 8)
INK = (58, 26, 4)            # outlines and dark text: a warm brown, never key black
WHITE = (255, 255, 255)
RED = (255, 52, 40)
GLASS_TOP = (196, 236, 255)
GLASS_BOTTOM = (120, 184, 236)
KEY = (0, 0, 0)              # transparent key colour of skinned buttons

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
MONO_BOLD = FONT_DIR + "DejaVuSansMono-Bold.ttf"


def font(size, path=BOLD):
    return ImageFont.truetype(path, size)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    """Corners of an n-pointed star, first point straight up (turned by turn radians)."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def vertical_gradient(size, stops):
    """An RGB image of size whose rows run through stops [(position 0..1, colour), ...]."""
    w, h = size
    column = []
    for y in range(h):
        p = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= p <= p1:
                column.append(mix(c0, c1, 0 if p1 == p0 else (p - p0) / (p1 - p0)))
                break
        else:
            column.append(stops[-1][1])
    strip = Image.new("RGB", (1, h))
    strip.putdata(column)
    return strip.resize((w, h), Image.NEAREST)


class Sketch:
    """A drawing surface at SS times the target size, in target-pixel coordinates.

    Besides the colour picture it keeps a coverage mask of everything drawn, so
    that pictures with a key colour can turn the untouched area into exact key
    black while no pixel inside a shape becomes key black by accident.
    """

    def __init__(self, width, height, background=KEY):
        self.width, self.height = width, height
        self.image = Image.new("RGB", (width * SS, height * SS), background)
        self.cover = Image.new("L", self.image.size, 0)
        self.draw = ImageDraw.Draw(self.image)
        self.cover_draw = ImageDraw.Draw(self.cover)

    # coordinates ----------------------------------------------------------
    @staticmethod
    def s(v):
        return round(v * SS)

    def box(self, b):
        return [self.s(b[0]), self.s(b[1]), self.s(b[2]) - 1, self.s(b[3]) - 1]

    def points(self, pts):
        return [(self.s(x), self.s(y)) for x, y in pts]

    def shape_mask(self, kind, geometry, radius=0):
        """A full-size L mask of one shape (rounded box, ellipse or polygon)."""
        m = Image.new("L", self.image.size, 0)
        d = ImageDraw.Draw(m)
        if kind == "rrect":
            d.rounded_rectangle(self.box(geometry), self.s(radius), fill=255)
        elif kind == "ellipse":
            d.ellipse(self.box(geometry), fill=255)
        elif kind == "polygon":
            d.polygon(self.points(geometry), fill=255)
        return m

    # painting ---------------------------------------------------------------
    def paint(self, mask, fill, covers=True):
        """Paints a colour or an RGB image through mask."""
        if isinstance(fill, tuple):
            fill = Image.new("RGB", self.image.size, fill)
        self.image.paste(fill, (0, 0), mask)
        if covers:
            self.cover.paste(255, (0, 0), mask)

    def gradient(self, mask, stops, top, bottom):
        """Fills mask with a vertical gradient running from y = top to y = bottom."""
        h = max(1, self.s(bottom) - self.s(top))
        grad = vertical_gradient((self.image.width, h), stops)
        full = Image.new("RGB", self.image.size, stops[-1][1])
        full.paste(stops[0][1], (0, 0, self.image.width, max(0, self.s(top))))
        full.paste(grad, (0, self.s(top)))
        self.paint(mask, full)

    def outlined(self, kind, geometry, stops, outline=INK, width=2.0, radius=0):
        """A shape with an outline of width target pixels and a gradient inside."""
        outer = self.shape_mask(kind, geometry, radius)
        self.paint(outer, outline)
        inner = outer.filter(ImageFilter.MinFilter(2 * self.s(width) + 1))
        top, bottom = self.extent_y(geometry, kind)
        self.gradient(inner, stops, top, bottom)
        return outer, inner

    @staticmethod
    def extent_y(geometry, kind):
        if kind == "polygon":
            ys = [p[1] for p in geometry]
            return min(ys), max(ys)
        return geometry[1], geometry[3]

    def glow(self, mask, colour, radius):
        """A soft halo of colour around mask (drawn under what comes next)."""
        halo = mask.filter(ImageFilter.MaxFilter(2 * self.s(radius * 0.6) + 1))
        halo = halo.filter(ImageFilter.GaussianBlur(self.s(radius) * 0.45))
        halo = halo.point(lambda v: min(255, v * 2))
        layer = Image.new("RGB", self.image.size, colour)
        self.image.paste(layer, (0, 0), halo)
        self.cover.paste(halo, (0, 0), halo)

    def glint(self, geometry, strength=150, clip=None):
        """A soft white highlight ellipse, optionally clipped to a mask."""
        m = self.shape_mask("ellipse", geometry).filter(ImageFilter.GaussianBlur(SS))
        m = m.point(lambda v: v * strength // 255)
        if clip is not None:
            m = Image.composite(m, Image.new("L", m.size, 0), clip)
        self.image.paste(WHITE, (0, 0), m)

    def text(self, xy, text, size, fill=INK, anchor="mm", stroke=0, stroke_fill=INK,
             path=BOLD):
        f = font(self.s(size), path)
        self.draw.text((self.s(xy[0]), self.s(xy[1])), text, font=f, fill=fill, anchor=anchor,
                       stroke_width=self.s(stroke), stroke_fill=stroke_fill)
        self.cover_draw.text((self.s(xy[0]), self.s(xy[1])), text, font=f, fill=255,
                             anchor=anchor, stroke_width=self.s(stroke), stroke_fill=255)

    def text_width(self, text, size, path=BOLD):
        f = font(self.s(size), path)
        b = f.getbbox(text)
        return (b[2] - b[0]) / SS

    # result -----------------------------------------------------------------
    def finish(self, keyed=False, threshold=6):
        """The picture at its target size (times OUTPUT_SCALE).

        keyed: the pixels hardly touched by any shape become exact key black, and
        every other pixel is kept off key black, so the skinned button draws the
        shape and nothing but the shape.
        """
        size = (self.width * OUTPUT_SCALE, self.height * OUTPUT_SCALE)
        small = self.image.resize(size, Image.BOX)
        if not keyed:
            return small
        cover = self.cover.resize(size, Image.BOX).point(lambda v: 255 if v >= threshold else 0)
        lifted = small.point(lambda v: max(v, 1))
        return Image.composite(lifted, Image.new("RGB", size, KEY), cover)
