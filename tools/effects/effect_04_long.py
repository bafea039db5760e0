"""Long: the middle of the picture narrowed and drawn tall."""
from .mesh_kit import Expect, polar_mesh, rings_from

NAME = 'Long'
HELP = 'Squeezes your face up and stretches your neck long.'
MESH_NAME = 'long face'
MESH_NOTE = 'the centre narrowed to about 0.75x and drawn about 1.66x taller.'
EXPECT = Expect(triangles=398, positions=221, normals=1, texcoords=221, half_height=0.3997,
                layers=2)


def build():
    return polar_mesh(0.3997, 0.0039, (0.013, -0.001), rings_from([
        (0.128, 0.138, 0.096, 0.229), (0.147, 0.155, 0.110, 0.257),
        (0.162, 0.169, 0.121, 0.280), (0.176, 0.184, 0.131, 0.304),
        (0.193, 0.196, 0.144, 0.324), (0.369, 0.384, None, None)]), 36)
