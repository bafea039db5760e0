#!/usr/bin/python3
"""Writes everything that is made from the effect files in tools/effects/.

    tools/gen_meshes.py             write what is out of date: the mesh tables and the
                                    effect catalogue (render/meshes/), the label pictures
                                    (resources/bitmaps/, needs Pillow), the effect table of
                                    docs/help/effects.html and the mesh tests' expectations
    tools/gen_meshes.py --check     build and check the meshes and fail when a written file
                                    is out of date, missing or left over (writes nothing;
                                    the label pictures are drawn again and compared with
                                    the files pixel by pixel, so it needs Pillow too)
    tools/gen_meshes.py --preview OUT.png [--source IMG] [--crop L,T,R,B] [--wireframe]
                                    software-render every effect of a picture into a
                                    contact sheet (needs Pillow)

A new effect is a new file tools/effects/effect_NN_<name>.py and one run of this
script. The build never runs it: its output is committed.
"""

import argparse
import io
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from effects import catalogue, checks, write_lists, write_tables  # noqa: E402

ROOT = catalogue.ROOT
DEFAULT_PICTURE = os.path.join(ROOT, 'tests', 'data', 'portrait.png')
BITMAP_DIR = 'resources/bitmaps'


def read(path):
    with open(os.path.join(ROOT, path), encoding='utf-8') as f:
        return f.read()


def build(effects):
    """The meshes, or None after printing what is wrong with them."""
    meshes = [e.build_mesh() for e in effects]
    problems = ['effect %d (%s): %s' % (e.number, e.file, p)
                for e, m in zip(effects, meshes) for p in checks.check(m, e.expect)]
    problems += checks.check_sharing(meshes)
    for problem in problems:
        print(problem, file=sys.stderr)
    return None if problems else meshes


def text_files(effects, meshes):
    files = write_tables.table_files(meshes)
    files.update(write_lists.list_files(effects, read))
    return files


def label_file(label_id):
    return '%s/%d.png' % (BITMAP_DIR, label_id)


def left_over(effects):
    """Files of effects that are no more: mesh tables and label pictures past the last."""
    meshes = {write_tables.mesh_file(e.number) for e in effects}
    labels = {label_file(e.label_id) for e in effects}
    first, end = catalogue.label_block()
    found = []
    for name in sorted(os.listdir(os.path.join(ROOT, write_tables.MESH_DIR))):
        path = write_tables.MESH_DIR + '/' + name
        if re.fullmatch(r'effect_\d+_mesh\.cpp', name) and path not in meshes:
            found.append(path)
    for name in sorted(os.listdir(os.path.join(ROOT, BITMAP_DIR))):
        path = BITMAP_DIR + '/' + name
        match = re.fullmatch(r'(\d+)\.png', name)
        if match and first <= int(match.group(1)) < end and path not in labels:
            found.append(path)
    return found


def check_written(effects, meshes):
    stale = []
    for path, text in sorted(text_files(effects, meshes).items()):
        try:
            same = read(path) == text
        except FileNotFoundError:
            same = False
        if not same:
            stale.append('%s is out of date' % path)
    stale += label_problems(effects)
    stale += ['%s is left over' % path for path in left_over(effects)]
    for line in stale:
        print(line, file=sys.stderr)
    if stale:
        print('run tools/gen_meshes.py to write them', file=sys.stderr)
        return 1
    print('%d effects; every file written from tools/effects/ is up to date' % len(effects))
    return 0


def write_if_changed(path, data):
    full = os.path.join(ROOT, path)
    mode = 'b' if isinstance(data, bytes) else ''
    try:
        with open(full, 'r' + mode, **({} if mode else {'encoding': 'utf-8'})) as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(full, 'w' + mode, **({} if mode else {'encoding': 'utf-8'})) as f:
        f.write(data)
    print('wrote', path)
    return True


def need_pillow():
    try:
        import PIL  # noqa: F401
    except ImportError as error:
        sys.exit('gen_meshes.py: the label pictures need Pillow (python3-pil): %s' % error)


