"""The overlay font "512.fnt": a 512 x 512 32-bit TGA of 16 x 16 cells of
32 x 32 pixels, glyph shapes in the alpha channel, white everywhere.

Where the glyphs sit in their cells follows from how the view draws text
(quads centred on the pen, the pen starting half a glyph right of x and two
thirds of a glyph below y): a quad of scale s covers x - 8s .. x + 24s and
y - 5.33s .. y + 26.67s. Putting the ink from column 8 and the capital tops
at row 5 makes the first character's ink start at (x, y) at every scale.

Quads keep their pixel size (32 s) while the character advance is given in
view units and so grows with the view: the countdown (scale 3, 640 wide)
steps 46 pixels per 96-pixel quad, the full-screen help (scale 1) steps
0.014 x the screen width (18 pixels at 1280, 27 at 1920) per 32-pixel quad.
The glyphs are sized for those: about 11 pixels of ink per character.
"""
import struct

from PIL import Image, ImageDraw

from .style import MONO_BOLD, font

SIDE = 512
CELL = 32
FIRST_CHAR = 32
GLYPH_SIZE = 21          # pixel size of the monospaced bold face
INK_LEFT = 8             # first ink column of a glyph box in its cell
CAP_TOP = 5              # row of the capitals' tops


def glyph_cells():
    """An L image of the 16 x 16 glyph cells (set 0 and set 1 alike)."""
    f = font(GLYPH_SIZE, MONO_BOLD)
    ascent_cap = -f.getbbox("H", anchor="ls")[1]     # capital height above the baseline
    baseline = CAP_TOP + ascent_cap
    advance = f.getlength("M")
    sheet = Image.new("L", (SIDE, SIDE), 0)
    d = ImageDraw.Draw(sheet)
    for i in range(256):
        code = FIRST_CHAR + (i % 128)
        if code > 126:
            continue        # DEL and the C1 range have no picture
        ch = chr(code)
        cx, cy = (i % 16) * CELL, (i // 16) * CELL
        # centre each glyph's ink in its monospaced box starting at INK_LEFT
        box = f.getbbox(ch, anchor="ls")
        ink_w = box[2] - box[0]
        x = cx + INK_LEFT + (advance - ink_w) / 2 - box[0] - 0.5
        cell = Image.new("L", (CELL, CELL), 0)
        ImageDraw.Draw(cell).text((x - cx, baseline), ch, font=f, fill=255, anchor="ls")
        sheet.paste(cell, (cx, cy))
    del d
    return sheet


def font_image():
    alpha = glyph_cells()
    white = Image.new("L", alpha.size, 255)
    return Image.merge("RGBA", (white, white, white, alpha))


def tga_bytes(image):
    """Uncompressed 32-bit TGA, rows bottom-up as stored (descriptor: 8 alpha bits)."""
    w, h = image.size
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, w, h, 32, 8)
    rows = image.transpose(Image.FLIP_TOP_BOTTOM).tobytes("raw", "BGRA")
    return header + rows


# Preview of how the view draws text with this font, for the overview sheet.
def simulate(view, texts, cells=None):
    """texts: [(x, y, string, scale, advance, colour, alpha)] drawn like the view
    draws them (quads, pen, drop shadow) into a black picture of size view."""
    w, h = view
    cells = cells or glyph_cells()
    out = Image.new("RGB", view, (24, 40, 56))
    for x, y, text, scale, advance, colour, alpha in texts:
        q = round(CELL * scale)
        step = advance * scale * w / 2
        shadow = 0.008 * scale
        pen_x = x + 8 * scale
        pen_top = y - 5.333 * scale
        for n, ch in enumerate(text):
            i = ord(ch) - FIRST_CHAR + 128
            cell = cells.crop(((i % 16) * CELL, (i // 16) * CELL,
                               (i % 16 + 1) * CELL, (i // 16 + 1) * CELL))
            glyph = cell.resize((q, q), Image.BILINEAR).point(lambda v: round(v * alpha))
            left = round(pen_x + n * step - q / 2)
            for dx, dy, col in ((shadow * w / 2, shadow * h / 2, (0, 0, 0)), (0, 0, colour)):
                out.paste(col, (round(left + dx), round(pen_top + dy)), glyph)
    return out
