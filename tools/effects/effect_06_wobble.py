"""Wobble: columns of the picture pushed from side to side."""
import math

from .mesh_kit import Expect, grid_mesh

NAME = 'Wobble'
HELP = 'Bends the picture in waves from side to side.'
MESH_NAME = 'wobble'
MESH_NOTE = ('vertical bands of horizontal stretching and compression, strong in the upper '
             'middle, weaker and mostly reversed in the lower third.')
# Half-height just above what the eye sees (mesh_kit.SEEN_HALF_HEIGHT, 0.37394):
# at 0.3734 views taller than about 690 pixels showed a black top and bottom row.
EXPECT = Expect(triangles=210, positions=128, normals=1, texcoords=128, half_height=0.3740)


def build():
    """An 8x16 grid whose inner columns are pushed sideways, neighbours in
    opposite directions; strongly in the upper middle rows, weakly and mostly the
    other way in the lower third."""
    Y = 0.3740
    cols, rows = 8, 16
    upper = [0.0, -0.065, 0.050, -0.040, 0.035, -0.050, 0.090, 0.0]
    lower = [0.0, 0.025, -0.030, 0.020, 0.015, 0.030, -0.040, 0.0]
    xs, ys = [], []
    for r in range(rows):
        t = 1.0 - r / (rows - 1)
        # Share of the upper and lower pattern in this row.
        if t >= 0.999 or t <= 0.001:
            wu, wl = 0.0, 0.0
        elif t > 0.8:
            wu, wl = (1.0 - t) / 0.2 * 0.9, 0.0
        elif t >= 0.4:
            wu, wl = 0.9 + 0.1 * math.cos(12.0 * (t - 0.6)), 0.0
        elif t > 1.0 / 3.0:
            wu, wl = 0.35, 0.2
        else:
            wu, wl = 0.0, min(1.0, t / 0.12)
        row_x, row_y = [], []
        for c in range(cols):
            x = -0.5 + c / (cols - 1)
            y = -Y + t * 2.0 * Y
            if 0 < c < cols - 1 and 0 < r < rows - 1:
                x += wu * upper[c] + wl * lower[c]
                y += 0.012 * math.sin(2.1 * c + 1.3 * r) * math.sin(math.pi * t)
            row_x.append(x)
            row_y.append(y)
        xs.append(row_x)
        ys.append(row_y)
    return grid_mesh(Y, xs, ys)
