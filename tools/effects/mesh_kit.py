"""What the effect files build their warp meshes with.

Model units: x runs from -0.5 (left edge) to +0.5, y from -Y to +Y (Y is the
mesh's half-height). Texture coordinates: s = 0 is the left column of the
picture, t = 0 its bottom row. The identity mapping is s = x + 0.5,
t = (y + Y) / (2Y). Every triangle is wound counter-clockwise seen from +z.
"""

import collections
import math

UP = (0.0, 0.0, 1.0)

# The view's eye: it looks at the plane z = 0 from this far in front of it
# (kEyeDistance in render/render_constants.h).
EYE_DISTANCE = 1.186
# Half the height of the plane that the eye sees (35 degrees of view): a mesh
# must reach at least this high, or tall views (full screen, scaled displays)
# show a row of the clear colour at the top and the bottom.
SEEN_HALF_HEIGHT = EYE_DISTANCE * math.tan(math.radians(35.0 / 2))

# Position decimals in the tables; texture coordinates get one more.
POSITION_DECIMALS = 5
TEXCOORD_DECIMALS = 6

# What an effect's table must hold. layers: 1, or 2 for a background quad with
# a patch in front of it. mirror: texture triangles deliberately flipped.
# shows: the range of s (the part of the picture's width) the mesh shows.
Expect = collections.namedtuple(
    'Expect', 'triangles positions normals texcoords half_height layers mirror shows',
    defaults=(1, False, (0.0, 1.0)))


class Mesh:
    """One effect's tables. Positions and texture coordinates are added in
    pairs by vertex(), so a vertex's position and texture coordinate share an
    index unless a face says otherwise (the mirrors)."""

    def __init__(self, half_height):
        self.effect = None        # the effect's number, set from its file's name
        self.Y = half_height
        self.positions = []
        self.normals = [UP]
        self.texcoords = []
        self.faces = []           # ((p0, p1, p2), (n0, n1, n2), (t0, t1, t2))
        self.shares = None        # effect whose positions, normals and texcoords are used
        self.shared_texcoords = None  # how many of those texture coordinates this mesh uses
        self.background = False   # two layers: the first two faces are the background quad
        self.background_fills_view = False  # the quad is enlarged by its depth
        self.mirror = False       # texture triangles deliberately flipped

    def identity(self, x, y):
        return (x + 0.5, (y + self.Y) / (2.0 * self.Y))

    def vertex(self, x, y, z=0.0, tex=None):
        """Adds a position and its texture coordinate (identity when tex is None)."""
        x = round(x, POSITION_DECIMALS)
        y = round(y, POSITION_DECIMALS)
        z = round(z, POSITION_DECIMALS)
        if tex is None:
            tex = self.identity(x, y)
        s, t = (round(v, TEXCOORD_DECIMALS) for v in tex)
        self.positions.append((x, y, z))
        self.texcoords.append((s, t))
        return len(self.positions) - 1

    def tri(self, a, b, c, normals=(0, 0, 0), tex=None):
        self.faces.append(((a, b, c), tuple(normals), tuple(tex) if tex else (a, b, c)))

    def quad(self, tl, bl, br, tr):
        """Two triangles of a cell given counter-clockwise from its top-left corner."""
        self.tri(tl, bl, br)
        self.tri(tl, br, tr)

    def background_quad(self, z, fill_view=False):
        """The full background rectangle behind a patch, identity-mapped.

        fill_view: enlarge the quad by its depth, so that the eye sees its corners
        on the frame's corners (where the plane's rectangle would be). A deep
        background of the plane's own size leaves a frame of the clear colour
        round the picture, some pixels wide."""
        Y = self.Y
        k = seen_scale(z) if fill_view else 1.0
        corners = [self.vertex(x * k, y * k, z, tex=self.identity(x, y))
                   for x, y in ((-0.5, Y), (-0.5, -Y), (0.5, -Y), (0.5, Y))]
        self.quad(*corners)
        self.background = True
        self.background_fills_view = fill_view

    def seen_position(self, index):
        """(x, y) where the eye sees a position on the plane z = 0, for the rules
        about the frame: the corners of a background that fills the view are
        seen on the frame's corners; everything else counts where it lies."""
        x, y, z = self.positions[index]
        if not self.background_fills_view or index not in self.background_positions():
            return (x, y)
        k = seen_scale(z)
        return (x / k, y / k)

    def background_positions(self):
        return {i for face in self.faces[:2] for i in face[0]} if self.background else set()

    @property
    def texcoord_count(self):
        return self.shared_texcoords or len(self.texcoords)


def seen_scale(z):
    """How much larger a shape at depth z must be to look, from the eye, as
    large as it would on the plane z = 0."""
    return (EYE_DISTANCE - z) / EYE_DISTANCE


# ------------------------------------------------------------ whole-frame grids

def two_quads(half_height):
    """The 3x2 vertex grid of the plain picture and the mirrors."""
    m = Mesh(half_height)
    Y = half_height
    for x, y in ((-0.5, Y), (-0.5, -Y), (0.0, -Y), (0.0, Y), (0.5, -Y), (0.5, Y)):
        m.vertex(x, y)
    return m


# The mirrors' faces over two_quads: (positions, texture coordinates); the right
# half shows the left half's texture coordinates in mirror image.
MIRROR_FACES = (((0, 1, 2), (0, 1, 2)), ((0, 2, 3), (0, 2, 3)),
                ((2, 4, 5), (2, 1, 0)), ((2, 5, 3), (2, 0, 3)))


