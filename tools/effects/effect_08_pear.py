"""Pear: the middle third of the picture narrow at the top, broad at the bottom."""
from .mesh_kit import Expect, grid_mesh

NAME = 'Pear'
HELP = 'Small on top, big at the bottom.'
MESH_NAME = 'pear'
MESH_NOTE = 'the middle third of the picture widens from a narrow top to a broad bottom.'
EXPECT = Expect(triangles=42, positions=32, normals=1, texcoords=32, half_height=0.3757)


def build():
    # Per row, top to bottom: its height and where the middle third's edges are drawn.
    rows = [(0.3755, -0.0678, 0.0700), (0.2682, -0.1076, 0.1071), (0.1609, -0.1496, 0.1441),
            (0.0536, -0.1957, 0.1769), (-0.0538, -0.2397, 0.2182), (-0.1611, -0.2879, 0.2552),
            (-0.2684, -0.3341, 0.2901), (-0.3757, -0.3823, 0.3293)]
    xs = [[-0.5, left, right, 0.5] for _, left, right in rows]
    ys = [[y] * 4 for y, _, _ in rows]
    return grid_mesh(0.3757, xs, ys)
