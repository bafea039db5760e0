"""Mirror 2: a narrower strip left of the centre, stretched and mirrored."""
from .mesh_kit import MIRROR_FACES, Expect, two_quads

NAME = 'Mirror 2'
HELP = 'The same mirror, closer up.'
MESH_NAME = 'stretched mirror'
MESH_NOTE = ('the strip left of the centre line stretched to half the width, and beside it '
             'the same strip mirrored.')
EXPECT = Expect(triangles=4, positions=6, normals=1, texcoords=4, half_height=0.3742,
                mirror=True, shows=(0.245, 0.5))


def build():
    m = two_quads(0.3742)
    m.texcoords = [(0.245, 1.0), (0.245, 0.0), (0.5, 0.0), (0.5, 1.0)]
    m.mirror = True
    for pos, tex in MIRROR_FACES:
        m.tri(*pos, tex=tex)
    return m
