#!/usr/bin/env python3
"""Draws every card of the decks on one PNG: picture, letter, word, syllables and the card's colour.

Pictures are rasterised by tunas_svg2png (the game's own SVG loader); ImageMagick lays out the
tiles and writes the text in Andika.
"""
import argparse
import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

import content_yaml

TILE_W, TILE_H, PICTURE = 220, 300, 150


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: {r.stderr.strip()}")


def picture_file(ref, content, assets):
    kind, _, name = str(ref).partition(":")
    folder = {"pic": pathlib.Path(assets) / "pic", "art": pathlib.Path(content) / "art"}.get(kind)
    if folder is None:
        raise RuntimeError(f"{ref.line}: picture '{ref}' is neither pic: nor art:")
    return folder / f"{name}.svg"


def tile(card, index, args, tmp, deck):
    where = f"{deck}:{card.line}"
    try:
        r, g, b = (int(c) for c in card["color"][:3])
        word = card["words"][0]
        syllables = " · ".join(word["sukuKata"])
        text = "".join(word["sukuKata"])
        svg = picture_file(card["picture"], args.content, args.assets)
    except (KeyError, IndexError, ValueError, TypeError) as e:
        raise RuntimeError(f"{where}: card lacks a field the sheet shows ({e})") from None
    png = os.path.join(tmp, f"{deck.stem}.{index:02}.pic.png")
    run([args.svg2png, str(svg), png, str(PICTURE), str(PICTURE)])
    out = os.path.join(tmp, f"{deck.stem}.{index:02}.png")
    ink = "#2b2d42"
    band_ink = "white" if 0.299 * r + 0.587 * g + 0.114 * b < 110 else ink
    run(["convert", "-size", f"{TILE_W}x{TILE_H}", "xc:white",
         "-fill", f"rgb({r},{g},{b})", "-stroke", "#c8ccd8", "-draw", f"roundrectangle 8,8 {TILE_W - 9},52 12,12",
         "-stroke", "none", png, "-gravity", "north", "-geometry", "+0+62", "-composite",
         "-font", args.font, "-fill", band_ink,
         "-pointsize", "34", "-annotate", "+0+6", str(card["alphabet"]),
         "-fill", ink, "-pointsize", "30", "-annotate", "+0+218", text,
         "-fill", "#6b7080", "-pointsize", "22", "-annotate", "+0+258", syllables, out])
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("decks", nargs="+", help="deck files (lists of cards)")
    ap.add_argument("--content", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--svg2png", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        sections = []
        try:
            for deck in map(pathlib.Path, args.decks):
                cards = content_yaml.load(deck)
                tiles = [f.result() for f in [pool.submit(tile, c, i, args, tmp, deck) for i, c in enumerate(cards)]]
                section = os.path.join(tmp, f"{deck.stem}.sheet.png")
                run(["montage"] + tiles + ["-font", args.font, "-pointsize", "28",
                                           "-title", f"{deck.stem} ({len(cards)})", "-tile", "10x",
                                           "-geometry", "+6+6", "-background", "#eef1f7", section])
                sections.append(section)
        except (RuntimeError, content_yaml.YamlError) as e:
            sys.exit(f"contact sheet: {e}")
        run(["convert"] + sections + ["-background", "#eef1f7", "-gravity", "center", "-append", "+repage", "-depth", "8", args.out])
    print(f"contact sheet: {args.out}")


if __name__ == "__main__":
    main()
