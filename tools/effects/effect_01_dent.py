"""Dent: an elliptic disc whose middle is dragged down and to the left."""
import math

from .mesh_kit import Expect, Mesh

NAME = 'Dent'
HELP = 'Pushes the picture in at one side, so that everything leans and bends.'
MESH_NAME = 'dent'
MESH_NOTE = 'the middle of an elliptic disc is dragged down and a little left.'
EXPECT = Expect(triangles=14, positions=17, normals=1, texcoords=17, half_height=0.3777,
                layers=2)


def build():
    m = Mesh(0.3777)
    m.background_quad(-0.0028)
    # Rim ellipse through the two rim points (0.2492, 0.0497) and (0.0194, 0.3419).
    cx, cy, rx, ry = 0.0194, 0.0497, 0.2298, 0.2922
    rim_positions = []
    for k in range(12):
        angle = math.radians(30 * k)
        rim_positions.append((round(cx + rx * math.cos(angle), 4),
                              round(cy + ry * math.sin(angle), 4)))
    # Positions 4 and 5 are the first rim points, 6 the hub, 7..16 the rest of the rim.
    rim = [m.vertex(*rim_positions[0], z=0.0028), m.vertex(*rim_positions[1], z=0.0028)]
    hub = m.vertex(-0.0226, -0.1246, 0.0028, tex=(0.5202, 0.5684))
    rim += [m.vertex(*p, z=0.0028) for p in rim_positions[2:]]
    m.texcoords = [(round(s, 4), round(t, 4)) for s, t in m.texcoords]
    m.texcoords[rim[0]] = (0.7492, 0.5657)  # the measured value of the first rim point
    for k in range(12):
        m.tri(rim[k], rim[(k + 1) % 12], hub)
    return m
