#!/usr/bin/env python3
"""Draws the game's icon from its own art: the owl (content/art/owl.svg) on a rounded sky square.

Writes one square SVG, the scalable icon; the build rasterises it at the usual sizes with the
game's own SVG loader.
"""
import argparse
import pathlib
import re
import sys

SIZE = 512
MARGIN = 40


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--owl", required=True, help="the owl's SVG")
    ap.add_argument("--out", required=True, help="the icon's SVG")
    args = ap.parse_args()
    text = pathlib.Path(args.owl).read_text(encoding="utf-8")
    head = re.search(r'<svg[^>]*\bviewBox="0 0 ([\d.]+) ([\d.]+)"[^>]*>', text)
    if not head or "</svg>" not in text:
        sys.exit(f"{args.owl}:1: expected an <svg> with a viewBox from 0 0")
    width, height = float(head.group(1)), float(head.group(2))
    body = text[head.end():text.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->\n?", "", body, flags=re.S)
    scale = (SIZE - 2 * MARGIN) / max(width, height)
    dx, dy = (SIZE - width * scale) / 2, (SIZE - height * scale) / 2
    icon = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            '<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#6CCBF5"/><stop offset="100%" stop-color="#D6F3FF"/></linearGradient></defs>\n'
            f'<rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="96" fill="url(#sky)"/>\n'
            f'<ellipse cx="{SIZE / 2}" cy="{SIZE - MARGIN - 6}" rx="150" ry="22" fill="#43A547" opacity="0.5"/>\n'
            f'<g transform="translate({dx:.2f} {dy:.2f}) scale({scale:.5f})">{body}</g>\n</svg>\n')
    pathlib.Path(args.out).write_text(icon, encoding="utf-8")


if __name__ == "__main__":
    main()