def band_mesh(half_height, edges_y):
    """Full-width horizontal bands: band edges at evenly spaced t drawn at the
    given heights (top to bottom); s keeps the identity mapping."""
    m = Mesh(half_height)
    bands = len(edges_y) - 1
    for k, y in enumerate(edges_y):
        t = 1.0 - k / bands
        m.vertex(-0.5, y, tex=(0.0, t))
        m.vertex(0.5, y, tex=(1.0, t))
    for k in range(bands):
        m.quad(2 * k, 2 * k + 2, 2 * k + 3, 2 * k + 1)
    return m


def grid_mesh(half_height, columns_x, rows_y, tex_at=None):
    """A grid of vertices, rows top to bottom, columns left to right; columns_x[row][col]
    and rows_y[row][col] give the drawn position, texture coordinates are regular."""
    m = Mesh(half_height)
    rows = len(rows_y)
    cols = len(columns_x[0])
    for r in range(rows):
        for c in range(cols):
            x = columns_x[r][c]
            y = rows_y[r][c]
            tex = tex_at(r, c) if tex_at else (c / (cols - 1), 1.0 - r / (rows - 1))
            m.vertex(x, y, tex=tex)
    for r in range(rows - 1):
        for c in range(cols - 1):
            tl = r * cols + c
            m.quad(tl, tl + cols, tl + cols + 1, tl + 1)
    return m


# -------------------------------------------------------------- polar patches

def polar_mesh(half_height, layer_z, hub, rings, sectors,
               hub_z=None, ring_z=None, turns=None, dome_normals=False, fill_view=False):
    """A background quad plus a patch of rings around a hub.

    rings: per ring (texture half-axes a, b; drawn half-axes a, b), in model
    units, innermost first; the last ring is identity-mapped and meets the quad.
    turns: per ring, clockwise turn in degrees of the drawn ring.
    fill_view: the background quad is enlarged by its depth (Mesh.background_quad).
    """
    m = Mesh(half_height)
    m.background_quad(-layer_z, fill_view)
    hx, hy = hub
    hub_z = layer_z if hub_z is None else hub_z
    ring_z = ring_z or [layer_z] * len(rings)
    turns = turns or [0.0] * len(rings)
    hub_index = m.vertex(hx, hy, hub_z)
    first = hub_index + 1

    def index(ring, sector):
        return first + ring * sectors + sector % sectors

    for k, (ta, tb, da, db) in enumerate(rings):
        identity = (ta, tb) == (da, db) and turns[k] == 0.0
        for j in range(sectors):
            angle = 2.0 * math.pi * j / sectors
            drawn = angle - math.radians(turns[k])
            x = hx + da * math.cos(drawn)
            y = hy + db * math.sin(drawn)
            tex = None if identity else m.identity(hx + ta * math.cos(angle),
                                                   hy + tb * math.sin(angle))
            m.vertex(x, y, ring_z[k], tex=tex)

    def normal(p):
        return p - hub_index + 1 if dome_normals else 0

    def tri(a, b, c):
        m.tri(a, b, c, normals=(normal(a), normal(b), normal(c)))

    for j in range(sectors):
        tri(hub_index, index(0, j), index(0, j + 1))
    for k in range(len(rings) - 1):
        for j in range(sectors):
            inner0, inner1 = index(k, j), index(k, j + 1)
            outer0, outer1 = index(k + 1, j), index(k + 1, j + 1)
            # Split along the shorter diagonal: turned rings shear the cells.
            if distance(m, inner0, outer1) <= distance(m, inner1, outer0):
                tri(inner0, outer0, outer1)
                tri(inner0, outer1, inner1)
            else:
                tri(inner0, outer0, inner1)
                tri(inner1, outer0, outer1)

    if dome_normals:
        m.normals.append(UP)  # the hub is the top of the dome
        for k in range(len(rings)):
            for j in range(sectors):
                inner = index(k - 1, j) if k > 0 else hub_index
                outer = index(k + 1, j) if k + 1 < len(rings) else index(k, j)
                radial = sub(m.positions[outer], m.positions[inner])
                around = sub(m.positions[index(k, j + 1)], m.positions[index(k, j - 1)])
                m.normals.append(normalize(cross(radial, around)))
    return m


def rings_from(table):
    """Rows of (texture a, b, drawn a, b) as polar_mesh's rings; a row whose
    drawn half-axes are None is drawn where its texture is (the outer ring)."""
    return [(ta, tb, da, db) if da is not None else (ta, tb, ta, tb)
            for ta, tb, da, db in table]


# Drawn ring sizes shared by the pinch and the two swirls.
PINCH_DRAWN = [(0.096, 0.097), (0.182, 0.192), (0.253, 0.253), (0.289, 0.299),
               (0.329, 0.350), (0.347, 0.360)]
PINCH_HALF_HEIGHT = 0.3766
PINCH_LAYER_Z = 0.0023
PINCH_HUB = (0.090, 0.002)


def swirl(turns, shrink):
    """Rings drawn at the pinch's drawn sizes, turned clockwise; their texture
    coordinates sit on rings larger by 1/shrink, so the centre is also shrunk."""
    rings = [(round(a / f, 4), round(b / f, 4), a, b) for (a, b), f in zip(PINCH_DRAWN, shrink)]
    return polar_mesh(PINCH_HALF_HEIGHT, PINCH_LAYER_Z, PINCH_HUB, rings, 12, turns=turns)


# ------------------------------------------------------------------ geometry

def distance(m, a, b):
    pa, pb = m.positions[a], m.positions[b]
    return math.hypot(pa[0] - pb[0], pa[1] - pb[1])


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(round(c / length, 6) for c in v)
