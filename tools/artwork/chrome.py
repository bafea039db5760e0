"""The main form's furniture: frame pieces around the video, the picture strip
and the effect list, and the bitmap scroll bar's parts.

The frame pieces are cut from whole drawings so that they meet seamlessly when
the form places them (the placements are the form's layout, in form pixels).
"""
from PIL import Image

from . import style
from .style import (CREAM, DEEP_ORANGE, HOT, INK, LIGHT_ORANGE, ORANGE, WHITE, YELLOW, Sketch,
                    star_points)

# Form layout of the pieces: id -> (x, y, width, height)
VIDEO_FRAME_ORIGIN = (151, 0)
VIDEO_FRAME_SIZE = (660, 500)
VIDEO_HOLE = (160, 10, 800, 490)          # the GL view, in form pixels
VIDEO_PIECES = {213: (151, 0, 660, 10), 214: (151, 490, 660, 10),
                215: (151, 10, 10, 480), 216: (801, 10, 10, 480)}
STRIP_ORIGIN = (2, 0)
STRIP_SIZE = (146, 500)
STRIP_PIECES = {211: (2, 0, 146, 10), 212: (2, 456, 146, 44)}
EFFECT_END_PIECES = {217: (154, 500, 39, 105), 218: (801, 505, 10, 100)}
EFFECT_LIST = (193, 505, 608, 100)


def _cut(image, origin, pieces):
    k = style.OUTPUT_SCALE
    return {rid: image.crop((k * (x - origin[0]), k * (y - origin[1]), k * (x - origin[0] + w),
                             k * (y - origin[1] + h)))
            for rid, (x, y, w, h) in pieces.items()}


def _pixel_art(image):
    """Pixel art at the output scale: each pixel repeated, so marker colours stay exact."""
    k = style.OUTPUT_SCALE
    return image if k == 1 else image.resize((image.width * k, image.height * k), Image.NEAREST)


def video_frame():
    """The orange tube around the video, one drawing of 660 x 500."""
    w, h = VIDEO_FRAME_SIZE
    ox, oy = VIDEO_FRAME_ORIGIN
    sk = Sketch(w, h)
    outer = sk.shape_mask("rrect", (0, 0, w, h), 12)
    sk.paint(outer, INK)
    band = sk.shape_mask("rrect", (1, 1, w - 1, h - 1), 11)
    sk.paint(band, DEEP_ORANGE)
    sk.paint(sk.shape_mask("rrect", (1.5, 1, w - 1.5, h - 2), 11), ORANGE)
    # a glossy highlight running round the middle of the band
    sk.paint(sk.shape_mask("rrect", (3.5, 3, w - 3.5, h - 3.5), 9), LIGHT_ORANGE)
    sk.paint(sk.shape_mask("rrect", (4.5, 4, w - 4.5, h - 4.5), 8), CREAM)
    sk.paint(sk.shape_mask("rrect", (5.5, 5, w - 5.5, h - 5.5), 7), LIGHT_ORANGE)
    sk.paint(sk.shape_mask("rrect", (6.5, 6.5, w - 6.5, h - 6.5), 5), ORANGE)
    hx0, hy0, hx1, hy1 = (VIDEO_HOLE[0] - ox, VIDEO_HOLE[1] - oy, VIDEO_HOLE[2] - ox + 1,
                          VIDEO_HOLE[3] - oy)
    sk.paint(sk.shape_mask("rrect", (hx0 - 1, hy0 - 1, hx1 + 1, hy1 + 1), 3), INK)
    sk.paint(sk.shape_mask("rrect", (hx0, hy0, hx1, hy1), 2), (0, 0, 0))
    return sk.finish()


def strip_frame():
    """The rounded ends of the orange picture strip, with its title below."""
    w, h = STRIP_SIZE
    sk = Sketch(w, h)
    panel = sk.shape_mask("rrect", (0, 0, w, h), 12)
    sk.paint(panel, ORANGE)
    sk.glint((10, 1.2, w - 10, 6.5), 150)
    # the title plate under the strip (the strip itself ends at 456)
    title_y = 456 + 20
    sk.paint(sk.shape_mask("rrect", (8, 462, w - 8, 491), 10), DEEP_ORANGE)
    sk.paint(sk.shape_mask("rrect", (9, 463, w - 9, 489), 9), LIGHT_ORANGE)
    sk.text((w / 2, title_y), "My Pictures", 14, fill=INK)
    return sk.finish()


