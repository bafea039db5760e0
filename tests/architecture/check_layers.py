#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The program's folders are layers that run one way:
    app -> pictures, capture, render, recording -> controls -> resources -> base
A folder may include its own headers and those of the layers below it; the
four middle folders are peers and never include one another. Every include
that breaks this is printed as "file:line: folder -> folder (header)".

Every source and header file of a layer is read (.h .hpp .hh .hxx .inl .cpp
...), and every include in it, in quotes or angle brackets, of any file (a
.cpp too). A path is normalised before its folder is read ("render/../app/x.h"
is app's), and a quoted path is also read from the including file's own
folder, where the compiler looks first ("../app/x.h" in render/ is app's).
"""
import pathlib
import posixpath
import re
import sys

RANK = {"base": 0, "resources": 1, "controls": 2,
        "render": 3, "capture": 3, "pictures": 3, "recording": 3, "app": 4}
# The files of a layer that are read: sources, headers and the templates
# CMake configures into headers.
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".cxx", ".c++",
                   ".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def allowed(own: str, other: str) -> bool:
    return other == own or RANK[other] < RANK[own]


def is_source(path: pathlib.Path) -> bool:
    return path.is_file() and path.suffix.lower() in SOURCE_SUFFIXES


def layer_named(path: str):
    """The layer folder a normalised include path begins with, or None.
    Leading "../" steps (out of an include root) are passed over."""
    parts = [part for part in posixpath.normpath(path).split("/") if part not in ("", ".")]
    while parts and parts[0] == "..":
        parts.pop(0)
    return parts[0] if len(parts) > 1 and parts[0] in RANK else None


def included_layers(header: str, quoted: bool, folder_of_file: str):
    """Every layer an include may reach: from an include root, and for a quoted
    include also from the including file's folder."""
    header = header.strip().replace("\\", "/")
    places = [header]
    if quoted and not header.startswith("/"):
        places.append(posixpath.join(folder_of_file, header))
    found = []
    for place in places:
        layer = layer_named(place)
        if layer and layer not in found:
            found.append(layer)
    return found


def violations(root: pathlib.Path):
    for folder in RANK:
        for path in sorted((root / folder).rglob("*")):
            if not is_source(path):
                continue
            folder_of_file = path.parent.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) is not None
                header = match.group(1) if quoted else match.group(2)
                for other in included_layers(header, quoted, folder_of_file):
                    if not allowed(folder, other):
                        yield (f"{path.relative_to(root)}:{number}: {folder} -> "
                               f"{other} ({line.strip()})")


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    missing = [folder for folder in RANK if not (root / folder).is_dir()]
    if missing:
        print(f"not a source tree: {root} has no {', '.join(missing)}")
        return 2
    found = list(violations(root))
    for line in found:
        print(line)
    print(f"{len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
