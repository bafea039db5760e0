"""Bulge: the middle of the picture blown up like a balloon."""
from .mesh_kit import Expect, polar_mesh, rings_from

NAME = 'Bulge'
HELP = 'Blows up the middle of the picture like a balloon and pushes your head up.'
MESH_NAME = 'fisheye bulge'
MESH_NOTE = ('the centre magnified about 1.9x across and 2.2x in height, falling to 1x at '
             'the rim.')
EXPECT = Expect(triangles=398, positions=221, normals=1, texcoords=221, half_height=0.3997,
                layers=2)


def build():
    return polar_mesh(0.3997, 0.0039, (0.013, -0.001), rings_from([
        (0.062, 0.059, 0.119, 0.131), (0.096, 0.098, 0.170, 0.188),
        (0.106, 0.107, 0.187, 0.205), (0.132, 0.139, 0.225, 0.246),
        (0.167, 0.178, 0.254, 0.282), (0.369, 0.384, None, None)]), 36)
