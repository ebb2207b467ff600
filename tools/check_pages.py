#!/usr/bin/env python3
"""Checks that every colouring page fills well with the bucket.

Each art/warna_NAME.svg is rasterised at the canvas's 900 x 1200 by the game's own loader (through
tunas_svg2png); its line pixels are what the canvas keeps as outline (opaque: alpha at least half).
The paper between the lines falls into regions, the areas one tap of the bucket fills; pockets of
at most SPECK pixels the canvas inks as line (PaintCanvas::kSpeckPixels). A page fails when
- a region is smaller than MIN_REGION pixels (a sliver where lines meet, too small for a finger), or
- a line that is not closed ends near another line without touching it: the shape the two were
  to close has a gap, and paint poured inside runs out through it. An end is either on a line
  (its round cap overlaps it) or clear of every other line by NEAR pixels (a whisker, a blade of grass).
Prints FILE:LINE: problem, and one line of counts per page.
"""
import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 900, 1200
SPECK = 64         # PaintCanvas::kSpeckPixels
MIN_REGION = 1600  # 40 x 40 page pixels: about a fingertip on a phone's page
NEAR = 30          # page pixels: an end this close to another line must meet it

_ELEMENT = re.compile(r"<(path|circle|ellipse|rect|polygon|polyline|line)\b[^>]*/>")
_PATH_D = re.compile(r'\bd="([^"]*)"')
_OPAQUE = bytes(1 if b >= 128 else 0 for b in range(256))