def effect_list_ends():
    """The yellow rounded ends of the effect list: a star badge on the left."""
    x, y, w, h = EFFECT_END_PIECES[217]
    left = Sketch(w, h)
    top = EFFECT_LIST[1] - y
    left.paint(left.shape_mask("rrect", (0, top, w + 20, h), 12), YELLOW)
    cx, cy = w / 2 + 0.5, top + 40
    star = star_points(cx, cy, 17, 8, 5)
    left.outlined("polygon", star, [(0, CREAM), (0.35, (255, 214, 110)), (1, ORANGE)], INK, 1.6)
    # a happy face on the star
    for dx in (-3.6, 3.6):
        left.paint(left.shape_mask("ellipse", (cx + dx - 1.3, cy - 3.2, cx + dx + 1.3, cy + 0.6)), INK)
    left.draw.arc(left.box((cx - 4.2, cy - 2.5, cx + 4.2, cy + 4.6)), 25, 155, fill=INK,
                  width=left.s(1.3))
    for sx, sy, r in ((10, top + 73, 5.0), (28, top + 82, 3.8), (14, top + 92, 3.0)):
        left.outlined("polygon", star_points(sx, sy, r, r * 0.36, 4),
                      [(0, WHITE), (1, (255, 244, 170))], DEEP_ORANGE, 0.9)
    x2, y2, w2, h2 = EFFECT_END_PIECES[218]
    right = Sketch(w2, h2)
    right.paint(right.shape_mask("rrect", (-20, 0, w2, h2), 10), YELLOW)
    return {217: left.finish(), 218: right.finish()}


# Scroll bar -------------------------------------------------------------------
THUMB_OUTLINE = (64, 64, 64)
MARK_BODY = (0, 0, 1)       # replaced by the thumb colour
MARK_LEFT = (0, 0, 3)       # replaced by the track pixel at the track's left end
MARK_RIGHT = (0, 0, 4)      # ... and at its right end
TRACK_ROWS = [(86, 74, 60), (40, 30, 20), (28, 20, 12), (30, 22, 14), (32, 24, 16),
              (34, 26, 17), (36, 28, 18), (38, 30, 20), (40, 32, 22), (44, 36, 25),
              (54, 44, 32), (86, 74, 60)]


def track():
    img = Image.new("RGB", (1, 12))
    img.putdata(TRACK_ROWS)
    return img


def _pill_inside(x, y, w, h, inset=0.0):
    r = h / 2 - inset
    cx = min(max(x + 0.5, h / 2), w - h / 2)
    dx, dy = x + 0.5 - cx, y + 0.5 - h / 2
    return dx * dx + dy * dy <= r * r


def thumb(body=MARK_BODY, corners=(MARK_LEFT, MARK_RIGHT)):
    """The thumb as pixel art: the markers must stay exact, so no smoothing."""
    w, h = 25, 12
    img = Image.new("RGB", (w, h))
    for y in range(h):
        for x in range(w):
            if not _pill_inside(x, y, w, h):
                c = corners[0] if x < w // 2 else corners[1]
                if callable(c):
                    c = c(y)
            elif not _pill_inside(x, y, w, h, 1.25):
                c = THUMB_OUTLINE
            else:
                c = body
            img.putpixel((x, y), c)
    for x in range(7, 18):          # a gloss line
        img.putpixel((x, 2), (255, 250, 232))
    for x in range(6, 8):
        img.putpixel((x, 3), (255, 250, 232))
    return img


def arrow(direction):
    w, h = 14, 12
    sk = Sketch(w, h)
    sk.outlined("rrect", (0, 0, w, h), [(0, (110, 96, 80)), (1, (52, 42, 30))],
                THUMB_OUTLINE, 1.0, 4)
    if direction < 0:
        tri = [(3.5, 6), (9.5, 2.5), (9.5, 9.5)]
    else:
        tri = [(10.5, 6), (4.5, 2.5), (4.5, 9.5)]
    sk.paint(sk.shape_mask("polygon", tri), HOT)
    return sk.finish()


def make_chrome():
    out = {}
    out.update(_cut(video_frame(), VIDEO_FRAME_ORIGIN, VIDEO_PIECES))
    out.update(_cut(strip_frame(), STRIP_ORIGIN, STRIP_PIECES))
    out.update(effect_list_ends())
    out[201] = arrow(-1)
    out[202] = arrow(+1)
    out[203] = _pixel_art(track())
    out[204] = _pixel_art(thumb())
    out[205] = _pixel_art(thumb(ORANGE, (lambda y: TRACK_ROWS[y], lambda y: TRACK_ROWS[y])))
    return out


def form_preview(images):
    """The pieces placed as the form places them, for the overview sheet."""
    form = Image.new("RGB", (812, 630))
    for rid, (x, y, w, h) in {**VIDEO_PIECES, **STRIP_PIECES, **EFFECT_END_PIECES}.items():
        form.paste(images[rid], (x, y))
    form.paste(ORANGE, (2, 10, 148, 456))
    x, y, w, h = EFFECT_LIST
    form.paste(YELLOW, (x, y, x + w, y + h))
    return form
