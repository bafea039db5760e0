"""Morfello's effects, one file each.

A file effect_NN_<name>.py holds one effect: NN is its place in the effect list
(00 first, no gaps), and the file gives

    NAME       the text of its label under the preview, and its name in the help
    HELP       what it does, for the effects page of the help
    MESH_NAME  a short name of its mesh, and
    MESH_NOTE  what the mesh does to the picture (both for its table's comment)
    EXPECT     what its table must hold (mesh_kit.Expect)
    build()    its warp mesh (a mesh_kit.Mesh)

tools/gen_meshes.py writes everything else from these files: the mesh tables,
the effect catalogue, the label pictures, the help table and the tests'
expectations.
"""
