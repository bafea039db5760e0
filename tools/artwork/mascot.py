"""The mascot: a little fun-house mirror standing on two feet, with a smiling
face in its glass. The face stretches, wobbles and winks in the About box's
logo animation; the same mirror is the program's icon and the start-up logo.

The mirror is described in "mirror units" (the rest pose is about 100 units
tall, centred on the glass) and drawn at any scale onto RGBA layers.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .style import (CREAM, DEEP_ORANGE, GLASS_BOTTOM, GLASS_TOP, HOT, INK, LIGHT_ORANGE,
                    ORANGE, SS, WHITE, YELLOW, mix, star_points, vertical_gradient)

# Geometry of the rest pose, in mirror units (x right, y down, origin at the glass centre).
FRAME_R = (38.0, 44.0)      # outer half-axes of the frame
GLASS_R = (30.5, 36.5)      # half-axes of the glass
OUTLINE = 2.2
FEET = [(-22.0, 39.0, -9.0, 50.0), (9.0, 39.0, 22.0, 50.0)]
CREST = (0.0, -46.5, 8.5)   # star on top: centre x, y, radius
FACE_C = (0.0, 3.0)
FACE_R = 21.0
EYE_DX, EYE_Y, EYE_R = 8.0, -3.5, (3.3, 4.6)
CHEEK_DX, CHEEK_Y, CHEEK_R = 13.5, 6.5, (4.2, 2.6)
CHEEK = (255, 128, 72)
MOUTH_RED = (150, 30, 22)
TONGUE = (255, 110, 120)
SKIN = [(0.0, (255, 246, 160)), (0.45, YELLOW), (1.0, HOT)]


class Pose:
    """Everything that moves: face stretch, wobble, eyes, mouth, frame squash, sparkle."""

    def __init__(self, sx=1.0, sy=1.0, wobble=0.0, phase=0.0, wink=0.0, mouth="smile",
                 open_amount=0.0, fx=1.0, fy=1.0, sparkle=None):
        self.sx, self.sy = sx, sy
        self.wobble, self.phase = wobble, phase
        self.wink = wink                  # 0 open .. 1 right eye shut
        self.mouth = mouth                # smile, grin, oh, tongue
        self.open_amount = open_amount    # how far the mouth is open
        self.fx, self.fy = fx, fy         # frame squash
        self.sparkle = sparkle            # 0..1 position of a glint sweeping the glass


REST = Pose()
BADGE_POSE = Pose(1.3, 1.3)   # the icon shows the face a little closer


class _Pen:
    """Maps mirror units to layer pixels (supersampled)."""

    def __init__(self, layer_size, centre, scale):
        self.size = layer_size
        self.cx, self.cy = centre
        self.k = scale

    def p(self, x, y):
        return (self.cx + x * self.k, self.cy + y * self.k)

    def box(self, x0, y0, x1, y1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return [a[0], a[1], b[0], b[1]]

    def ellipse_box(self, cx, cy, rx, ry):
        return self.box(cx - rx, cy - ry, cx + rx, cy + ry)

    def w(self, units):
        return max(1, round(units * self.k))

    def mask(self):
        return Image.new("L", self.size, 0)


def _paint(layer, mask, fill):
    if isinstance(fill, tuple):
        fill = Image.new("RGBA", layer.size, fill + (255,))
    layer.paste(fill, (0, 0), mask)


def _gradient(size, stops, top, bottom):
    w, h = size
    top, bottom = int(top), int(bottom)
    g = Image.new("RGB", size, stops[-1][1])
    g.paste(stops[0][1], (0, 0, w, max(0, top)))
    if bottom > top:
        g.paste(vertical_gradient((w, bottom - top), stops), (0, top))
    return g.convert("RGBA")


def _outlined_ellipse(layer, pen, cx, cy, rx, ry, stops, outline=INK, width=OUTLINE):
    m = pen.mask()
    ImageDraw.Draw(m).ellipse(pen.ellipse_box(cx, cy, rx, ry), fill=255)
    _paint(layer, m, outline)
    inner = pen.mask()
    ImageDraw.Draw(inner).ellipse(pen.ellipse_box(cx, cy, rx - width, ry - width), fill=255)
    y0, y1 = pen.p(0, cy - ry)[1], pen.p(0, cy + ry)[1]
    _paint(layer, inner, _gradient(layer.size, stops, y0, y1))
    return m, inner


def _face_layer(size, pen, pose, simple):
    """The face at rest size; the warp stretches it afterwards."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    fx, fy = FACE_C
    _outlined_ellipse(layer, pen, fx, fy, FACE_R, FACE_R, SKIN,
                      width=OUTLINE * (1.4 if simple else 1.0))
    d = ImageDraw.Draw(layer)
    if not simple:
        for s in (-1, 1):
            cheek = pen.mask()
            ImageDraw.Draw(cheek).ellipse(pen.ellipse_box(fx + s * CHEEK_DX, fy + CHEEK_Y,
                                                          *CHEEK_R), fill=150)
            cheek = cheek.filter(ImageFilter.GaussianBlur(pen.k * 0.8))
            _paint(layer, cheek, CHEEK)
    # eyes: the right one (viewer's right) winks
    for s in (-1, 1):
        ex, ey = fx + s * EYE_DX, fy + EYE_Y
        shut = pose.wink if s == 1 else 0.0
        ry = EYE_R[1] * (1 - shut)
        if ry > 1.0:
            d.ellipse(pen.ellipse_box(ex, ey, EYE_R[0], ry), fill=INK + (255,))
            if not simple:
                d.ellipse(pen.ellipse_box(ex - 0.9, ey - ry * 0.45, 1.2, min(1.4, ry * 0.4)),
                          fill=WHITE + (255,))
        else:  # a happy closed eye: an arch
            d.arc(pen.ellipse_box(ex, ey + 1.5, EYE_R[0] + 0.8, 3.0), 200, 340,
                  fill=INK + (255,), width=pen.w(1.7))
    _mouth(layer, d, pen, pose, simple)
    return layer


