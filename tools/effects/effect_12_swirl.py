"""Swirl: the rings of the middle turned clockwise."""
from .mesh_kit import Expect, swirl

NAME = 'Swirl'
HELP = 'Bends the middle of the picture round in a curve.'
MESH_NAME = 'swirl'
MESH_NOTE = 'the rings turned clockwise, most in the middle, the centre slightly shrunk.'
EXPECT = Expect(triangles=134, positions=77, normals=1, texcoords=77, half_height=0.3766,
                layers=2)


def build():
    return swirl(turns=[31.0, 27.0, 16.0, 8.0, 0.0, 0.0],
                 shrink=[0.86, 0.92, 0.96, 0.98, 1.0, 1.0])
