#!/usr/bin/python3
"""Writes Morfello's built-in artwork into resources/.

    tools/gen_artwork.py [--sheet overview.png] [--only bitmaps,jpeg,icons,font]

Bitmaps come in two sizes: <id>.png at the layout's size, and <id>@2x.png at
twice that for displays scaled by 2 or more (the program picks by the
window's scale factor). The effect labels and the no-camera banner go into the
OpenGL view's own fixed-size pictures and have no double-size copy.

The files it writes are committed; the build only embeds them and never runs
this script. Needs Python 3, Pillow (python3-pil) and the DejaVu fonts
(fonts-dejavu-core). --sheet also composes an overview of everything on one
picture (for looking at the style as a whole; not committed).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from artwork import buttons, chrome, font, labels, mascot, startup, style  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ABOUT_LOGO_ID = 257
FIRST_LOGO_FRAME_ID = 301
STARTUP_PICTURES = {346: (320, 240), 348: (640, 480)}
ICON_SIZES = (16, 32, 48, 128, 256)
JPEG_QUALITY = 92


def bitmaps():
    out = {}
    out.update(buttons.make_buttons())
    out.update(chrome.make_chrome())
    out.update(labels.make_labels())
    out[ABOUT_LOGO_ID] = mascot.logo_frame(44)
    return out


def double_bitmaps():
    """The window artwork again at twice the size."""
    style.set_output_scale(2)
    try:
        out = {}
        out.update(buttons.make_buttons())
        out.update(chrome.make_chrome())
        w, h = mascot.LOGO_SIZE
        out[ABOUT_LOGO_ID] = mascot.logo_frame(44, size=(2 * w, 2 * h))
        return out
    finally:
        style.set_output_scale(1)


def jpegs():
    out = {FIRST_LOGO_FRAME_ID + k: mascot.logo_frame(k) for k in range(mascot.FRAME_COUNT)}
    picture = startup.startup_picture((640, 480))
    for rid, size in STARTUP_PICTURES.items():
        out[rid] = picture if size == picture.size else picture.resize(size, Image.LANCZOS)
    return out


def icons():
    return {size: mascot.icon(size) for size in ICON_SIZES}


def write(path, image=None, data=None, **options):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if data is not None:
        with open(path, "wb") as f:
            f.write(data)
    else:
        image.save(path, **options)
    print("wrote", os.path.relpath(path, os.path.join(ROOT, "..")))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sheet", help="also write an overview picture of everything here")
    ap.add_argument("--only", default="bitmaps,jpeg,icons,font",
                    help="comma-separated subset of bitmaps, jpeg, icons, font")
    args = ap.parse_args()
    parts = set(args.only.split(","))
    made = {}
    if "bitmaps" in parts:
        made["bitmaps"] = bitmaps()
        for rid, img in sorted(made["bitmaps"].items()):
            write(os.path.join(ROOT, "bitmaps", "%d.png" % rid), img.convert("RGB"),
                  optimize=True)
        for rid, img in sorted(double_bitmaps().items()):
            write(os.path.join(ROOT, "bitmaps", "%d@2x.png" % rid), img.convert("RGB"),
                  optimize=True)
    if "jpeg" in parts:
        made["jpeg"] = jpegs()
        for rid, img in sorted(made["jpeg"].items()):
            write(os.path.join(ROOT, "jpeg", "%d.jpg" % rid), img, quality=JPEG_QUALITY,
                  subsampling=0, optimize=True)
    if "icons" in parts:
        made["icons"] = icons()
        for size, img in made["icons"].items():
            write(os.path.join(ROOT, "icons", "morfello-%d.png" % size), img, optimize=True)
        write(os.path.join(ROOT, "icons", "morfello.svg"),
              data=mascot.icon_svg().encode("utf-8"))
    if "font" in parts:
        made["font"] = font.font_image()
        write(os.path.join(ROOT, "512.fnt"), data=font.tga_bytes(made["font"]))
    if args.sheet:
        from artwork import sheet
        sheet.overview(made).save(args.sheet)
        print("wrote", args.sheet)


if __name__ == "__main__":
    main()