def _mouth(layer, d, pen, pose, simple):
    fx, fy = FACE_C
    mx, my = fx, fy + 5.0
    width = pen.w(2.0 if not simple else 2.8)
    if pose.mouth == "smile" or simple:
        d.arc(pen.ellipse_box(mx, my - 2.0, 10.5, 8.5), 25, 155, fill=INK + (255,), width=width)
        return
    if pose.mouth in ("grin", "tongue"):
        h = 3.0 + 6.0 * pose.open_amount
        m = pen.mask()
        md = ImageDraw.Draw(m)
        md.chord(pen.ellipse_box(mx, my + 1.0, 11.0, h), 0, 180, fill=255)
        _paint(layer, m, MOUTH_RED)
        if pose.mouth == "tongue":
            t = pen.mask()
            ImageDraw.Draw(t).ellipse(pen.ellipse_box(mx + 2.5, my + 1.5 + h * 0.8, 4.6, 4.2),
                                      fill=255)
            _paint(layer, t, TONGUE)
            d.line([pen.p(mx + 2.5, my + 1.5 + h * 0.45), pen.p(mx + 2.5, my + 3.5 + h * 0.8)],
                   fill=(200, 60, 70, 255), width=pen.w(0.8))
        else:
            teeth = pen.mask()
            ImageDraw.Draw(teeth).rectangle(pen.box(mx - 8.5, my + 1.0, mx + 8.5,
                                                    my + 1.0 + min(2.2, h * 0.35)), fill=255)
            teeth = ImageChops.multiply(teeth, m)
            _paint(layer, teeth, WHITE)
        d.chord(pen.ellipse_box(mx, my + 1.0, 11.0, h), 0, 180, outline=INK + (255,),
                width=pen.w(1.6))
        d.line([pen.p(mx - 11.0, my + 1.0), pen.p(mx + 11.0, my + 1.0)], fill=INK + (255,),
               width=pen.w(1.6))
    elif pose.mouth == "oh":
        r = 2.5 + 3.0 * pose.open_amount
        d.ellipse(pen.ellipse_box(mx, my + 3.0, r * 0.8, r), fill=MOUTH_RED + (255,),
                  outline=INK + (255,), width=pen.w(1.6))


