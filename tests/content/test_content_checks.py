"""The content checks themselves: each must fail on the fault it exists to catch, naming file and line.

Runs the tools as the build runs them (their command lines) on small content folders made here.
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import check_art  # noqa: E402
import check_audio  # noqa: E402


def run_tool(script, *args):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, str(TOOLS / script), *map(str, args)],
                          capture_output=True, text=True, env=env)


def write(path, text=""):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    return path


class Folders(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._tmp.name)
        self.content, self.assets = self.root / "content", self.root / "assets"
        for f in ("art/sky.svg", "templates/card.yaml"):
            write(self.content / f)
        for f in ("pic/cat.svg", "voice/ayam.ogg", "sfx/pop.wav", "music/home.ogg", "fonts/andika.ttf"):
            write(self.assets / f)

    def tearDown(self):
        self._tmp.cleanup()


class AssetReferenceCheck(Folders):
    GOOD = """\
# a comment may name voice:nothing without harm
name: Card
picture: pic:cat
background: "art:sky"
voices: [voice:ayam, 'sfx:pop']
music: music:home   # music:nothing in a comment is ignored too
font: font:andika
spawn: template:card
text: "start:here is no reference"
"""

    def check(self, scene):
        write(self.content / "scenes" / "home.yaml", scene)
        return run_tool("check_assets.py", "--content", self.content, "--assets", self.assets)

    def test_every_kind_found_in_every_form(self):
        r = self.check(self.GOOD)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("7 references", r.stdout)

    def test_a_wrong_reference_fails_with_file_line_and_name(self):
        scene = self.content / "scenes" / "home.yaml"
        cases = [  # (line replaced, new text, expected message)
            (3, "picture: pic:kat", "unknown asset 'pic:kat'"),
            (4, 'background: "art:skye"', "unknown asset 'art:skye'"),
            (5, "voices: [voice:ayam, voice:ayaam]", "unknown asset 'voice:ayaam'"),
            (6, "music: music:hom", "unknown asset 'music:hom'"),
            (8, "spawn: template:cards", "unknown asset 'template:cards'"),
            (3, "picture: pic:Cat", "bad asset name 'pic:Cat'"),
        ]
        for line, text, message in cases:
            with self.subTest(text):
                lines = self.GOOD.splitlines()
                lines[line - 1] = text
                r = self.check("\n".join(lines) + "\n")
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(f"{scene}:{line}: {message}", r.stderr)

    def test_reports_every_fault_not_only_the_first(self):
        r = self.check("a: voice:one\nb: sfx:two\n")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(":1: unknown asset 'voice:one'", r.stderr)
        self.assertIn(":2: unknown asset 'sfx:two'", r.stderr)


class IconCheck(Folders):
    ICONS = {"width": 32, "height": 32,
             "icons": {"cat": {"body": '<path fill="#F90" d="M2 2h28v28H2z"/>'},
                       "masked": {"body": '<mask id="m"><path d="M0 0h8v8z"/></mask><path mask="url(#m)" d="M0 0h9v9z"/>'}},
             "aliases": {"cat-left": {"parent": "cat", "hFlip": True}}}

    def extract(self, scene):
        write(self.content / "scenes" / "home.yaml", scene)
        icons = write(self.root / "icons.json", json.dumps(self.ICONS))
        return run_tool("pictures.py", "--content", self.content, "--icons", icons, "--out", self.assets / "pic")

    def test_extracts_named_icons_and_aliases_and_drops_stale_ones(self):
        write(self.assets / "pic" / "old.svg")
        r = self.extract("a: pic:cat\nb: [pic:cat_left]\n")
        self.assertEqual(r.returncode, 0, r.stderr)
        pic = self.assets / "pic"
        self.assertEqual(sorted(p.name for p in pic.glob("*.svg")), ["cat.svg", "cat_left.svg"])
        self.assertIn('viewBox="0 0 32 32"', (pic / "cat.svg").read_text())
        self.assertIn("scale(-1 1)", (pic / "cat_left.svg").read_text())

    def test_an_icon_the_set_lacks_or_cannot_draw_fails(self):
        scene = self.content / "scenes" / "home.yaml"
        for text, message in [("b: pic:dgo", "unknown picture 'pic:dgo'"),
                              ("b: pic:masked", "picture 'pic:masked' uses <mask>")]:
            with self.subTest(text):
                r = self.extract(f"a: pic:cat\n{text}\n")
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(f"{scene}:2: {message}", r.stderr)


class ArtCheck(Folders):
    def test_flags_what_the_loader_cannot_draw_or_misreads(self):
        cases = [  # (line 2 of the file, expected problem)
            ('<rect width="9" height="9" fill="#FF5A5F"/>', None),
            ('<linearGradient id="g" x1="0%" y2="100%"/>', None),
            ('<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y2="720"/>', None),
            ('<text x="1">A</text>', "<text> is not drawn"),
            ('<use href="#a"/>', "<use> is not drawn"),
            ('<clipPath id="c"/>', "<clipPath> is not drawn"),
            ('<rect width="9" height="9" fill="#FF5A5F80"/>', "has an alpha byte"),
            ('<radialGradient id="g" cx="0.5" r="50%"/>', 'gradient cx="0.5" is read as pixels'),
        ]
        for body, problem in cases:
            with self.subTest(body):
                svg = write(self.content / "art" / "a.svg", f'<svg viewBox="0 0 9 9">\n{body}\n</svg>\n')
                found = check_art.problems(svg)
                if problem is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertEqual(found[0][0], 2)
                    self.assertIn(problem, found[0][1])


class VoiceCheck(Folders):
    def sox(self, name, *synth):
        subprocess.run(["sox", "-n", "-r", "22050", str(self.assets / "voice" / f"{name}.ogg"), *synth], check=True)

    def test_flags_silent_short_long_and_missing_voices(self):
        self.sox("good", "synth", "0.8", "sine", "440")
        self.sox("silent", "trim", "0", "1")
        self.sox("short", "synth", "0.1", "sine", "440")
        self.sox("long", "synth", "3.5", "sine", "440")
        words = write(self.content / "data" / "suara.yaml",
                      'good: "a"\nsilent: "b"\nshort: "c"\nlong: "d"\nmissing: "e"\n')
        errors = check_audio.check_voices(words, self.assets / "voice")
        expected = {"silent": ":2: voice 'silent' is silent", "short": ":3: voice 'short' lasts 0.10 s",
                    "long": ":4: voice 'long' lasts 3.50 s", "missing": ":5: voice 'missing' missing"}
        self.assertEqual(len(errors), len(expected), errors)
        for name, message in expected.items():
            with self.subTest(name):
                self.assertTrue(any(message in e for e in errors), errors)


class PageCheck(Folders):
    """Colouring pages rasterised by the game's loader: a gap where lines should meet, or a sliver."""
    HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="900" height="1200" viewBox="0 0 900 1200">\n'
            '<g fill="none" stroke="#000000" stroke-width="18" stroke-linejoin="round" stroke-linecap="round">\n')

    def page(self, name, *elements):
        write(self.content / f"art/warna_{name}.svg", self.HEAD + "\n".join(elements) + "\n</g>\n</svg>\n")

    def check(self):
        svg2png = os.environ.get("TUNAS_SVG2PNG")
        self.assertTrue(svg2png, "TUNAS_SVG2PNG names the build's tunas_svg2png")
        return run_tool("check_pages.py", "--art", self.content / "art", "--svg2png", svg2png)

    def test_lines_that_meet_and_free_ends_pass(self):
        # A bowl closed by a lid whose ends overlap the bowl's rim, and a stalk with a free end.
        self.page("mangkuk", '<path d="M200 500 C200 800 700 800 700 500 Z"/>',
                  '<path d="M200 500 C250 300 650 300 700 500"/>', '<path d="M450 360 L450 200"/>')
        done = self.check()
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("warna_mangkuk: 3 regions", done.stdout)

    def test_a_lid_that_stops_short_and_a_sliver_fail(self):
        self.page("bocor", '<path d="M200 500 C200 800 700 800 700 500 Z"/>',
                  '<path d="M200 500 C250 300 650 300 680 480"/>')
        self.page("celah", '<rect x="100" y="300" width="300" height="300"/>',
                  '<rect x="380" y="300" width="300" height="300"/>')
        done = self.check()
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("warna_bocor.svg:4: the line ending at (680, 480) stops short of another line", done.stderr)
        self.assertRegex(done.stderr, r"warna_celah.svg:1: a region of \d+ pixels at \(38\d, 3\d\d\) is too small")
        self.assertNotIn("warna_celah.svg:3", done.stderr)


if __name__ == "__main__":
    unittest.main()