def label_images(effects):
    """{label id: RGB picture} of every effect's label, drawn as tools/gen_artwork.py draws it."""
    need_pillow()
    from artwork import labels
    return {e.label_id: labels.label(e.name, e.number == 0).convert('RGB') for e in effects}


def label_pictures(effects):
    """{path: PNG bytes} of every effect's label."""
    pictures = {}
    for label_id, image in label_images(effects).items():
        data = io.BytesIO()
        image.save(data, format='PNG', optimize=True)
        pictures[label_file(label_id)] = data.getvalue()
    return pictures


def label_problems(effects, folder=None):
    """What is wrong with the label pictures in the folder (resources/bitmaps/
    when None): each must show, pixel for pixel, the label drawn for its effect
    now, so that an effect renamed or a picture changed by hand is caught."""
    need_pillow()
    from PIL import Image
    folder = folder or os.path.join(ROOT, BITMAP_DIR)
    drawn = label_images(effects)
    problems = []
    for e in effects:
        path = os.path.join(folder, '%d.png' % e.label_id)
        shown = os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path
        if not os.path.isfile(path):
            problems.append('%s is missing' % shown)
            continue
        try:
            with Image.open(path) as picture:
                on_disk = picture.convert('RGB')
        except OSError as error:
            problems.append('%s cannot be read: %s' % (shown, error))
            continue
        want = drawn[e.label_id]
        if on_disk.size != want.size or on_disk.tobytes() != want.tobytes():
            problems.append('%s is out of date: it is not the label of effect %d (%s) as drawn now'
                            % (shown, e.number, e.name))
    return problems


def write_all(effects, meshes):
    written = sum(write_if_changed(path, text)
                  for path, text in sorted(text_files(effects, meshes).items()))
    written += sum(write_if_changed(path, data) for path, data in label_pictures(effects).items())
    for path in left_over(effects):
        os.remove(os.path.join(ROOT, path))
        print('removed', path)
    print('%d effects, %d files updated' % (len(effects), written))
    return 0


def parse_box(text):
    try:
        box = tuple(int(v) for v in text.split(','))
    except ValueError:
        box = ()
    if len(box) != 4 or box[0] >= box[2] or box[1] >= box[3] or min(box) < 0:
        raise argparse.ArgumentTypeError('expected LEFT,TOP,RIGHT,BOTTOM in pixels')
    return box


def parse_size(text):
    try:
        w, h = (int(v) for v in text.lower().split('x'))
    except ValueError:
        raise argparse.ArgumentTypeError('expected WIDTHxHEIGHT')
    if w < 16 or h < 16:
        raise argparse.ArgumentTypeError('cells must be at least 16x16')
    return w, h


def main(argv):
    parser = argparse.ArgumentParser(description='Write what is made from tools/effects/.')
    parser.add_argument('--check', action='store_true',
                        help='check the meshes and that the written files are up to date')
    parser.add_argument('--preview', metavar='OUT.png',
                        help='render a contact sheet of all effects instead of writing files')
    parser.add_argument('--source', default=DEFAULT_PICTURE, help='picture for the preview')
    parser.add_argument('--crop', type=parse_box, help='preview only this part of the picture')
    parser.add_argument('--cell', type=parse_size, default=(320, 240), help='preview cell size')
    parser.add_argument('--wireframe', action='store_true', help='draw the patch edges')
    args = parser.parse_args(argv)

    try:
        effects = catalogue.load()
        meshes = build(effects)
        if meshes is None:
            return 1
        if args.preview:
            from effects import preview
            preview.render_preview(meshes, args.preview, args.source, args.crop,
                                   args.wireframe, args.cell)
            print('wrote %s' % args.preview)
            return 0
        return check_written(effects, meshes) if args.check else write_all(effects, meshes)
    except (catalogue.EffectError, write_lists.ListError) as error:
        print('gen_meshes.py: %s' % error, file=sys.stderr)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
