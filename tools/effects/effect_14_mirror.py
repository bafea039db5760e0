"""Mirror: the left half of the picture beside its mirror image."""
from .mesh_kit import MIRROR_FACES, Expect, two_quads

NAME = 'Mirror'
HELP = 'Mirrors one half of the picture onto the other: a face with two same halves.'
MESH_NAME = 'mirror'
MESH_NOTE = 'the left half of the picture, and beside it the same half mirrored.'
EXPECT = Expect(triangles=4, positions=6, normals=1, texcoords=4, half_height=0.3778,
                mirror=True, shows=(0.0, 0.5))


def build():
    m = two_quads(0.3778)
    m.shares = 0  # the plain picture's positions, normals and first four texture coordinates
    m.shared_texcoords = 4
    m.mirror = True
    for pos, tex in MIRROR_FACES:
        m.tri(*pos, tex=tex)
    m.texcoords = m.texcoords[:4]
    return m
