"""A software rendering of every effect's mesh over a picture, in one contact
sheet (needs Pillow): for looking at a mesh while working on it, before any
table is written."""

import math
import sys


def render_preview(meshes, out_path, source, crop, wireframe, cell_size):
    try:
        from PIL import Image, ImageDraw
    except ImportError:
        sys.exit('gen_meshes.py: the preview needs Pillow (Debian package python3-pil)')
    try:
        picture = Image.open(source).convert('RGB')
    except OSError as error:
        sys.exit('gen_meshes.py: cannot read %s: %s' % (source, error))
    if crop:
        picture = picture.crop(crop)
    sw, sh = picture.size
    cw, ch = cell_size
    label_height = 18
    columns = 4
    rows = (len(meshes) + columns - 1) // columns
    sheet = Image.new('RGB', (columns * (cw + 8) + 8, rows * (ch + label_height + 8) + 8),
                      (40, 40, 40))
    draw_sheet = ImageDraw.Draw(sheet)
    for m in meshes:
        cell = Image.new('RGB', (cw, ch), (0, 0, 0))

        def to_cell(p):
            return ((p[0] + 0.5) * cw, (m.Y - p[1]) / (2.0 * m.Y) * ch)

        for face in m.faces:
            dest = [to_cell(m.positions[i]) for i in face[0]]
            src = [(m.texcoords[i][0] * sw, (1.0 - m.texcoords[i][1]) * sh) for i in face[2]]
            paste_triangle(Image, ImageDraw, cell, picture, dest, src)
        if wireframe:
            overlay = ImageDraw.Draw(cell)
            for face in m.faces[2 if m.background else 0:]:
                dest = [to_cell(m.positions[i]) for i in face[0]]
                overlay.line(dest + [dest[0]], fill=(0, 255, 0), width=1)
        column, row = m.effect % columns, m.effect // columns
        x0 = 8 + column * (cw + 8)
        y0 = 8 + row * (ch + label_height + 8)
        sheet.paste(cell, (x0, y0))
        draw_sheet.text((x0 + 2, y0 + ch + 3), '%d %s' % (m.effect, m.name), fill=(230, 230, 230))
    sheet.save(out_path)


def paste_triangle(Image, ImageDraw, cell, picture, dest, src):
    """Affine texture mapping of one triangle: solve the map from cell pixels to
    picture pixels and paste the transformed picture through a triangle mask."""
    (x0, y0), (x1, y1), (x2, y2) = dest
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(det) < 1e-9:
        return
    coefficients = []
    for k in range(2):
        u0, u1, u2 = src[0][k], src[1][k], src[2][k]
        a = ((u1 - u0) * (y2 - y0) - (u2 - u0) * (y1 - y0)) / det
        b = ((u2 - u0) * (x1 - x0) - (u1 - u0) * (x2 - x0)) / det
        c = u0 - a * x0 - b * y0
        coefficients.append((a, b, c))
    left = max(0, int(math.floor(min(x0, x1, x2))))
    top = max(0, int(math.floor(min(y0, y1, y2))))
    right = min(cell.size[0], int(math.ceil(max(x0, x1, x2))) + 1)
    bottom = min(cell.size[1], int(math.ceil(max(y0, y1, y2))) + 1)
    if right <= left or bottom <= top:
        return
    (a, b, c), (d, e, f) = coefficients
    # The map works on continuous coordinates; shift it to the bounding box.
    c += a * left + b * top
    f += d * left + e * top
    size = (right - left, bottom - top)
    patch = picture.transform(size, Image.AFFINE, (a, b, c, d, e, f), resample=Image.BILINEAR)
    mask = Image.new('L', size, 0)
    ImageDraw.Draw(mask).polygon([(x - left, y - top) for x, y in dest], fill=255)
    cell.paste(patch, (left, top), mask)
