#!/usr/bin/env python3
"""Checks that every asset reference (KIND:NAME) in the content's YAML files names an asset that exists.

Prints FILE:LINE: unknown asset 'KIND:NAME' for each one that does not, and exits 1.
"""
import argparse
import pathlib
import sys

import asset_refs


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", required=True, help="the content folder (art, templates)")
    ap.add_argument("--assets", required=True, help="the generated asset folder (pictures, voices, ...)")
    ap.add_argument("scan", nargs="*", help="folders or files to check (default: the whole content folder)")
    args = ap.parse_args()

    files = []
    for target in map(pathlib.Path, args.scan or [args.content]):
        files += asset_refs.yaml_files(target) if target.is_dir() else [target]
    errors, count = [], 0
    for path, line, kind, name in asset_refs.scan(files):
        count += 1
        if not asset_refs.NAME.match(name):
            errors.append(f"{path}:{line}: bad asset name '{kind}:{name}' (lowercase ASCII, digits, underscores)")
        elif not any(f.is_file() for f in asset_refs.candidates(kind, name, args.content, args.assets)):
            errors.append(f"{path}:{line}: unknown asset '{kind}:{name}'")
    if errors:
        sys.exit("\n".join(errors))
    print(f"assets: {count} references in {len(files)} files, all found")


if __name__ == "__main__":
    main()
