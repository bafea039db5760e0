"""One overview picture of all the artwork, to judge the style as a whole."""
from PIL import Image, ImageChops, ImageDraw

from effects import catalogue

from . import buttons, chrome, font, labels, mascot
from .style import BOLD, ORANGE, WHITE, YELLOW, font as load_font

GREY = (48, 48, 48)


def _keyed(dst, src, xy):
    """Pastes a skinned-button bitmap the way the button draws it: a pixel is
    left out only when all three channels are 0."""
    r, g, b = src.convert("RGB").split()
    any_channel = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v else 0)
    dst.paste(src, xy, any_channel)


def _bar(form, bmp, x, y, width, thumb_at, colour):
    form.paste(bmp[201], (x, y))
    form.paste(bmp[202], (x + width - 14, y))
    for i in range(x + 14, x + width - 14):
        form.paste(bmp[203], (i, y))
    t = bmp[204].copy()
    px = t.load()
    for yy in range(12):
        for xx in range(25):
            c = px[xx, yy]
            if c == chrome.MARK_BODY:
                px[xx, yy] = colour
            elif c in (chrome.MARK_LEFT, chrome.MARK_RIGHT):
                px[xx, yy] = bmp[203].getpixel((0, yy))
    form.paste(t, (x + 14 + thumb_at, y))


def _label_ids():
    return [e.label_id for e in catalogue.load()]


def _form(bmp, jpg):
    form = chrome.form_preview(bmp)
    if jpg:
        form.paste(jpg[348], (160, 10))
    _keyed(form, bmp[133], (26, 520))
    _bar(form, bmp, 165, 608, 646, 60, ORANGE)
    _bar(form, bmp, 2, 502, 146, 20, YELLOW)
    for i, label_id in enumerate(_label_ids()[:7]):
        form.paste(bmp[label_id], (193 + 8 + 88 * i, 505 + 1 + 60))
        form.paste((30 + 20 * i, 30, 60), (193 + 8 + 88 * i, 505 + 1, 193 + 88 + 88 * i, 566))
    return form


def overview(made):
    bmp = made.get("bitmaps", {})
    jpg = made.get("jpeg", {})
    sheet = Image.new("RGB", (1700, 1500), GREY)
    d = ImageDraw.Draw(sheet)
    caption = load_font(16, BOLD)
    if bmp:
        d.text((10, 5), "main form (frame pieces, Photo button, scroll bars, labels)",
               fill=WHITE, font=caption)
        sheet.paste(_form(bmp, jpg), (10, 28))
        x, y = 840, 28
        d.text((x, 5), "buttons: normal / hover / pressed", fill=WHITE, font=caption)
        for ids, size, _, _ in buttons.BUTTONS:
            for col, rid in enumerate(ids):
                box = Image.new("RGB", (size[0] + 8, size[1] + 8), (0, 0, 0))
                _keyed(box, bmp[rid], (4, 4))
                sheet.paste(box, (x + col * 125, y))
            y += size[1] + 12
            if y > 560:
                x, y = x + 400, 28
        y = 680
        ids = _label_ids()
        d.text((10, y), "effect labels %d-%d and banner %d" % (ids[0], ids[-1], labels.BANNER_ID),
               fill=WHITE, font=caption)
        for i, label_id in enumerate(ids):
            sheet.paste(bmp[label_id], (10 + (i % 8) * 86, y + 25 + (i // 8) * 40))
        sheet.paste(bmp[labels.BANNER_ID], (10, y + 110))
        sheet.paste(bmp[257], (300, y + 105))
        d.text((420, y + 140), "About logo 257", fill=WHITE, font=caption)
    if jpg:
        y = 900
        d.text((10, y), "logo animation 301-345 (frame 44 is the rest pose)", fill=WHITE,
               font=caption)
        for k in range(mascot.FRAME_COUNT):
            sheet.paste(jpg[301 + k], (10 + (k % 15) * 118, y + 25 + (k // 15) * 104))
        sheet.paste(jpg[346], (1370, 680))
    if "icons" in made:
        x = 720
        for size, img in made["icons"].items():
            sheet.paste(img, (x, 1240 if size < 256 else 1225), img)
            x += size + 10
    if "font" in made:
        orange = ORANGE
        texts = [(30, 20, "Press 'Esc' to exit", 1, 0.028, orange, 0.8),
                 (30, 60, "Use the arrow keys to change effects", 1, 0.028, orange, 0.8),
                 (10, 100, "3", 3, 0.048, orange, 0.4), (120, 100, "clic!", 3, 0.048, orange, 0.4)]
        sim = font.simulate((640, 200), texts, made["font"].getchannel("A"))
        sheet.paste(sim, (10, 1240))
    return sheet
