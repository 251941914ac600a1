#!/usr/bin/env python3
"""Compares two state dumps (--dump-state files) and lists what differs.

Widget rectangles of objects that are switched off in the hierarchy are left out with
--skip-hidden-rects: an older engine kept the rectangle of the last layout that showed such a
widget, which depends on how often layouts ran, not on the game's state.
Exit status 0 when the dumps agree, 1 when they differ."""
import json
import sys


def masked(dump, skip_hidden_rects):
    for obj in dump.get("objects", []):
        rect = obj.get("components", {}).get("RectTransform")
        if skip_hidden_rects and rect is not None and not obj.get("active", True):
            rect.pop("screenRect", None)
    return dump


def main(argv):
    skip = "--skip-hidden-rects" in argv
    files = [a for a in argv[1:] if not a.startswith("--")]
    if len(files) != 2:
        print(__doc__)
        return 2
    a, b = (masked(json.load(open(f)), skip) for f in files)
    differences = 0
    for key in sorted(set(a) | set(b)):
        if key != "objects" and a.get(key) != b.get(key):
            print(f"{key}: {a.get(key)!r} != {b.get(key)!r}")
            differences += 1
    objects_a, objects_b = a.get("objects", []), b.get("objects", [])
    if len(objects_a) != len(objects_b):
        print(f"objects: {len(objects_a)} != {len(objects_b)}")
        differences += 1
    for x, y in zip(objects_a, objects_b):
        if x != y:
            differences += 1
            if differences <= 20:
                keys = [k for k in set(x) | set(y) if x.get(k) != y.get(k)]
                print(f"object {x.get('id')} {x.get('name')!r} ({'active' if x.get('active', True) else 'hidden'}): {', '.join(sorted(keys))}")
    print("same" if differences == 0 else f"{differences} difference(s)")
    return 0 if differences == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
