"""Wide: the middle of the picture magnified across and flattened."""
from .mesh_kit import Expect, polar_mesh, rings_from

NAME = 'Wide'
HELP = 'Makes your face broad and flat.'
MESH_NAME = 'wide face'
MESH_NOTE = ('the centre magnified about 1.8x across and 0.8x in height, squeezed at the left '
             'and right of the patch.')
EXPECT = Expect(triangles=398, positions=221, normals=1, texcoords=221, half_height=0.3997,
                layers=2)


def build():
    return polar_mesh(0.3997, 0.0039, (0.013, -0.001), rings_from([
        (0.101, 0.108, 0.181, 0.087), (0.117, 0.121, 0.208, 0.098),
        (0.128, 0.132, 0.230, 0.107), (0.139, 0.143, 0.249, 0.116),
        (0.153, 0.153, 0.274, 0.124), (0.346, 0.346, None, None)]), 36)
