#!/usr/bin/env python3
# The test-place check on small trees of its own: a test file out of its place is reported and fails
# it, a reason in the fixed form lets it pass, and a tree without faults passes.
import os
import unittest

from tree_check import run_on_tree

SCRIPT = os.path.join(os.path.dirname(__file__), "check_test_places.py")

SOUND = {
    "platform/Codec.h": "",
    "engine/Editor.h": "",
    "editor/search/Matcher.h": "",
    "tests/platform/CodecTest.cpp": "",
    "tests/engine/EditorTest.cpp": "",
    "tests/search/MatcherTest.cpp": "",
    "tests/engine/ScrollingTest.cpp": "",
    "tests/engine/CMakeLists.txt": "quillet_test(engine_tests\n  SOURCES\n    EditorTest.cpp\n  LIBS quillet_engine)\n",
}


def run_check(files):
    return run_on_tree(SCRIPT, files)


class CheckTestPlaces(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        self.assertEqual(run_check(SOUND), (0, ""))

    def test_a_reason_in_the_fixed_form_lets_a_test_lie_elsewhere(self):
        files = {**SOUND, "tests/engine/CodecTest.cpp": "// The codec.\n// In engine_tests: it needs the editor.\n"}
        self.assertEqual(run_check(files), (0, ""))

    def test_each_fault_is_named_and_fails_the_check(self):
        cases = [
            ("test of a lower unit above it", {"tests/engine/CodecTest.cpp": "// The codec.\n"},
             "tests/engine/CodecTest.cpp: lies outside tests/platform/, the tests of its unit, and says no reason"),
            ("test of a sub-folder's unit in the folder's tests", {"editor/app/Window.h": "", "tests/editor/WindowTest.cpp": ""},
             "tests/editor/WindowTest.cpp: lies outside tests/editor/app/, the tests of its unit, and says no reason"),
            ("reason past the first lines", {"tests/engine/CodecTest.cpp": "\n" * 5 + "// In engine_tests: late.\n"},
             "tests/engine/CodecTest.cpp: lies outside tests/platform/, the tests of its unit, and says no reason"),
            ("reason naming no program of its folder", {"tests/engine/CodecTest.cpp": "// In platform_tests: it moved.\n"},
             "tests/engine/CodecTest.cpp: its reason names platform_tests, which is no test program of tests/engine/"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                code, output = run_check({**SOUND, **change})
                self.assertEqual(code, 1)
                self.assertIn(fault, output.splitlines())


if __name__ == "__main__":
    unittest.main()
