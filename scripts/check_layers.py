#!/usr/bin/env python3
"""The layer rule: every #include "..." of the program's folders points at its own folder or
at a layer below, never up or sideways.

    app --> record, print --> browse --> store --> engine --> platform
     |         |         |             ^                          ^
     +------------------------> disc --+                          |
     +---------+---------+--------> tv ---------------------------+
    tools --> disc, store, engine, platform, tv

An arrow means "may include"; a folder may include what its arrows reach, also through
other layers (app includes store). The tools reach tv/ for the help file's format, which the
help compiler (tools/kavelo-help) writes and the help viewer of tv/ reads (CMake links kv_tv
into them); they do not reach app/, record/, browse/ or print/. Usage: check_layers.py [ROOT]
checks the tree at ROOT (default: the repository) and prints each include against the rule as
file:line; the exit status is 1 when there is one. check_layers.py --self-test plants an upward include in a
copy of a small tree and checks that the rule catches it and passes the tree without it.
"""
import os
import re
import sys
import tempfile

ARROWS = {
    "platform": [],
    "tv": ["platform"],
    "engine": ["platform"],
    "store": ["engine"],
    "record": ["store", "tv"],
    "browse": ["store", "tv"],
    "print": ["browse", "store", "tv"],
    "disc": ["store"],
    "app": ["record", "browse", "print", "disc", "tv"],
    "tools": ["disc", "store", "engine", "platform", "tv"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def Reach(layer):
    """The layers that layer may include: itself and every layer its arrows reach."""
    seen = {layer}
    todo = list(ARROWS[layer])
    while todo:
        below = todo.pop()
        if below not in seen:
            seen.add(below)
            todo.extend(ARROWS[below])
    return seen


def Violations(root):
    """(file, line number, include) for every include against the rule below root."""
    found = []
    for layer in ARROWS:
        allowed = Reach(layer)
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/")[0]
                        if target in ARROWS and target not in allowed:
                            found.append((os.path.relpath(path, root), number, match.group(1)))
    return found


def Check(root):
    found = Violations(root)
    for path, number, include in found:
        print(f'{path}:{number}: includes "{include}" against the layer rule', file=sys.stderr)
    return 1 if found else 0


def SelfTest():
    with tempfile.TemporaryDirectory(prefix="kavelo-layers-") as root:
        files = {
            "platform/console.h": "#include <string>\n",
            "engine/dbf_table.h": '#include "platform/console.h"\n',
            "store/records.h": '#include "engine/dbf_table.h"\n',
            "app/commands.h": '#include "store/records.h"\n#include "platform/console.h"\n',
            "tools/kavelo-db/main.cpp": '#include "store/records.h"\n',
        }
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as out:
                out.write(text)
        clean = Violations(root)
        with open(os.path.join(root, "engine/dbf_table.h"), "a", encoding="utf-8") as out:
            out.write('#include "app/commands.h"\n')
        with open(os.path.join(root, "tools/kavelo-db/main.cpp"), "a", encoding="utf-8") as out:
            out.write('#include "app/commands.h"\n')
        planted = Violations(root)
    expected = [("engine/dbf_table.h", 2, "app/commands.h"),
                ("tools/kavelo-db/main.cpp", 2, "app/commands.h")]
    if clean or sorted(planted) != expected:
        print(f"layer check self-test failed: clean tree {clean}, planted {planted}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(SelfTest())
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(Check(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)))
