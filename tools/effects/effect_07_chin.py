"""Chin: the lower middle of the picture drawn down into a point."""
import math

from .mesh_kit import Expect, grid_mesh

NAME = 'Chin'
HELP = 'Pulls the lower part of your face down into a chin to remember.'
MESH_NAME = 'pointed chin'
MESH_NOTE = 'the lower middle of the picture drawn down into a point, a heart-shaped face.'
EXPECT = Expect(triangles=288, positions=169, normals=1, texcoords=169, half_height=0.3816)


def build():
    """A 13x13 grid whose centre column is pulled down around a quarter to a
    third of the height, so the lower middle comes to a point."""
    Y = 0.3816
    n = 13
    dx, dy = 1.0 / (n - 1), 2.0 * Y / (n - 1)
    # Downward pull of the centre column by row counted from the bottom (t = row/12),
    # fading over the neighbouring columns.
    pull = {1: 0.012, 2: 0.028, 3: 0.041, 4: 0.041, 5: 0.026, 6: 0.010}
    spread = {0: 1.0, 1: 0.55, 2: 0.2}
    xs, ys = [], []
    for r in range(n):
        up = n - 1 - r  # row index from the bottom
        row_x, row_y = [], []
        for c in range(n):
            x = -0.5 + c * dx
            y = -Y + up * dy
            inner = 0 < c < n - 1 and 0 < r < n - 1
            off = abs(c - 6)
            if inner and off == 0 and up in (3, 4):
                y -= pull[up]  # the tip of the chin: straight down
            elif inner:
                # Irregular smooth wander, plus the pull fading over the flanks,
                # which are also drawn in towards the point; at most 0.04 in all.
                mx = 0.016 * math.sin(1.7 * c + 2.3 * up + 0.5) + 0.008 * math.sin(3.1 * c - 1.9 * up)
                my = 0.012 * math.sin(2.2 * c - 1.4 * up + 1.0) + 0.006 * math.sin(0.9 * c + 3.3 * up)
                if off in spread:
                    share = spread[off] * pull.get(up, 0.0)
                    my -= share
                    if off:
                        mx -= math.copysign(0.3 * share, c - 6)
                length = math.hypot(mx, my)
                if length > 0.04:
                    mx, my = mx * 0.04 / length, my * 0.04 / length
                x += mx
                y += my
            elif r == n - 1 and c == 7:
                x -= 0.014  # the one bottom-edge vertex that moves (sideways only)
            row_x.append(x)
            row_y.append(y)
        xs.append(row_x)
        ys.append(row_y)
    return grid_mesh(Y, xs, ys)
