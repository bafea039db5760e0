"""Twister: the middle turned hard and shrunk, like water down a drain."""
from .mesh_kit import Expect, swirl

NAME = 'Twister'
HELP = 'Twists the picture round hard, like water going down a drain.'
MESH_NAME = 'strong swirl'
MESH_NOTE = 'the middle turned clockwise by about 60 degrees and shrunk to about half.'
EXPECT = Expect(triangles=134, positions=77, normals=1, texcoords=77, half_height=0.3766,
                layers=2)


def build():
    return swirl(turns=[62.0, 34.0, 21.0, 14.0, 1.0, 0.0],
                 shrink=[0.47, 0.70, 0.85, 0.93, 1.0, 1.0])