def _warp(layer, pen, pose):
    """Stretches the face about its centre and wobbles its rows sideways."""
    if (pose.sx, pose.sy, pose.wobble) == (1.0, 1.0, 0.0):
        return layer
    cx, cy = pen.p(*FACE_C)
    k = pen.k

    def source(x, y):
        u, v = (x - cx) / k, (y - cy) / k
        u -= pose.wobble * FACE_R * math.sin(v / FACE_R * 2.6 + pose.phase)
        return cx + u / pose.sx * k, cy + v / pose.sy * k

    n = 24
    x0, y0 = pen.p(-GLASS_R[0] * 1.7, -GLASS_R[1] * 1.7)
    x1, y1 = pen.p(GLASS_R[0] * 1.7, GLASS_R[1] * 1.7)
    mesh = []
    for j in range(n):
        for i in range(n):
            ax = x0 + (x1 - x0) * i / n
            bx = x0 + (x1 - x0) * (i + 1) / n
            ay = y0 + (y1 - y0) * j / n
            by = y0 + (y1 - y0) * (j + 1) / n
            box = (round(ax), round(ay), round(bx), round(by))
            quad = (*source(box[0], box[1]), *source(box[0], box[3]),
                    *source(box[2], box[3]), *source(box[2], box[1]))
            mesh.append((box, quad))
    return layer.transform(layer.size, Image.MESH, mesh, Image.BICUBIC)


def _feet_and_crest(layer, pen, pose):
    """The feet and the star on top; they sit behind the frame."""
    size = layer.size
    feet_dy = (pose.fy - 1.0) * FRAME_R[1]
    for x0, y0, x1, y1 in FEET:
        m = pen.mask()
        ImageDraw.Draw(m).rounded_rectangle(pen.box(x0 * pose.fx, y0 + feet_dy,
                                                    x1 * pose.fx, y1 + feet_dy),
                                            radius=pen.w(4), fill=255)
        _paint(layer, m, INK)
        inner = m.filter(ImageFilter.MinFilter(2 * pen.w(OUTLINE) + 1))
        _paint(layer, inner, _gradient(size, [(0, LIGHT_ORANGE), (1, DEEP_ORANGE)],
                                       pen.p(0, y0 + feet_dy)[1], pen.p(0, y1 + feet_dy)[1]))
    sx, sy, sr = CREST
    sy = sy * pose.fy
    m = pen.mask()
    ImageDraw.Draw(m).polygon([pen.p(x, y) for x, y in star_points(sx, sy, sr, sr * 0.48)],
                              fill=255)
    _paint(layer, m, INK)
    inner = m.filter(ImageFilter.MinFilter(2 * pen.w(OUTLINE * 0.8) + 1))
    _paint(layer, inner, _gradient(size, [(0, CREAM), (0.5, YELLOW), (1, HOT)],
                                   pen.p(0, sy - sr)[1], pen.p(0, sy + sr)[1]))


