#!/usr/bin/env python3
# The READMEs' check on small trees of its own: each name that is not there is reported and fails it,
# and a tree whose READMEs name only what exists passes.
import os
import unittest

from tree_check import run_on_tree

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-readmes")

SOUND = {
    ".gitignore": "/build*/\n/bench/data/\n*.user\n",
    "Makefile": "JOBS ?= 2\n.PHONY: run test\nrun: configure\n\t@true\ntest bench: deps\n\t@true\n",
    "services/Tabs.h": "#pragma once\n",
    "scripts/install-deps": "",
    "tests/fuzz/corpus/kwd/seed": "",
    "README.md": (
        "    make run     # builds and starts\n"
        "Includes name their folder (`#include \"services/Tabs.h\"`); `scripts/install-deps` installs;\n"
        "`make run FILES=\"a.txt b.txt\"` and `make bench FILTER=cp932`; `build/bin/grep FOLDER \"*.txt\"`,\n"
        "`build-san/bin/`, `bench/data/` and `tests/fuzz/corpus/<target>/` are made or stand for names;\n"
        "`~/.local/share/Q`, `$XDG_RUNTIME_DIR/q/s-<pid>.sock` and `/usr/bin` are the system's.\n"),
    "tests/README.md": "- fuzz/: `fuzz/corpus/<target>/` beside it, `fuzz/corpus/kwd/`.\n",
}


def run_check(files):
    return run_on_tree(SCRIPT, files)


class CheckReadmes(unittest.TestCase):
    def test_a_tree_naming_only_what_exists_passes(self):
        self.assertEqual(run_check(SOUND), (0, ""))

    def test_each_missing_name_is_reported_and_fails_the_check(self):
        cases = [
            ("include of a file in another folder", "Includes (`#include \"services/TabSets.h\"`).\n",
             "README.md: includes services/TabSets.h, which is no file of the repository"),
            ("include outside backticks", "#include \"base/Gone.h\"\n",
             "README.md: includes base/Gone.h, which is no file of the repository"),
            ("script", "Run `scripts/install-all` first.\n",
             "README.md: names scripts/install-all, which is not in the repository"),
            ("folder", "The `engine/` floor.\n", "README.md: names engine/, which is not in the repository"),
            ("folder before a stand-in name", "Seeds in `tests/corpus/<target>/`.\n",
             "README.md: names tests/corpus/<target>/, which is not in the repository"),
            ("make target in backticks", "Then `make check JOBS=2`.\n",
             "README.md: names make check, which the Makefile has no target for"),
            ("make target in a code block", "    make install   # copies\n",
             "README.md: names make install, which the Makefile has no target for"),
            ("beside a folder the build makes", "Data in `bench/datum/`.\n",
             "README.md: names bench/datum/, which is not in the repository"),
        ]
        for name, text, fault in cases:
            with self.subTest(name):
                code, output = run_check({**SOUND, "README.md": text})
                self.assertEqual(code, 1)
                self.assertIn(fault, output.splitlines())

    def test_a_folders_readme_names_paths_from_its_folder_or_the_top(self):
        code, output = run_check({**SOUND, "tests/README.md": "- `fuzz/gone/` and `corpus/x`.\n"})
        self.assertEqual(code, 1)
        self.assertEqual(output.splitlines(), ["tests/README.md: names fuzz/gone/, which is not in the repository",
                                               "tests/README.md: names corpus/x, which is not in the repository"])


if __name__ == "__main__":
    unittest.main()
