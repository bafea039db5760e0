"""Skinned push buttons: a rest, a hover and a pressed look for every button.

Each button is a glossy orange cartoon shape with a dark outline on key black.
Hover lights it up in yellow with a soft halo; pressed sinks it by a pixel and
darkens it (the pressed look also stands for "disabled").
"""
from PIL import ImageChops

from .style import (BURNT, CREAM, DEEP_ORANGE, HOT, INK, LIGHT_ORANGE, ORANGE, RED, WHITE,
                    YELLOW, Sketch)

# (normal id, hover id, pressed id), size, caption, shape
BUTTONS = [
    ((133, 136, 135), (111, 95), "Photo", "camera"),
    ((220, 221, 222), (67, 61), "Close", "blob"),
    ((223, 224, 225), (57, 41), "Prev.", "arrow_left"),
    ((226, 227, 228), (60, 41), "Next", "arrow_right"),
    ((350, 349, 351), (55, 45), "Print", "pill"),
    ((352, 353, 354), (62, 45), "Delete", "pill"),
    ((229, 230, 231), (62, 45), "OK", "pill"),
    ((232, 233, 234), (73, 45), "Cancel", "pill"),
    ((235, 236, 237), (91, 35), "Browse...", "pill"),
    ((238, 239, 240), (85, 35), "Configure...", "pill"),
]

STATES = ("normal", "hover", "pressed")

FILLS = {
    "normal": [(0.0, CREAM), (0.18, LIGHT_ORANGE), (0.6, ORANGE), (1.0, DEEP_ORANGE)],
    "hover": [(0.0, (255, 252, 214)), (0.2, (255, 240, 120)), (0.6, YELLOW), (1.0, HOT)],
    "pressed": [(0.0, BURNT), (0.25, DEEP_ORANGE), (1.0, (245, 146, 36))],
}

GLOW = 3.0     # room left around every shape for the hover halo
OUTLINE = 2.0
TIP = 0.32      # depth of the point of the Prev. and Next arrows, per body height


def _shape(kind, w, h, sink):
    """(mask kind, geometry, radius) of the button body inside a w x h bitmap."""
    m = GLOW
    x0, y0, x1, y1 = m, m + sink, w - m, h - m + sink
    if kind == "pill":
        return "rrect", (x0, y0, x1, y1), (y1 - y0) / 2
    if kind == "blob":
        return "ellipse", (x0, y0, x1, y1), 0
    tip = (y1 - y0) * TIP
    cy = (y0 + y1) / 2
    r = 7
    if kind == "arrow_left":
        pts = [(x0, cy), (x0 + tip, y0), (x1 - r, y0), (x1, y0 + r), (x1, y1 - r),
               (x1 - r, y1), (x0 + tip, y1)]
    else:
        pts = [(x1, cy), (x1 - tip, y0), (x0 + r, y0), (x0, y0 + r), (x0, y1 - r),
               (x0 + r, y1), (x1 - tip, y1)]
    return "polygon", pts, 0


def _fit_text(sk, text, size, room):
    while size > 8 and sk.text_width(text, size) > room:
        size -= 0.5
    return size


def plain_button(size, caption, kind, state):
    w, h = size
    sk = Sketch(w, h)
    sink = 1 if state == "pressed" else 0
    mkind, geo, radius = _shape(kind, w, h, sink)
    body = sk.shape_mask(mkind, geo, radius)
    if state == "hover":
        sk.glow(body, HOT, GLOW)
    outer, inner = sk.outlined(mkind, geo, FILLS[state], INK, OUTLINE, radius)
    top, bottom = sk.extent_y(geo, mkind)
    if state != "pressed":
        left = min(p[0] for p in geo) if mkind == "polygon" else geo[0]
        right = max(p[0] for p in geo) if mkind == "polygon" else geo[2]
        sk.glint((left + (right - left) * 0.18, top + 2.5, right - (right - left) * 0.18,
                  top + (bottom - top) * 0.42), 120 if state == "normal" else 150, clip=inner)
    # text area: the straight part of the body
    cx = w / 2
    room = w - 2 * GLOW - 10
    tip = (h - 2 * GLOW) * TIP
    if kind == "arrow_left":
        cx += tip / 2 - 1
        room = w - 2 * GLOW - tip - 6
    elif kind == "arrow_right":
        cx -= tip / 2 - 1
        room = w - 2 * GLOW - tip - 6
    elif kind == "blob":
        room = (w - 2 * GLOW) * 0.82
    elif kind == "pill":
        room = w - 2 * GLOW - (h - 2 * GLOW) * 0.3
    tsize = _fit_text(sk, caption, min(17.0, (h - 2 * GLOW) * 0.5), room)
    cy = (top + bottom) / 2 + 0.5
    sk.text((cx, cy), caption, tsize, fill=INK if state != "pressed" else (40, 14, 0))
    return sk.finish(keyed=True)


