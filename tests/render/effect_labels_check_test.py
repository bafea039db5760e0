#!/usr/bin/env python3
"""The effect files' check looks into the label pictures, not only for them:
on a copy of resources/bitmaps/ it passes untouched, and catches a label
swapped for another effect's, a label left from before an effect was renamed,
a picture that is not a PNG and a missing one."""
import os
import pathlib
import shutil
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

import gen_meshes  # noqa: E402
from effects import catalogue  # noqa: E402


class EffectLabelCheckTest(unittest.TestCase):
    def setUp(self):
        self.effects = catalogue.load()
        self.first, self.second = self.effects[1], self.effects[2]
        self.folder = tempfile.mkdtemp()
        for e in self.effects:
            shutil.copy(ROOT / gen_meshes.label_file(e.label_id), self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def label(self, effect):
        return os.path.join(self.folder, "%d.png" % effect.label_id)

    def problems(self):
        return gen_meshes.label_problems(self.effects, self.folder)

    def test_the_committed_labels_pass(self):
        self.assertEqual(self.problems(), [])

    def test_a_label_swapped_for_another_effects_is_caught(self):
        shutil.copy(self.label(self.second), self.label(self.first))
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("%d.png is out of date" % self.first.label_id, problems[0])
        self.assertIn(self.first.name, problems[0])

    def test_a_renamed_effect_with_its_old_label_is_caught(self):
        self.first.name += " Renamed"
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("%d.png is out of date" % self.first.label_id, problems[0])

    def test_a_broken_and_a_missing_label_are_caught(self):
        with open(self.label(self.first), "wb") as f:
            f.write(b"not a picture")
        os.remove(self.label(self.second))
        problems = self.problems()
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("%d.png cannot be read" % self.first.label_id, problems[0])
        self.assertIn("%d.png is missing" % self.second.label_id, problems[1])


if __name__ == "__main__":
    unittest.main()