def draw_mirror(canvas, centre, scale, pose=REST, simple=False, badge=False):
    """Draws the mascot onto an RGBA canvas (supersampled pixels).

    badge: the icon's form, a round mirror without feet and crest that fills a square.
    """
    size = canvas.size
    pen = _Pen(size, centre, scale)
    frx, fry = FRAME_R[0] * pose.fx, FRAME_R[1] * pose.fy
    grx, gry = GLASS_R[0] * pose.fx, GLASS_R[1] * pose.fy
    if badge:
        frx = fry = FRAME_R[1]
        grx = gry = GLASS_R[1]
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    if not badge:
        _feet_and_crest(layer, pen, pose)
    # frame: an orange ring with a light band
    _outlined_ellipse(layer, pen, 0, 0, frx, fry,
                      [(0, CREAM), (0.2, LIGHT_ORANGE), (0.55, ORANGE), (1, DEEP_ORANGE)])
    if not simple:
        band = pen.mask()
        ImageDraw.Draw(band).ellipse(pen.ellipse_box(0, 0, frx - 3.6, fry - 3.6),
                                     outline=255, width=pen.w(1.3))
        band = band.filter(ImageFilter.GaussianBlur(pen.k * 0.3))
        _paint(layer, band, mix(YELLOW, CREAM, 0.4))
        # little bulbs round the frame, like a fair-ground mirror
        for i in range(12):
            a = i * math.pi / 6 + math.pi / 12
            bx, by = (frx - 3.6) * math.cos(a), (fry - 3.6) * math.sin(a)
            m = pen.mask()
            ImageDraw.Draw(m).ellipse(pen.ellipse_box(bx, by, 1.5, 1.5), fill=255)
            _paint(layer, m, WHITE if i % 2 else YELLOW)
    # glass
    glass = pen.mask()
    ImageDraw.Draw(glass).ellipse(pen.ellipse_box(0, 0, grx, gry), fill=255)
    rim = pen.mask()
    ImageDraw.Draw(rim).ellipse(pen.ellipse_box(0, 0, grx + OUTLINE * 0.8, gry + OUTLINE * 0.8),
                                fill=255)
    _paint(layer, rim, INK)
    _paint(layer, glass, _gradient(size, [(0, GLASS_TOP), (1, GLASS_BOTTOM)],
                                   pen.p(0, -gry)[1], pen.p(0, gry)[1]))
    face = _warp(_face_layer(size, pen, pose, simple), pen, pose)
    face_mask = ImageChops.multiply(face.getchannel("A"), glass)
    layer.paste(face, (0, 0), face_mask)
    # glare on the glass
    if not simple:
        glare = pen.mask()
        gd = ImageDraw.Draw(glare)
        gd.polygon([pen.p(-grx * 0.75, -gry * 0.25), pen.p(-grx * 0.3, -gry * 0.8),
                    pen.p(-grx * 0.12, -gry * 0.7), pen.p(-grx * 0.6, -gry * 0.1)], fill=120)
        gd.polygon([pen.p(-grx * 0.55, gry * 0.05), pen.p(-grx * 0.05, -gry * 0.62),
                    pen.p(0.0, -gry * 0.55), pen.p(-grx * 0.5, gry * 0.12)], fill=80)
        if pose.sparkle is not None:
            t = pose.sparkle
            px, py = -grx * 0.9 + 1.8 * grx * t, -gry * 0.55 + 0.5 * gry * t
            gd.polygon([pen.p(x, y) for x, y in star_points(px, py, 6.5, 1.6, 4, 0.3)],
                       fill=235)
        glare = ImageChops.multiply(glare.filter(ImageFilter.GaussianBlur(pen.k * 0.4)), glass)
        _paint(layer, glare, WHITE)
    canvas.alpha_composite(layer)


# The About box's logo animation -------------------------------------------------
LOGO_SIZE = (115, 100)
FRAME_COUNT = 45
# How long each frame stays up in the About box: frames 5 and 26 hold a pose,
# frame 44 is the rest pose shown first and at the end of every cycle.
FRAME_MS = [100 if k == 0 else 1000 if k in (5, 26) else 4000 if k == 44 else 90
            for k in range(FRAME_COUNT)]


