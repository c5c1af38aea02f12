#!/usr/bin/env python3
# The temporary folder the test programs share (their TMPDIR): made empty before they run, and
# afterwards found empty, since every test removes what it made. What a test left is named, then
# removed, so that no run leaves anything in the system's temporary folder.
#
#   tests/scripts/test_tmp.py clear FOLDER | left-empty FOLDER
import os
import shutil
import sys


def clear(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return 0


def left_empty(folder):
    left = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    for name in left:
        path = os.path.join(folder, name)
        inside = sum(len(files) + len(dirs) for _, dirs, files in os.walk(path)) if os.path.isdir(path) else 0
        print(f"left behind: {os.fsdecode(name)!r}" + (f" ({inside} entries inside)" if inside else ""))
    shutil.rmtree(folder, ignore_errors=True)
    return 1 if left else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("clear", "left-empty"):
        sys.exit("usage: test_tmp.py clear|left-empty FOLDER")
    folder = os.fsencode(sys.argv[2])
    sys.exit(clear(folder) if sys.argv[1] == "clear" else left_empty(folder))
