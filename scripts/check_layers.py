#!/usr/bin/env python3
"""Checks that the library's folders stay layers.

Every folder of the library is on one flat include path, so an include names a
header by its file name alone; this check finds the folder that holds each
included header and fails on an include that reaches a folder the including
folder may not use, printing the file and line. It also fails on a header name
held by two folders, which the flat path could not tell apart.

    scripts/check_layers.py [source root]
"""

import os
import re
import sys

# The folders of the library, each with the folders it may include (besides
# itself), bottom to top. platform/ holds the outside libraries' stand-ins and
# includes nothing of the library.
ALLOWED = {
    "platform": [],
    "netlist": ["platform"],
    "records": ["netlist", "platform"],
    "gates": ["records", "netlist", "platform"],
    "atoms": ["records", "netlist", "platform"],
    "sweep": ["gates", "atoms", "records", "netlist", "platform"],
    "persist": ["sweep", "gates", "atoms", "records", "netlist", "platform"],
    "atom_checks": ["persist", "sweep", "gates", "atoms", "records", "netlist", "platform"],
    "earlier_families": ["atom_checks", "persist", "sweep", "gates", "atoms", "records", "netlist", "platform"],
    "generic": ["earlier_families", "atom_checks", "persist", "sweep", "gates", "atoms", "records", "netlist",
                "platform"],
    "tool": ["generic", "earlier_families", "atom_checks", "persist", "sweep", "gates", "atoms", "records",
             "netlist", "platform"],
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# A header the build generates, named where the folder's CMakeLists.txt makes it.
GENERATED = re.compile(r"([A-Za-z0-9_]+_auto\.h)\b")


def source_files(folder):
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(dirpath, name)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    folders = [f for f in ALLOWED if os.path.isdir(os.path.join(root, f))]
    faults = []

    # Which library folder holds each header name (platform headers are
    # included with their library's folder and never by bare name).
    owner = {}
    for folder in folders:
        if folder == "platform":
            continue
        base = os.path.join(root, folder)
        names = set()
        for path in source_files(base):
            names.add(os.path.basename(path))
        for dirpath, _, filenames in os.walk(base):
            for name in filenames:
                if name == "CMakeLists.txt":
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        names.update(GENERATED.findall(f.read()))
        for name in sorted(names):
            if not name.endswith((".h", ".hpp", ".inc")):
                continue
            if name in owner and owner[name] != folder:
                faults.append(f"{folder}/ and {owner[name]}/ both hold a header named {name}")
            owner.setdefault(name, folder)

    platform_dirs = set()
    if os.path.isdir(os.path.join(root, "platform")):
        platform_dirs = set(os.listdir(os.path.join(root, "platform")))

    for folder in folders:
        allowed = set(ALLOWED[folder]) | {folder}
        for path in source_files(os.path.join(root, folder)):
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    first = target.split("/", 1)[0]
                    if "/" in target and first in platform_dirs:
                        reached = "platform"
                    else:
                        reached = owner.get(os.path.basename(target))
                    if reached is None or reached in allowed:
                        continue
                    faults.append(f"{rel}:{number}: {folder}/ may not include {target} (in {reached}/); "
                                  f"{folder}/ may include {', '.join(ALLOWED[folder]) or 'nothing of the library'}")

    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) cross the layers", file=sys.stderr)
        return 1
    print(f"check_layers: the includes of {', '.join(folders)} keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
