#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The program's folders are layers that run one way:
    app -> pictures, capture, render, recording -> controls -> resources -> base
A folder may include its own headers and those of the layers below it; the
four middle folders are peers and never include one another. Every include
that breaks this is printed as "file:line: folder -> folder (header)".
"""
import pathlib
import re
import sys

RANK = {"base": 0, "resources": 1, "controls": 2,
        "render": 3, "capture": 3, "pictures": 3, "recording": 3, "app": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')


def allowed(own: str, other: str) -> bool:
    return other == own or RANK[other] < RANK[own]


def violations(root: pathlib.Path):
    for folder in RANK:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c", ".in"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in RANK and not allowed(folder, match.group(1)):
                    yield (f"{path.relative_to(root)}:{number}: {folder} -> "
                           f"{match.group(1)} ({line.strip()})")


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
