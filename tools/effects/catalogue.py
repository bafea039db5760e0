"""Finds the effect files and reads what the program needs from each."""

import importlib
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCE_IDS = os.path.join(ROOT, 'resources', 'resource_ids.h')

FILE_NAME = re.compile(r'^effect_(\d\d)_[a-z0-9_]+\.py$')
REQUIRED = ('NAME', 'HELP', 'MESH_NAME', 'MESH_NOTE', 'EXPECT', 'build')


class EffectError(Exception):
    """An effect file that cannot be used, or effect files that do not fit together."""


class Effect:
    def __init__(self, number, module, label_id):
        self.number = number
        self.module = module
        self.file = os.path.basename(module.__file__)
        self.name = module.NAME
        self.help = module.HELP
        self.mesh_name = module.MESH_NAME
        self.mesh_note = module.MESH_NOTE
        self.expect = module.EXPECT
        self.label_id = label_id

    def build_mesh(self):
        m = self.module.build()
        m.effect = self.number
        m.name = self.mesh_name
        m.description = self.mesh_note
        return m


def resource_id(name, path=RESOURCE_IDS):
    """A constant of resources/resource_ids.h, so that its numbers stay in one place."""
    with open(path, encoding='utf-8') as f:
        match = re.search(r'constexpr int %s = (\d+);' % re.escape(name), f.read())
    if not match:
        raise EffectError('%s: no constexpr int %s' % (path, name))
    return int(match.group(1))


def label_block():
    """The ids kept for effect labels: first, and one past the last."""
    first, end = resource_id('kFirstEffectLabel'), resource_id('kEffectLabelEnd')
    if end <= first:
        raise EffectError('resource_ids.h: the effect label block %d..%d is empty' % (first, end))
    return first, end


def effect_files(folder=HERE):
    """(number, module name) of every effect file, in list order."""
    found = []
    for name in sorted(os.listdir(folder)):
        if not name.startswith('effect_') or not name.endswith('.py'):
            continue
        match = FILE_NAME.match(name)
        if not match:
            raise EffectError('%s: an effect file is named effect_NN_<name>.py '
                              '(lower-case letters, digits and _)' % name)
        found.append((int(match.group(1)), name[:-3]))
    numbers = [number for number, _ in found]
    if numbers != list(range(len(found))):
        raise EffectError('effect files must be numbered 00, 01, ... without gaps or twins; '
                          'found %s' % ', '.join('%02d' % n for n in numbers))
    if not found:
        raise EffectError('no effect files in %s' % folder)
    return found


def load():
    """Every effect, in list order."""
    first, end = label_block()
    files = effect_files()
    if len(files) > end - first:
        raise EffectError('%d effects, but resource_ids.h keeps label ids for %d: widen the '
                          'block kFirstEffectLabel..kEffectLabelEnd' % (len(files), end - first))
    effects = []
    for number, module_name in files:
        module = importlib.import_module('%s.%s' % (__package__, module_name))
        missing = [field for field in REQUIRED if not hasattr(module, field)]
        if missing:
            raise EffectError('%s.py: missing %s' % (module_name, ', '.join(missing)))
        effects.append(Effect(number, module, first + number))
    names = [e.name for e in effects]
    twins = sorted({n for n in names if names.count(n) > 1})
    if twins:
        raise EffectError('two effects share the name %s' % ', '.join(twins))
    return effects
