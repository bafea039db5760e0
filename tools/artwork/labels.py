"""Effect label pictures (under each preview in the effect list) and the
no-camera banner of the video view. The effects, their names and their label
ids come from the effect files in tools/effects/."""
from effects import catalogue

from .style import (CREAM, DEEP_ORANGE, INK, LIGHT_ORANGE, ORANGE, RED, WHITE, YELLOW, Sketch,
                    star_points)

LABEL_SIZE = (80, 34)

BANNER_ID = 258
BANNER_SIZE = (256, 32)
BANNER_TEXT = "No camera detected!"


def label(name, plain):
    """A rounded tag on the effect list's yellow; the plain picture gets a white
    tag with a star so it stands apart from the effects."""
    w, h = LABEL_SIZE
    sk = Sketch(w, h, background=YELLOW)
    stops = ([(0, WHITE), (1, CREAM)] if plain else
             [(0, (255, 214, 140)), (0.45, LIGHT_ORANGE), (1, ORANGE)])
    geo = (3, 4, w - 3, h - 4)
    outer, inner = sk.outlined("rrect", geo, stops, INK, 1.6, 10)
    sk.glint((10, 5.5, w - 10, 13), 120, clip=inner)
    size = 14.0
    room = w - 14 - (12 if plain else 0)
    while sk.text_width(name, size) > room:
        size -= 0.5
    cx = w / 2 + (6 if plain else 0)
    sk.text((cx, h / 2 + 0.5), name, size, fill=INK)
    if plain:
        sk.outlined("polygon", star_points(11, h / 2, 5.2, 2.3, 5),
                    [(0, (255, 240, 120)), (1, DEEP_ORANGE)], INK, 0.9)
    return sk.finish()


def banner():
    """Red on black: a crossed-out camera and the message."""
    w, h = BANNER_SIZE
    sk = Sketch(w, h)
    dark_red = (120, 10, 6)
    # camera pictogram
    sk.paint(sk.shape_mask("rrect", (6, 9, 32, 26), 4), RED)
    sk.paint(sk.shape_mask("rrect", (12, 5, 21, 11), 2), RED)
    sk.paint(sk.shape_mask("ellipse", (13, 11, 25, 23)), dark_red)
    sk.paint(sk.shape_mask("ellipse", (15.5, 13.5, 22.5, 20.5)), RED)
    # the stroke through it
    sk.paint(sk.shape_mask("polygon", [(4, 4), (7, 2), (35, 27), (32, 30)]), (0, 0, 0))
    sk.paint(sk.shape_mask("polygon", [(5, 5), (7, 3.5), (34, 27.5), (32, 29)]), RED)
    text_x = 40
    size = 17.0
    while sk.text_width(BANNER_TEXT, size) > w - text_x - 4:
        size -= 0.5
    sk.text((text_x, h / 2 + 0.5), BANNER_TEXT, size, fill=RED, anchor="lm")
    return sk.finish()


def effect_labels():
    """{label id: picture} of every effect; the first (the plain picture) is set apart."""
    return {e.label_id: label(e.name, e.number == 0) for e in catalogue.load()}


def make_labels():
    out = effect_labels()
    out[BANNER_ID] = banner()
    return out
