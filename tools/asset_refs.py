"""Finds asset references (KIND:NAME) in the content's YAML files, with file and line."""
import pathlib
import re

KINDS = ("pic", "art", "png", "voice", "sfx", "music", "font", "template")
NAME = re.compile(r"^[a-z0-9_]+$")
_REF = re.compile(r"(?<![A-Za-z0-9_.:/-])(" + "|".join(KINDS) + r"):([^\s,\]\[{}\"'#]+)")


def _code_part(line):
    """The line without its comment: '#' starts one outside quotes, after a blank or at the start."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1] in " \t"):
            return line[:i]
    return line


def candidates(kind, name, content_dir, asset_dir):
    """The files that may stand behind KIND:NAME, in the order the engine looks for them."""
    content, assets = pathlib.Path(content_dir), pathlib.Path(asset_dir)
    return {
        "pic": [assets / "pic" / f"{name}.svg"],
        "art": [content / "art" / f"{name}.svg"],
        "png": [content / "art" / f"{name}.png"],
        "voice": [assets / "voice" / f"{name}.ogg", assets / "voice" / f"{name}.wav"],
        "sfx": [assets / "sfx" / f"{name}.wav", assets / "sfx" / f"{name}.ogg"],
        "music": [assets / "music" / f"{name}.ogg", assets / "music" / f"{name}.wav"],
        "font": [assets / "fonts" / f"{name}.ttf"],
        "template": [content / "templates" / f"{name}.yaml"],
    }[kind]


def yaml_files(content_dir):
    return sorted(p for p in pathlib.Path(content_dir).rglob("*.yaml") if p.is_file())


def scan(paths):
    """Yields (path, line number, kind, name) for every reference in the given files."""
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                for m in _REF.finditer(_code_part(line)):
                    yield path, n, m.group(1), m.group(2)