def _ease(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def pose_for_frame(k):
    """The story: stretch wide with a grin (hold), wobble over to tall, wink with the
    tongue out (hold), bounce back to rest with a sparkle across the glass."""
    wide, tall = (1.5, 0.74), (0.72, 1.42)
    if k == 44:
        return REST
    if k <= 5:
        t = _ease((k + 1) / 6)
        sx, sy = 1 + (wide[0] - 1) * t, 1 + (wide[1] - 1) * t
        return Pose(sx, sy, mouth="grin", open_amount=t, fx=1 + (sx - 1) * 0.18,
                    fy=1 + (sy - 1) * 0.18)
    if k <= 26:
        u = (k - 5) / 21
        e = _ease(u)
        sx, sy = wide[0] + (tall[0] - wide[0]) * e, wide[1] + (tall[1] - wide[1]) * e
        wobble = 0.22 * math.sin(math.pi * min(1.0, u * 1.15))
        mouth, amount = ("oh", math.sin(math.pi * u)) if u < 0.8 else ("tongue", 1.0)
        wink = 0.0 if k < 24 else {24: 0.5, 25: 1.0, 26: 1.0}[k]
        return Pose(sx, sy, wobble=wobble, phase=k * 0.95, wink=wink, mouth=mouth,
                    open_amount=amount, fx=1 + (sx - 1) * 0.18, fy=1 + (sy - 1) * 0.18)
    v = (k - 26) / 18
    decay = math.exp(-3.2 * v) * math.cos(v * 3.0 * math.pi)
    sx, sy = 1 + (tall[0] - 1) * decay, 1 + (tall[1] - 1) * decay
    wink = {27: 0.5}.get(k, 0.0)
    sparkle = (k - 31) / 10 if 31 <= k <= 41 else None
    return Pose(sx, sy, wink=wink, mouth="grin" if k < 33 else "smile",
                open_amount=max(0.0, 1 - (k - 27) / 6), fx=1 + (sx - 1) * 0.2,
                fy=1 + (sy - 1) * 0.2, sparkle=sparkle)


def logo_frame(k, size=LOGO_SIZE, background=(0, 0, 0)):
    """One frame of the animation on the About box's black."""
    w, h = size
    canvas = Image.new("RGBA", (w * SS, h * SS), background + (255,))
    scale = h * SS / 110.0
    _sparkles(canvas, scale, k)
    draw_mirror(canvas, (w * SS / 2, h * SS * 0.53), scale, pose_for_frame(k))
    return canvas.convert("RGB").resize(size, Image.BOX)


# Twinkling stars beside the mirror: (x, y) in logo pixels, size, phase
SPARKLES = [(14, 22, 5.0, 0.0), (101, 30, 4.2, 2.1), (20, 74, 3.4, 4.0), (96, 80, 5.2, 1.0),
            (104, 55, 2.8, 3.1), (9, 48, 2.6, 5.2)]


def _sparkles(canvas, scale, k):
    d = ImageDraw.Draw(canvas)
    unit = canvas.height / 100.0
    for x, y, r, phase in SPARKLES:
        pulse = 0.55 + 0.45 * math.sin(k * 0.7 + phase) if k != 44 else 0.7
        rr = r * pulse * unit
        pts = [(x * unit + px * rr, y * unit + py * rr)
               for px, py in star_points(0, 0, 1.0, 0.3, 4)]
        d.polygon(pts, fill=mix(HOT, WHITE, pulse - 0.3) + (255,))


def icon(size):
    """The program icon: the mirror at rest on a transparent background."""
    simple = size <= 32
    canvas = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
    scale = size * SS / (2 * FRAME_R[1] + 2.0)
    draw_mirror(canvas, (size * SS / 2, size * SS / 2), scale, BADGE_POSE, simple=simple, badge=True)
    return canvas.resize((size, size), Image.BOX)


def _hex(c):
    return "#%02x%02x%02x" % c


def icon_svg():
    """The icon as scalable vector art: the same badge as icon(), from the same
    measurements (rest pose, face 1.3 times closer)."""
    half = FRAME_R[1] + 1.0
    r_frame, r_glass = FRAME_R[1], GLASS_R[1]
    k = BADGE_POSE.sx
    fx, fy = FACE_C

    def stops(pairs):
        return "".join('<stop offset="%g" stop-color="%s"/>' % (p, _hex(c)) for p, c in pairs)

    bulbs = []
    for i in range(12):
        a = i * math.pi / 6 + math.pi / 12
        r = r_frame - 3.6
        bulbs.append('<circle cx="%.2f" cy="%.2f" r="1.5" fill="%s"/>'
                     % (r * math.cos(a), r * math.sin(a), _hex(WHITE if i % 2 else YELLOW)))
    a0, a1 = math.radians(25), math.radians(155)
    mx, my = fx, fy + 5.0 - 2.0
    smile = "M %.3f %.3f A 10.5 8.5 0 0 1 %.3f %.3f" % (
        mx + 10.5 * math.cos(a0), my + 8.5 * math.sin(a0),
        mx + 10.5 * math.cos(a1), my + 8.5 * math.sin(a1))
    g = r_glass

    def pts(seq):
        return " ".join("%.2f,%.2f" % (x * g, y * g) for x, y in seq)

    glare1 = pts([(-0.75, -0.25), (-0.3, -0.8), (-0.12, -0.7), (-0.6, -0.1)])
    glare2 = pts([(-0.55, 0.05), (-0.05, -0.62), (0.0, -0.55), (-0.5, 0.12)])
    eyes = []
    for s in (-1, 1):
        ex, ey = fx + s * EYE_DX, fy + EYE_Y
        eyes.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
                    % (ex, ey, EYE_R[0], EYE_R[1], _hex(INK)))
        eyes.append('<ellipse cx="%g" cy="%g" rx="1.2" ry="1.4" fill="#ffffff"/>'
                    % (ex - 0.9, ey - EYE_R[1] * 0.45))
        eyes.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.59" '
                    'filter="url(#soft)"/>' % (fx + s * CHEEK_DX, fy + CHEEK_Y, CHEEK_R[0],
                                               CHEEK_R[1], _hex(CHEEK)))
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="{-half} {-half} {2 * half} {2 * half}">
  <title>Morfello</title>
  <defs>
    <linearGradient id="frame" x1="0" y1="0" x2="0" y2="1">{stops([(0, CREAM), (0.2, LIGHT_ORANGE), (0.55, ORANGE), (1, DEEP_ORANGE)])}</linearGradient>
    <linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">{stops([(0, GLASS_TOP), (1, GLASS_BOTTOM)])}</linearGradient>
    <linearGradient id="skin" x1="0" y1="0" x2="0" y2="1">{stops(SKIN)}</linearGradient>
    <clipPath id="glass-clip"><circle r="{r_glass}"/></clipPath>
    <filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="0.8"/></filter>
  </defs>
  <circle r="{r_frame}" fill="{_hex(INK)}"/>
  <circle r="{r_frame - OUTLINE}" fill="url(#frame)"/>
  <circle r="{r_frame - 3.6}" fill="none" stroke="{_hex(mix(YELLOW, CREAM, 0.4))}" stroke-width="1.3"/>
  {"".join(bulbs)}
  <circle r="{r_glass + OUTLINE * 0.8}" fill="{_hex(INK)}"/>
  <circle r="{r_glass}" fill="url(#glass)"/>
  <g clip-path="url(#glass-clip)">
    <g transform="translate({fx} {fy}) scale({k}) translate({-fx} {-fy})">
      <circle cx="{fx}" cy="{fy}" r="{FACE_R}" fill="{_hex(INK)}"/>
      <circle cx="{fx}" cy="{fy}" r="{FACE_R - OUTLINE}" fill="url(#skin)"/>
      {"".join(eyes)}
      <path d="{smile}" fill="none" stroke="{_hex(INK)}" stroke-width="2"/>
    </g>
    <polygon points="{glare1}" fill="#ffffff" opacity="0.47"/>
    <polygon points="{glare2}" fill="#ffffff" opacity="0.31"/>
  </g>
</svg>
'''
