"""The start-up picture shown in the video area while the camera warms up:
the mascot over a sunburst, with the wordmark in wobbly cartoon letters."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .mascot import draw_mirror, REST
from .style import (CREAM, DEEP_ORANGE, HOT, INK, LIGHT_ORANGE, SS, YELLOW, font,
                    vertical_gradient)

NAME = "Morfello"
TAGLINE = "the fun-house mirror for your camera"
DESIGN_SIZE = (640, 480)


def _sunburst(size, centre, rays=20):
    w, h = size
    img = Image.new("RGB", size, (52, 22, 0))
    d = ImageDraw.Draw(img)
    reach = math.hypot(w, h)
    for i in range(rays):
        if i % 2:
            continue
        a0 = 2 * math.pi * i / rays
        a1 = 2 * math.pi * (i + 1) / rays
        d.polygon([centre, (centre[0] + reach * math.cos(a0), centre[1] + reach * math.sin(a0)),
                   (centre[0] + reach * math.cos(a1), centre[1] + reach * math.sin(a1))],
                  fill=(128, 60, 4))
    # a warm glow round the mirror, fading to black at the edges
    glow = Image.radial_gradient("L").resize((int(w * 1.6), int(h * 1.9)))
    glow = ImageChops.invert(glow)
    mask = Image.new("L", size, 0)
    mask.paste(glow, (int(centre[0] - glow.width / 2), int(centre[1] - glow.height / 2)))
    return Image.composite(img, Image.new("RGB", size, (0, 0, 0)), mask)


def _wordmark(canvas, text, centre_x, base_y, size):
    """Cartoon letters: yellow-to-orange fill, thick brown outline, an orange
    drop shadow, each letter bobbing and tilting a little."""
    f = font(size)
    total = sum(f.getlength(c) for c in text) + (len(text) - 1) * size * 0.02
    x = centre_x - total / 2
    for i, ch in enumerate(text):
        adv = f.getlength(ch)
        pad = int(size * 0.5)
        cell = (int(adv + 2 * pad), int(size * 1.6))
        stroke = max(1, int(size * 0.075))
        mask = Image.new("L", cell, 0)
        ImageDraw.Draw(mask).text((pad, pad * 0.4), ch, font=f, fill=255)
        outline = Image.new("L", cell, 0)
        ImageDraw.Draw(outline).text((pad, pad * 0.4), ch, font=f, fill=255,
                                     stroke_width=stroke, stroke_fill=255)
        fill = vertical_gradient(cell, [(0.0, CREAM), (0.35, YELLOW), (0.65, HOT),
                                        (1.0, DEEP_ORANGE)])
        glyph = Image.new("RGBA", cell, (0, 0, 0, 0))
        shadow = Image.new("RGBA", cell, DEEP_ORANGE + (255,))
        letter = Image.new("RGBA", cell, (0, 0, 0, 0))
        letter.paste(Image.new("RGBA", cell, INK + (255,)), (0, 0), outline)
        letter.paste(fill.convert("RGBA"), (0, 0), mask)
        # a shine on the upper part of the letter
        shine = Image.new("L", cell, 0)
        ImageDraw.Draw(shine).ellipse((0, -cell[1] * 0.3, cell[0], cell[1] * 0.42), fill=90)
        shine = ImageChops.multiply(shine, mask)
        letter.paste(Image.new("RGBA", cell, (255, 255, 255, 255)), (0, 0), shine)
        off = int(size * 0.06)
        glyph.paste(shadow, (off, off), outline)
        glyph.alpha_composite(letter)
        angle = 7 * math.sin(i * 1.7 + 0.5)
        glyph = glyph.rotate(angle, resample=Image.BICUBIC)
        bob = size * 0.07 * math.sin(i * 1.25)
        canvas.alpha_composite(glyph, (int(x - pad), int(base_y - size + bob - pad * 0.4)))
        x += adv + size * 0.02


def startup_picture(size):
    """The start-up logo picture at size (drawn at 640 x 480 and scaled)."""
    w, h = DESIGN_SIZE
    k = SS
    centre = (w * k / 2, h * k * 0.36)
    canvas = _sunburst((w * k, h * k), centre).convert("RGBA")
    halo = Image.new("L", canvas.size, 0)
    r = 120 * k
    ImageDraw.Draw(halo).ellipse((centre[0] - r, centre[1] - r * 1.1, centre[0] + r,
                                  centre[1] + r * 1.1), fill=140)
    halo = halo.filter(ImageFilter.GaussianBlur(30 * k))
    canvas.paste(Image.new("RGBA", canvas.size, HOT + (255,)), (0, 0), halo)
    draw_mirror(canvas, centre, k * 2.15, REST)
    _wordmark(canvas, NAME, w * k / 2, h * k * 0.86, 96 * k)
    d = ImageDraw.Draw(canvas)
    d.text((w * k / 2, h * k * 0.945), TAGLINE, font=font(19 * k), fill=LIGHT_ORANGE,
           anchor="mm", stroke_width=k, stroke_fill=INK)
    picture = canvas.convert("RGB").resize(DESIGN_SIZE, Image.BOX)
    if size != DESIGN_SIZE:
        picture = picture.resize(size, Image.LANCZOS)
    return picture

