"""Pinch: the middle of the picture drawn together."""
from .mesh_kit import (PINCH_DRAWN, PINCH_HALF_HEIGHT, PINCH_HUB, PINCH_LAYER_Z, Expect,
                       polar_mesh)

NAME = 'Pinch'
HELP = 'Draws the picture together towards the middle.'
MESH_NAME = 'pinch'
MESH_NOTE = 'the centre, right of the middle, shrunk to about 0.55x.'
EXPECT = Expect(triangles=134, positions=77, normals=1, texcoords=77, half_height=0.3766,
                layers=2)


def build():
    texture = [(0.169, 0.182), (0.232, 0.257), (0.281, 0.299), (0.306, 0.326),
               (0.329, 0.350), (0.347, 0.360)]
    return polar_mesh(PINCH_HALF_HEIGHT, PINCH_LAYER_Z, PINCH_HUB,
                      [t + d for t, d in zip(texture, PINCH_DRAWN)], 12)