def camera_button(size, caption, state):
    """The Photo button: a chunky cartoon camera with its caption on the body."""
    w, h = size
    sk = Sketch(w, h)
    d = 1 if state == "pressed" else 0
    body_geo = (GLOW, 16 + d, w - GLOW, h - GLOW + d)
    bump_geo = (30, GLOW + 2 + d, 70, 24 + d)
    shutter_geo = (78, 8 + d, 97, 20 + d)
    body = sk.shape_mask("rrect", body_geo, 14)
    bump = sk.shape_mask("rrect", bump_geo, 6)
    shutter = sk.shape_mask("rrect", shutter_geo, 4)
    if state == "hover":
        sk.glow(ImageChops.lighter(ImageChops.lighter(body, bump), shutter), HOT, GLOW)
    fill = FILLS[state]
    sk.outlined("rrect", shutter_geo, [(0, (255, 120, 100)), (1, RED)] if state != "pressed"
                else [(0, (170, 30, 20)), (1, (210, 50, 30))], INK, OUTLINE, 4)
    sk.outlined("rrect", bump_geo, fill, INK, OUTLINE, 6)
    outer, inner = sk.outlined("rrect", body_geo, fill, INK, OUTLINE, 14)
    if state != "pressed":
        sk.glint((12, 19 + d, w - 12, 34 + d), 110 if state == "normal" else 140, clip=inner)
    # flash window
    flash_geo = (13, 24 + d, 29, 34 + d)
    lit = state == "hover"
    sk.outlined("rrect", flash_geo, [(0, WHITE), (1, (255, 250, 190) if lit else (200, 220, 235))],
                INK, 1.5, 3)
    # lens: dark ring, yellow rim, glass, glints
    cx, cy, r = w / 2, 44 + d, 22
    sk.outlined("ellipse", (cx - r, cy - r, cx + r, cy + r),
                [(0, (120, 110, 104)), (1, (70, 62, 58))], INK, OUTLINE)
    r2 = r - 5
    sk.outlined("ellipse", (cx - r2, cy - r2, cx + r2, cy + r2),
                [(0, (255, 245, 160)), (1, YELLOW if state != "pressed" else HOT)], INK, 1.5)
    r3 = r2 - 4
    glass = [(0, (150, 200, 250)), (1, (40, 70, 140))] if state != "pressed" else \
        [(0, (70, 100, 160)), (1, (24, 40, 90))]
    _, glass_in = sk.outlined("ellipse", (cx - r3, cy - r3, cx + r3, cy + r3), glass, INK, 1.0)
    if state != "pressed":
        sk.glint((cx - r3 + 2, cy - r3 + 2, cx - 1, cy - 1), 220, clip=glass_in)
        sk.glint((cx + 3, cy + 4, cx + 8, cy + 9), 160, clip=glass_in)
    else:
        sk.glint((cx - 4, cy - 4, cx + 4, cy + 4), 110, clip=glass_in)
    sk.text((cx, h - GLOW - 11 + d), caption, 15, fill=INK)
    return sk.finish(keyed=True)


def make_buttons():
    """{resource id: image} for every button bitmap."""
    out = {}
    for ids, size, caption, kind in BUTTONS:
        for rid, state in zip(ids, STATES):
            if kind == "camera":
                out[rid] = camera_button(size, caption, state)
            else:
                out[rid] = plain_button(size, caption, kind, state)
    return out

