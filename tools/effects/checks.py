"""Checks a built mesh against what its effect file expects and against the
rules every mesh keeps (the same rules tests/render/warp_mesh_test.cpp checks
on the compiled tables)."""

import math

from .mesh_kit import SEEN_HALF_HEIGHT

# How far rounding a position to the tables' decimals can move it.
SEEN_SLACK = 1e-5


def signed_area(a, b, c):
    return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]))


def triangles_overlap(p, q, eps=1e-7):
    """True when the interiors of two counter-clockwise triangles overlap (separating axis)."""
    for tri, other in ((p, q), (q, p)):
        for i in range(3):
            a, b = tri[i], tri[(i + 1) % 3]
            nx, ny = b[1] - a[1], a[0] - b[0]  # outward normal of a CCW edge
            length = math.hypot(nx, ny)
            edge = nx * a[0] + ny * a[1]
            if min(nx * v[0] + ny * v[1] for v in other) >= edge - eps * length:
                return False
    return True


def check(m, expect):
    """Returns a list of problems with a mesh."""
    problems = []
    tex_count = m.texcoord_count
    counts = (len(m.faces), len(m.positions), len(m.normals), tex_count)
    wanted = (expect.triangles, expect.positions, expect.normals, expect.texcoords)
    if counts != wanted:
        problems.append('counts %s, expected %s' % (counts, wanted))
    Y = expect.half_height
    if abs(m.Y - Y) > 1e-9:
        problems.append('half-height %s, expected %s' % (m.Y, Y))
    if m.Y < SEEN_HALF_HEIGHT:
        problems.append('half-height %s below the %.5f the eye sees: rows of the clear colour '
                        'at the top and bottom of tall views' % (m.Y, SEEN_HALF_HEIGHT))
    if (2 if m.background else 1) != expect.layers:
        problems.append('%s, expected %d layer(s)' % (
            'a background and a patch' if m.background else 'one layer', expect.layers))
    if m.mirror != expect.mirror:
        problems.append('mirror is %s, expected %s' % (m.mirror, expect.mirror))
    for face in m.faces:
        for group, limit in zip(face, (len(m.positions), len(m.normals), tex_count)):
            if any(i < 0 or i >= limit or i > 255 for i in group):
                problems.append('index out of range in %s' % (face,))
    low, high = expect.shows
    for s, t in m.texcoords[:tex_count]:
        if s < low - 1e-9 or s > high + 1e-9 or t < 0.0 or t > 1.0:
            problems.append('texture coordinate %s outside s %s..%s, t 0..1' % ((s, t), low, high))
    # Rules about the frame go by where the eye sees a position (a background
    # that fills the view is enlarged by its depth); rounding to the tables'
    # decimals moves a seen position by up to this much.
    seen = [m.seen_position(i) for i in range(len(m.positions))]
    slack = SEEN_SLACK if m.background_fills_view else 0.0
    xs = [p[0] for p in seen]
    if abs(min(xs) + 0.5) > slack or abs(max(xs) - 0.5) > slack:
        problems.append('x spans %s..%s' % (min(xs), max(xs)))
    if any(abs(p[1]) > Y + slack + 1e-9 for p in seen):
        problems.append('y beyond the half-height')
    for n in m.normals:
        if abs(math.sqrt(sum(c * c for c in n)) - 1.0) > 1e-5:
            problems.append('normal %s not unit length' % (n,))
    layers = [m.faces[:2], m.faces[2:]] if m.background else [m.faces]
    for layer in layers:
        corners = [[m.positions[i] for i in face[0]] for face in layer]
        for face, tri in zip(layer, corners):
            if signed_area(*tri) <= 1e-7:
                problems.append('triangle %s not counter-clockwise' % (face[0],))
            tex = [m.texcoords[i] for i in face[2]]
            if not m.mirror and signed_area(*tex) <= 1e-8:
                problems.append('texture triangle %s flipped' % (face[2],))
        for i in range(len(corners)):
            for j in range(i + 1, len(corners)):
                if triangles_overlap(corners[i], corners[j]):
                    problems.append('triangles %d and %d overlap' % (i, j))
    if not m.mirror:
        for face in m.faces:
            for p, t in zip(face[0], face[2]):
                x, y = seen[p]
                if abs(abs(x) - 0.5) <= slack + 1e-9 and abs(abs(y) - Y) < 1e-3:
                    s, tt = m.texcoords[t]
                    if abs(s - (x + 0.5)) > slack + 1e-6 or abs(tt - (y + Y) / (2 * Y)) > 5e-4:
                        problems.append('corner %s not identity-mapped' % ((x, y),))
    return problems


def check_sharing(meshes):
    """A mesh that uses another's arrays must fit within them."""
    problems = []
    for m in meshes:
        if m.shares is None:
            continue
        if not 0 <= m.shares < len(meshes) or meshes[m.shares].shares is not None:
            problems.append('effect %d: shares the arrays of effect %s, which has none of its own'
                            % (m.effect, m.shares))
            continue
        owner = meshes[m.shares]
        # The table draws with the owner's arrays: they must be what this mesh was built with.
        if (m.positions != owner.positions[:len(m.positions)]
                or m.normals != owner.normals[:len(m.normals)]
                or m.texcoords[:m.texcoord_count] != owner.texcoords[:m.texcoord_count]
                or m.texcoord_count > len(owner.texcoords)):
            problems.append('effect %d: its own arrays differ from those of effect %d, '
                            'which it draws with' % (m.effect, m.shares))
    return problems
