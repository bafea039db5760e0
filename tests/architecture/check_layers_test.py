#!/usr/bin/env python3
"""The layer check catches every way of writing an include against the layers,
and lets the allowed ones pass: each case is a tree of its own holding the one
file with the one include."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
module_source = importlib.util.spec_from_file_location("check_layers", HERE / "check_layers.py")
check_layers = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(check_layers)

# (file in the tree, its include line, the layer it reaches against the rule)
FORBIDDEN = [
    ("render/a.cpp", '#include "app/main_frame.h"', "app"),
    ("render/a.cpp", "#include <app/main_frame.h>", "app"),
    ("render/a.cpp", "  #  include   <app/main_frame.h>", "app"),
    ("render/a.cpp", '#include "../app/main_frame.h"', "app"),
    ("render/a.cpp", '#include "render/../app/main_frame.h"', "app"),
    ("render/a.cpp", '#include "./render/../../app/main_frame.h"', "app"),
    ("render/deep/a.cpp", '#include "../../app/main_frame.h"', "app"),
    ("render/a.cpp", "#include <render/../app/main_frame.h>", "app"),
    ("render/a.cpp", '#include "app/main_frame.hpp"', "app"),
    ("render/a.cpp", '#include "app/main_frame.hh"', "app"),
    ("render/a.cpp", '#include "app/main_frame.hxx"', "app"),
    ("render/a.cpp", '#include "app/main_frame.inl"', "app"),
    ("render/a.cpp", '#include "app/main_frame.cpp"', "app"),
    ("render/a.h", '#include "app/main_frame.h"', "app"),
    ("render/a.hpp", '#include "app/main_frame.h"', "app"),
    ("render/a.hh", '#include "app/main_frame.h"', "app"),
    ("render/a.hxx", '#include "app/main_frame.h"', "app"),
    ("render/a.inl", '#include "app/main_frame.h"', "app"),
    ("render/a.cc", '#include "app/main_frame.h"', "app"),
    ("render/a.h.in", '#include "app/main_frame.h"', "app"),
    ("pictures/a.cpp", "#include <render/gl_view.h>", "render"),
    ("pictures/a.cpp", '#include "../render/gl_view.h"', "render"),
    ("base/a.h", '#include "resources/resource_ids.h"', "resources"),
]

ALLOWED = [
    ("render/a.cpp", '#include "render/gl_view.h"'),
    ("render/a.cpp", '#include "gl_view.h"'),
    ("render/deep/a.cpp", '#include "../gl_view.h"'),
    ("render/a.cpp", "#include <base/picture.h>"),
    ("render/a.cpp", '#include "../base/picture.h"'),
    ("render/a.cpp", '#include "render/../resources/resource_ids.h"'),
    ("render/a.hpp", '#include "controls/skin_button.hpp"'),
    ("render/a.cpp", "#include <GL/gl.h>"),
    ("render/a.cpp", "#include <gst/gst.h>"),
    ("app/a.cpp", '#include "render/gl_view.h"'),
    ("app/a.cpp", '#include "pictures/picture_area.h"'),
]


def check(file, line):
    """The violations found in a tree holding only this one file."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for layer in check_layers.RANK:
            (root / layer).mkdir()
        path = root / file
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("// a file of the tree\n" + line + "\n")
        return list(check_layers.violations(root))


class LayerCheckTest(unittest.TestCase):
    def test_each_forbidden_include_is_caught(self):
        for file, line, reached in FORBIDDEN:
            with self.subTest(file=file, line=line):
                own = file.split("/")[0]
                self.assertEqual(check(file, line), [f"{file}:2: {own} -> {reached} ({line.strip()})"])

    def test_allowed_includes_pass(self):
        for file, line in ALLOWED:
            with self.subTest(file=file, line=line):
                self.assertEqual(check(file, line), [])


if __name__ == "__main__":
    sys.exit(unittest.main())
