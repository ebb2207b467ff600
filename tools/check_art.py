#!/usr/bin/env python3
"""Checks the project's own SVG art against what the game's loader (SDL_image's nanosvg) can draw.

Each file must avoid the elements nanosvg ignores, the two forms it misreads (#RRGGBBAA colours come
out black; bare gradient coordinates such as y2="1" are read as pixels, not fractions of the box),
and must rasterise through tunas_svg2png to a picture that is not empty. Prints FILE:LINE: problem.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

import pictures

_HEX8 = re.compile(r'"#[0-9A-Fa-f]{8}"')
_GRADIENT = re.compile(r"<(linear|radial)Gradient\b[^>]*>")
_BARE = re.compile(r'\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="(-?[\d.]+)"')
_SIZE = re.compile(r'<svg\b[^>]*\bviewBox="[-\d.]+ [-\d.]+ ([\d.]+) ([\d.]+)"')


def problems(path):
    text = path.read_text(encoding="utf-8")
    line_of = lambda pos: text.count("\n", 0, pos) + 1
    found = []
    for tag in pictures.UNSUPPORTED:
        for m in re.finditer(rf"<{tag}[\s>/]", text):
            found.append((line_of(m.start()), f"<{tag}> is not drawn by the game's loader"))
    for m in _HEX8.finditer(text):
        found.append((line_of(m.start()), f"colour {m.group(0)} has an alpha byte; the loader draws it black"))
    for g in _GRADIENT.finditer(text):
        if 'gradientUnits="userSpaceOnUse"' in g.group(0):
            continue
        for a in _BARE.finditer(g.group(0)):
            found.append((line_of(g.start()), f'gradient {a.group(1)}="{a.group(2)}" is read as pixels; write a percentage'))
    if not _SIZE.search(text):
        found.append((1, "no viewBox on <svg>"))
    return found


def coverage(png):
    """The share of the picture's pixels that are not fully transparent."""
    out = subprocess.run(["convert", str(png), "-alpha", "extract", "-threshold", "0", "-format", "%[fx:mean]", "info:"],
                         capture_output=True, text=True)
    return float(out.stdout) if out.returncode == 0 else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--art", required=True, help="folder of NAME.svg")
    ap.add_argument("--svg2png", required=True, help="the tunas_svg2png tool")
    args = ap.parse_args()
    files = sorted(pathlib.Path(args.art).glob("*.svg"))
    errors = []
    with tempfile.TemporaryDirectory() as tmp:
        for svg in files:
            errors += [f"{svg}:{line}: {msg}" for line, msg in problems(svg)]
            size = _SIZE.search(svg.read_text(encoding="utf-8"))
            w, h = (max(1, round(float(v))) for v in size.groups()) if size else (256, 256)
            png = pathlib.Path(tmp) / (svg.stem + ".png")
            r = subprocess.run([args.svg2png, str(svg), str(png), str(w), str(h)], capture_output=True, text=True)
            if r.returncode != 0:
                errors.append(f"{svg}:1: does not load: {r.stderr.strip()}")
            elif coverage(png) == 0.0:
                errors.append(f"{svg}:1: draws nothing")
    if errors:
        sys.exit("\n".join(errors))
    print(f"art: {len(files)} pictures, all drawable")


if __name__ == "__main__":
    main()
