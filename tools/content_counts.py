#!/usr/bin/env python3
"""Counts and checks the content that gives the games their depth, and prints the counts.

The collecting game's words (2 to 5 capital letters, each with a picture and a voice, per level),
the letter cards' words, the matching deck, the colouring pages, the writing book's characters
with stroke data (every capital, small letter and digit, each stroke with a start) and the
colouring colours. Fails, naming the file, when a rule is broken.
"""
import argparse
import pathlib
import re
import string
import sys



def entries(path, key):
    """The records of a list file, by the line that opens each (`- KEY: ...` or `- { KEY: ...`)."""
    text = path.read_text(encoding="utf-8")
    return re.split(r"^- (?=\{ ?" + key + r":|" + key + r":)", text, flags=re.M)[1:]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", required=True)
    args = ap.parse_args()
    root = pathlib.Path(args.content)
    errors = []

    levels = {}
    for w in entries(root / "data/kata_kumpul.yaml", "word"):
        m = re.search(r"word: ([^,}]*)", w)
        text = m.group(1).strip() if m else ""
        if not re.fullmatch(r"[A-Z]{2,5}", text) or "picture: pic:" not in w or "audioWord: voice:" not in w:
            errors.append(f"data/kata_kumpul.yaml: '{text}' needs 2 to 5 capitals, a picture and a voice")
        level = int(re.search(r"level: (\d+)", w).group(1)) if "level:" in w else 1
        levels[level] = levels.get(level, 0) + 1

    deck = entries(root / "data/huruf.yaml", "alphabet")
    more = entries(root / "data/huruf_lagi.yaml", "alphabet")
    per_letter = {}
    for v in more:
        a = re.match(r'alphabet: "(.)"', v).group(1)
        per_letter[a] = per_letter.get(a, 0) + 1
    thin = sorted(a for a in string.ascii_uppercase if per_letter.get(a, 0) < 2)

    chars = {}
    for c in entries(root / "data/tulis_huruf.yaml", "character"):
        ch = re.match(r'character: "(.)"', c).group(1)
        chars[ch] = re.findall(r"- points: \[(\[.*\])\]", c)
        if not chars[ch]:
            errors.append(f"data/tulis_huruf.yaml: '{ch}' has no strokes")
    wanted = string.ascii_uppercase + string.ascii_lowercase + string.digits
    missing = [c for c in wanted if c not in chars]
    if missing:
        errors.append(f"data/tulis_huruf.yaml: no strokes for {' '.join(missing)}")

    pages = sorted(p.stem for p in (root / "art").glob("warna_*.svg"))
    tools = (root / "scenes/buku/alat.yaml").read_text(encoding="utf-8")
    colours = len(re.findall(r"CanvasController\.SetColour", tools))

    if errors:
        sys.exit("\n".join(errors))
    print("content: collecting words " + ", ".join(f"level {k}: {n}" for k, n in sorted(levels.items()))
          + f" ({sum(levels.values())} in all); letter cards {len(deck)} with {len(more)} more words"
          + (f" (fewer than two more for {' '.join(thin)})" if thin else "")
          + f"; matching deck {len(deck)} letters; colouring pages {len(pages)}; characters with stroke data "
          + f"{len(chars)} of {len(wanted)}; colouring colours {colours}")


if __name__ == "__main__":
    main()
