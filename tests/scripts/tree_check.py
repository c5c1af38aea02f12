# Running one of the tree checks on a small tree of the test's own, made in a temporary folder.
import os
import subprocess
import sys
import tempfile


def run_on_tree(script, files):
    """The check's exit code and output on a tree of the files (path: text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        return done.returncode, done.stdout
