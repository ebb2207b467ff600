#!/usr/bin/env python3
"""Extracts the pictures that the content names (pic:NAME) from the fluent-emoji-flat icon set.

pic:NAME is the icon's own name with '-' written as '_' (pic:soccer_ball is the icon soccer-ball).
Fails, naming file, line and reference, when the set has no such icon or when the icon needs SVG
features that the game's loader cannot draw.
"""
import argparse
import json
import pathlib
import re
import sys

import asset_refs

# nanosvg (SDL_image's SVG loader) ignores these, so an icon using them would draw wrong.
UNSUPPORTED = ("use", "clipPath", "mask", "pattern", "filter", "text", "image")


def resolve(icons, name):
    """The icon's body and box, following aliases (flips and turns of another icon)."""
    data, transforms = icons["icons"], []
    seen = set()
    while name not in data:
        alias = icons.get("aliases", {}).get(name)
        if alias is None or name in seen:
            return None
        seen.add(name)
        transforms.append(alias)
        name = alias["parent"]
    icon = data[name]
    left, top = icon.get("left", icons.get("left", 0)), icon.get("top", icons.get("top", 0))
    width, height = icon.get("width", icons.get("width", 16)), icon.get("height", icons.get("height", 16))
    body = icon["body"]
    for t in transforms:
        ops = []
        if t.get("hFlip"):
            ops.append(f"translate({2 * left + width} 0) scale(-1 1)")
        if t.get("vFlip"):
            ops.append(f"translate(0 {2 * top + height}) scale(1 -1)")
        if t.get("rotate"):
            cx, cy = left + width / 2, top + height / 2
            ops.append(f"rotate({90 * t['rotate']} {cx} {cy})")
        if ops:
            body = f'<g transform="{" ".join(ops)}">{body}</g>'
    return body, (left, top, width, height)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", required=True, help="the content folder to scan")
    ap.add_argument("--icons", required=True, help="icons.json of @iconify-json/fluent-emoji-flat")
    ap.add_argument("--out", required=True, help="folder for NAME.svg")
    args = ap.parse_args()

    icons_path = pathlib.Path(args.icons)
    if not icons_path.is_file():
        sys.exit(f"pictures: {icons_path} is missing; run 'npm ci' in the repository (scripts/setup does)")
    icons = json.loads(icons_path.read_text(encoding="utf-8"))

    wanted = {}
    for path, line, kind, name in asset_refs.scan(asset_refs.yaml_files(args.content)):
        if kind == "pic":
            wanted.setdefault(name, (path, line))

    errors, pictures = [], {}
    for name, (path, line) in sorted(wanted.items()):
        icon = resolve(icons, name.replace("_", "-")) if asset_refs.NAME.match(name) else None
        if icon is None:
            errors.append(f"{path}:{line}: unknown picture 'pic:{name}' (fluent-emoji-flat has no such icon)")
            continue
        bad = [t for t in UNSUPPORTED if re.search(rf"<{t}[\s>/]", icon[0])]
        if bad:
            errors.append(f"{path}:{line}: picture 'pic:{name}' uses <{bad[0]}>, which the game cannot draw")
            continue
        pictures[name] = icon
    if errors:
        sys.exit("\n".join(errors))

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for stale in out.glob("*.svg"):
        if stale.stem not in pictures:
            stale.unlink()
    for name, (body, (left, top, width, height)) in pictures.items():
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * 8}" height="{height * 8}" '
               f'viewBox="{left} {top} {width} {height}">{body}</svg>\n')
        target = out / f"{name}.svg"
        if not target.exists() or target.read_text(encoding="utf-8") != svg:
            target.write_text(svg, encoding="utf-8")
    package = icons_path.parent / "package.json"
    version = json.loads(package.read_text(encoding="utf-8")).get("version", "") if package.is_file() else ""
    (out / "LICENSE.txt").write_text(
        "Pictures from Fluent Emoji Flat by Microsoft Corporation, MIT licence,\n"
        f"https://github.com/microsoft/fluentui-emoji (npm package @iconify-json/fluent-emoji-flat {version}).\n", encoding="utf-8")
    print(f"pictures: {len(pictures)} icons")


if __name__ == "__main__":
    main()
