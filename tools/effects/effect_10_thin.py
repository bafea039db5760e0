"""Thin: the middle of the picture squeezed narrow on a lit dome."""
from .mesh_kit import Expect, polar_mesh, rings_from

NAME = 'Thin'
HELP = 'Makes your face long and narrow.'
MESH_NAME = 'thin face'
MESH_NOTE = 'the centre squeezed to about 0.3x across and 0.85x in height, on a dome.'
# Half-height just above what the eye sees (mesh_kit.SEEN_HALF_HEIGHT, 0.37394):
# at 0.3734 views taller than about 690 pixels showed a black top and bottom row.
EXPECT = Expect(triangles=134, positions=77, normals=74, texcoords=77, half_height=0.3740,
                layers=2)


def build():
    return polar_mesh(0.3740, 0.0137, (0.0, -0.002), rings_from([
        (0.088, 0.088, 0.025, 0.075), (0.169, 0.169, 0.070, 0.142),
        (0.239, 0.239, 0.131, 0.243), (0.293, 0.293, 0.213, 0.289),
        (0.327, 0.327, 0.297, 0.315), (0.338, 0.339, None, None)]), 12,
        hub_z=0.0137, ring_z=[0.0130, 0.0109, 0.0076, 0.0032, -0.0018, -0.0072],
        dome_normals=True, fill_view=True)