_TOKEN = re.compile(r"[A-Za-z]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARGS = {"M": 2, "L": 2, "T": 2, "C": 6, "S": 4, "Q": 4, "A": 7, "H": 1, "V": 1, "Z": 0}


def open_ends(element):
    """The points where the element's open lines end (none for a closed shape or subpath)."""
    kind = element[1:].split(None, 1)[0]
    attr = lambda name: float(re.search(rf'\b{name}="([-\d.]+)"', element).group(1))
    if kind == "line":
        return [(attr("x1"), attr("y1")), (attr("x2"), attr("y2"))]
    if kind == "polyline":
        nums = [float(v) for v in re.findall(r"-?[\d.]+", re.search(r'\bpoints="([^"]*)"', element).group(1))]
        return [(nums[0], nums[1]), (nums[-2], nums[-1])] if len(nums) >= 4 else []
    if kind != "path":
        return []
    tokens = _TOKEN.findall(_PATH_D.search(element).group(1))
    ends, cur, start, cmd, i = [], (0.0, 0.0), None, None, 0

    def close_subpath(closed):
        if start is not None and not closed:
            ends.extend([start, cur])

    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                close_subpath(True)
                cur, start = start or cur, None
                continue
        n = _ARGS[cmd.upper()]
        args = [float(v) for v in tokens[i:i + n]]
        i += n
        rel = cmd.islower()
        base = cur if rel else (0.0, 0.0)
        if cmd.upper() == "H":
            cur = (args[0] + (cur[0] if rel else 0), cur[1])
        elif cmd.upper() == "V":
            cur = (cur[0], args[0] + (cur[1] if rel else 0))
        else:
            cur = (base[0] + args[-2], base[1] + args[-1])
        if cmd in "Mm":
            close_subpath(False)
            start = cur
            cmd = "l" if rel else "L"  # further pairs after a move are lines
    close_subpath(False)
    return ends


def mask(svg2png, svg_text, tmp, name):
    """The picture's opaque pixels (alpha at least half), as rows of bytes: 1 opaque, 0 not."""
    src, png = pathlib.Path(tmp) / f"{name}.svg", pathlib.Path(tmp) / f"{name}.png"
    src.write_text(svg_text, encoding="utf-8")
    subprocess.run([svg2png, str(src), str(png), str(WIDTH), str(HEIGHT)], check=True, capture_output=True)
    raw = subprocess.run(["convert", str(png), "-alpha", "extract", "-depth", "8", "gray:-"],
                         check=True, capture_output=True).stdout
    if len(raw) != WIDTH * HEIGHT:
        raise RuntimeError(f"{png}: {len(raw)} bytes, not {WIDTH} x {HEIGHT}")
    raw = raw.translate(_OPAQUE)
    return [raw[y * WIDTH:(y + 1) * WIDTH] for y in range(HEIGHT)]


def regions(lines):
    """The paper's regions (4-connected, as the bucket fills): a region number for each run of paper
    pixels in each row, and each region's area and a pixel of it. Runs are (row, start, end)."""
    parent = []

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    runs, above = [], []
    for y, row in enumerate(lines):
        here = [(m.start(), m.end()) for m in re.finditer(rb"\x00+", row)]
        ids = []
        j = 0
        for s, e in here:
            rid = len(parent)
            parent.append(rid)
            while j < len(above) and above[j][1] <= s:
                j += 1
            k = j
            while k < len(above) and above[k][0] < e:
                a, b = find(above[k][2]), find(rid)
                if a != b:
                    parent[a] = b
                k += 1
            ids.append((s, e, rid))
            runs.append((y, s, e, rid))
        above = ids
    area, where = {}, {}
    for y, s, e, rid in runs:
        r = find(rid)
        area[r] = area.get(r, 0) + (e - s)
        where.setdefault(r, (s, y))
    # Specks are line on the canvas: they belong to no region.
    labelled = [(y, s, e, find(rid)) for y, s, e, rid in runs if area[find(rid)] > SPECK]
    return labelled, {r: n for r, n in area.items() if n > SPECK}, where


def check(svg_path, svg2png):
    """The problems of one page as (line, text), and its count of regions."""
    text = svg_path.read_text(encoding="utf-8")
    found = []
    with tempfile.TemporaryDirectory() as tmp:
        page = mask(svg2png, text, tmp, "page")
        runs, area, where = regions(page)
        for r, n in sorted(area.items(), key=lambda kv: where[kv[0]][::-1]):
            if n < MIN_REGION:
                x, y = where[r]
                found.append((1, f"a region of {n} pixels at ({x}, {y}) is too small to fill"))
        head = text[:text.index(">", text.index("<svg")) + 1]
        group = re.search(r"<g\b[^>]*>", text)
        group = group.group(0) if group else "<g>"
        for m in _ELEMENT.finditer(text):
            ends = open_ends(m.group(0))
            if not ends:
                continue
            line = text.count("\n", 0, m.start()) + 1
            alone = mask(svg2png, head + group + m.group(0) + "</g></svg>", tmp, f"line{line}")
            for x, y in ends:
                gap = gap_at(page, alone, round(x), round(y))
                if gap:
                    found.append((line, f"the line ending at ({x:g}, {y:g}) stops short of another line: {gap}"))
    return found, len(area)


def gap_at(page, alone, x, y):
    """Why the end at (x, y) leaves a gap, or None: other lines within NEAR pixels of it must touch it."""
    others, touching = 0, False
    for py in range(max(0, y - NEAR), min(HEIGHT, y + NEAR + 1)):
        for px in range(max(0, x - NEAR), min(WIDTH, x + NEAR + 1)):
            if (px - x) ** 2 + (py - y) ** 2 > NEAR * NEAR or not page[py][px] or alone[py][px]:
                continue
            others += 1
            for qx, qy in ((px - 1, py), (px + 1, py), (px, py - 1), (px, py + 1)):
                if 0 <= qx < WIDTH and 0 <= qy < HEIGHT and alone[qy][qx]:
                    touching = True
    if others and not touching:
        return f"another line is within {NEAR} pixels of its end but does not meet it"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--art", required=True, help="folder of warna_NAME.svg")
    ap.add_argument("--svg2png", required=True, help="the tunas_svg2png tool")
    args = ap.parse_args()
    pages = sorted(pathlib.Path(args.art).glob("warna_*.svg"))
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda page: check(page, args.svg2png), pages))
    for page, (found, n) in zip(pages, results):
        errors += [f"{page}:{line}: {msg}" for line, msg in found]
        print(f"{page.stem}: {n} regions" + (f", {len(found)} problems" if found else ""))
    if errors:
        sys.exit("\n".join(errors))
    print(f"colouring pages: {len(pages)} fill well")


if __name__ == "__main__":
    main()
