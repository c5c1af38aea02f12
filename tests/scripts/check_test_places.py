#!/usr/bin/env python3
# The test files' places: a test file named for a unit of the program (tests/<dir>/<Unit>Test.cpp)
# lies in the test folder of that unit's folder, where its library's test program is, or says in its
# first lines why it is in another program, in the form "// In <program>: <why>", <program> being a
# test program of the folder it lies in. Prints every test file out of its place and fails when there
# is any.
#
#   tests/scripts/check_test_places.py [ROOT]
import importlib.machinery
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The layer check's table of the program's folders.
_loader = importlib.machinery.SourceFileLoader("check_layers", os.path.join(HERE, "..", "..", "scripts", "check-layers"))
_spec = importlib.util.spec_from_loader("check_layers", _loader)
check_layers = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_layers)

# Folders whose tests have a folder of their own under tests/ that is not the folder's path.
TEST_FOLDER = {"editor/search": "search", "editor/import": "import"}
# The rooms of base/ share one test program, base_tests, in tests/base/.
TEST_FOLDER.update({f"base/{room}": "base" for room in (
    "sjistext", "system", "store", "hooks", "greptool", "controls", "grids", "windows", "messages", "forms",
    "menus", "filedialogs", "dialogs")})
REASON = re.compile(r"^// In (\w+): \S")
REASON_LINES = 5
PROGRAM = re.compile(r"(?:quillet_test|add_executable)\(\s*(\w+)")


def units_by_name(root):
    folders = {}
    for folder in check_layers.RANK:
        if os.path.isdir(os.path.join(root, folder)):
            for unit in check_layers.units_of(root, folder):
                folders.setdefault(unit, set()).add(folder)
    return folders


def programs_of(root, test_dir):
    """The test programs defined in the CMakeLists.txt of tests/<test_dir> or of a folder above it."""
    programs = set()
    while test_dir:
        path = os.path.join(root, "tests", test_dir, "CMakeLists.txt")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                programs.update(PROGRAM.findall(f.read()))
        test_dir = os.path.dirname(test_dir)
    return programs


def reason_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for _, line in zip(range(REASON_LINES), f):
            match = REASON.match(line)
            if match:
                return match.group(1)
    return None


def misplaced_tests(root):
    units = units_by_name(root)
    tests = os.path.join(root, "tests")
    for folder, dirs, files in os.walk(tests):
        dirs.sort()
        test_dir = os.path.relpath(folder, tests)
        for name in sorted(files):
            if not name.endswith("Test.cpp"):
                continue
            unit = name[: -len("Test.cpp")]
            homes = {TEST_FOLDER.get(home, home) for home in units.get(unit, ())}
            if not homes or test_dir in homes:
                continue
            source = f"tests/{test_dir}/{name}"
            program = reason_of(os.path.join(folder, name))
            if program is None:
                places = " or ".join(f"tests/{home}/" for home in sorted(homes))
                yield f"{source}: lies outside {places}, the tests of its unit, and says no reason"
            elif program not in programs_of(root, test_dir):
                yield f"{source}: its reason names {program}, which is no test program of tests/{test_dir}/"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..")
    faults = list(misplaced_tests(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_test_places: {len(faults)} test files out of their place", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
