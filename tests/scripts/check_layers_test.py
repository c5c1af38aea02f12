#!/usr/bin/env python3
# The layer check on small trees of its own: each fault it exists for is reported and fails it, and a
# tree without faults passes.
import os
import unittest

from tree_check import run_on_tree

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

SOUND = {
    "platform/Codec.h": "#pragma once\n",
    "platform/README.md": "- Codec: the codec.\n",
    "engine/Editor.cpp": '#include "platform/Codec.h"\n',
    "engine/README.md": "- Editor: the control, on the Codec of platform/.\n",
}


def run_check(files):
    return run_on_tree(SCRIPT, files)


class CheckLayers(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        self.assertEqual(run_check(SOUND), (0, ""))

    def test_each_fault_is_named_and_fails_the_check(self):
        cases = [
            ("unit missing from its map", {"engine/EditorPaint.cpp": ""},
             "engine/README.md: does not list the unit engine/EditorPaint"),
            ("unit named only in a map's prose", {"engine/Paint.cpp": "",
                                                  "engine/README.md": "- Editor: the control, drawn by Paint.\n"},
             "engine/README.md: does not list the unit engine/Paint"),
            ("map listing a gone unit of two parts", {"engine/README.md": "- Editor, EditorGone: the control.\n"},
             "engine/README.md: lists EditorGone, which is no unit of engine/"),
            ("map listing a gone unit of one word", {"engine/README.md": "- Editor (with Monitors): the control.\n"},
             "engine/README.md: lists Monitors, which is no unit of engine/"),
            ("map listing another folder's unit", {"engine/README.md": "- Editor and Codec: the control.\n"},
             "engine/README.md: lists Codec, which is no unit of engine/"),
            ("item that is no list of names", {"engine/README.md": "- Editor: the control.\n- The rest: Editor.\n"},
             'engine/README.md: the item "- The rest:" is not a list of unit names'),
            ("prose naming a gone unit", {"engine/README.md": "- Editor: the control, not EditorGone.\n"},
             "engine/README.md: names EditorGone, which is no unit of the program"),
            ("folder without a map", {"engine/README.md": None},
             "engine/: has no README.md naming its units"),
            ("include running upward", {"platform/Codec.h": '#include "engine/Editor.h"\n', "engine/Editor.h": "",
                                        "engine/README.md": "- Editor: the control.\n"},
             "platform/Codec.h:1: includes engine/Editor.h of a layer above platform/"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                files = {**SOUND, **change}
                files = {path: text for path, text in files.items() if text is not None}
                code, output = run_check(files)
                self.assertEqual(code, 1)
                self.assertIn(fault, output.splitlines())

    def test_a_unit_listed_with_its_helpers_in_brackets_passes(self):
        files = {**SOUND, "engine/Paint.cpp": "", "engine/Keys.h": "", "engine/Mouse.h": "",
                 "engine/README.md": "- Editor (with Paint, Keys) and Mouse: the control,\n  wrapped.\n"}
        self.assertEqual(run_check(files), (0, ""))

    def test_code_names_and_file_names_in_a_map_are_no_units(self):
        files = {**SOUND, "engine/README.md": "- Editor: the control; `SetText`, FileRowColHistry.ini, \"TabText\".\n"}
        self.assertEqual(run_check(files), (0, ""))


if __name__ == "__main__":
    unittest.main()
