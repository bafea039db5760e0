"""The plain picture: first in the list and where the program starts."""
from .mesh_kit import Expect, two_quads

NAME = 'Normal'
HELP = 'Your picture as the camera sees it, without any effect.'
MESH_NAME = 'plain'
MESH_NOTE = 'the picture undistorted, edge to edge.'
EXPECT = Expect(triangles=4, positions=6, normals=1, texcoords=6, half_height=0.3778)


def build():
    m = two_quads(0.3778)
    m.tri(0, 1, 2)
    m.tri(0, 2, 3)
    m.tri(2, 4, 5)
    m.tri(2, 5, 3)
    return m
