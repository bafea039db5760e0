"""Stretch: the middle bands of the picture drawn taller."""
from .mesh_kit import Expect, band_mesh

NAME = 'Stretch'
HELP = 'Pulls the picture up into a small head on a long neck.'
MESH_NAME = 'stretched middle'
MESH_NOTE = 'the middle rows of fifteen bands drawn taller, the outer rows compressed.'
EXPECT = Expect(triangles=30, positions=32, normals=1, texcoords=32, half_height=0.3759)


def build():
    return band_mesh(0.3759, [0.3759, 0.3258, 0.2907, 0.2657, 0.2306, 0.1855, 0.1353, 0.0702,
                              -0.0251, -0.1203, -0.2055, -0.2481, -0.2757, -0.3008, -0.3258,
                              -0.3759])
