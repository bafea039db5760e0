"""Squash: the middle bands of the picture pressed together."""
from .mesh_kit import Expect, band_mesh

NAME = 'Squash'
HELP = 'A big round head on a short body.'
MESH_NAME = 'squashed middle'
MESH_NOTE = ('the middle five of nine bands compressed to under half their height, the top '
             'and bottom bands stretched.')
EXPECT = Expect(triangles=18, positions=20, normals=1, texcoords=20, half_height=0.3756)


def build():
    return band_mesh(0.3756, [0.3756, 0.2092, 0.0955, 0.0573, 0.0191, -0.0191, -0.0573,
                              -0.0955, -0.2017, -0.3756])
