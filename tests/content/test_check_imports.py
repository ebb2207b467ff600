"""The include rule's check: it must name each include that runs the wrong way, and pass a clean tree."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
ROOT = TOOLS.parent


def check(root):
    return subprocess.run([sys.executable, str(TOOLS / "check_imports.py"), str(root)],
                          capture_output=True, text=True)


class CheckImportsTest(unittest.TestCase):
    def test_the_source_tree_keeps_the_rule(self):
        run = check(ROOT)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_each_wrong_way_include_is_named_with_its_line(self):
        cases = [
            ("platform/core/Thing.cpp", '#include "platform/reflect/Registry.h"',
             "platform/core may not include platform/reflect"),
            ("platform/physics/Thing.cpp", '#include "platform/ui/EventSystem.h"',
             "platform/physics may not include platform/ui"),
            ("audio/Thing.cpp", '#include "learning/GameManager.h"', "audio may not include learning"),
            ("shell/Thing.cpp", '#include "platform/sdl/SdlApp.h"', "shell may not include platform/sdl"),
            ("platform/ui/Thing.cpp", "#include <SDL.h>", "only platform/sdl sees SDL"),
        ]
        for path, include, why in cases:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as tmp:
                source = pathlib.Path(tmp) / path
                source.parent.mkdir(parents=True)
                source.write_text('#include "' + path.rsplit("/", 1)[0] + '/Own.h"\n\n' + include + "\n")
                run = check(tmp)
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"{path}:3: ", run.stderr)
                self.assertIn(why, run.stderr)

    def test_arrows_that_run_down_pass(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = pathlib.Path(tmp) / "quiz" / "Thing.cpp"
            source.parent.mkdir(parents=True)
            source.write_text('#include "learning/GameManager.h"\n#include "platform/ui/Button.h"\n#include <vector>\n')
            run = check(tmp)
            self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
