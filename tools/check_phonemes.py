#!/usr/bin/env python3
"""Checks that each deck word's syllable voices say what its word voice says.

espeak-ng's phoneme output (-x) of every syllable voice's text, joined, must match that of the
word voice's text: the same sounds in the same order, stress and length marks aside. What Malay
itself lets vary passes: i with e and u with o in a closed final syllable (espeak reads the "ning"
of kuning as "neng"), a word's last a said as a schwa (bola), open and close e and o, the two r
sounds, a final k said as a glottal stop (cok), and a diphthong said apart (da-un). Any other
vowel (the schwa of empat against the e of "em") or consonant that differs is an error naming the
deck, the line and both readings.
"""
import argparse
import re
import subprocess
import sys

import content_yaml

ESPEAK = ["espeak-ng", "-q", "-x", "-v", "ms"]
# Marks that do not change which sounds are said: stress, length, syllable and word breaks.
_MARKS = re.compile(r"[',:_=%!-]")
_EASED = str.maketrans({"e": "i", "o": "u"})


def phonemes(texts):
    """espeak's reading of each text, one call for them all (a line each)."""
    out = subprocess.run(ESPEAK, input="\n".join(texts) + "\n", capture_output=True, text=True, check=True).stdout
    lines = [line.strip() for line in out.splitlines() if line.strip()]
    if len(lines) != len(texts):
        raise RuntimeError(f"espeak-ng gave {len(lines)} readings for {len(texts)} texts")
    return lines


_VARIANTS = [("aU", "au"), ("aI", "ai"), ("E", "e"), ("O", "o"), ("R", "r"), ("?", "k")]


def sounds(reading):
    s = _MARKS.sub("", reading).replace(" ", "")
    for said, plain in _VARIANTS:
        s = s.replace(said, plain)
    return s


def same(word, joined):
    word = re.sub("@$", "a", word)
    return word == joined or word.translate(_EASED) == joined.translate(_EASED)


def voice_name(ref):
    return ref[len("voice:"):] if isinstance(ref, str) and ref.startswith("voice:") else None


def deck_words(deck):
    for card in deck if isinstance(deck, list) else []:
        for w in card.get("words", []) if isinstance(card, dict) else []:
            if isinstance(w, dict) and "audioWord" in w and "audioSukuKata" in w:
                yield w


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("decks", nargs="+", help="deck files (data/huruf.yaml, ...)")
    ap.add_argument("--words", required=True, help="the voice list, data/suara.yaml")
    args = ap.parse_args()
    said = content_yaml.load(args.words)
    checks, errors = [], []
    for path in args.decks:
        for w in deck_words(content_yaml.load(path)):
            names = [voice_name(w["audioWord"])] + [voice_name(r) for r in w["audioSukuKata"]]
            missing = [n for n in names if n not in said]
            if missing:
                errors.append(f"{path}:{w.line}: '{w.get('word')}' names voices not in {args.words}: {missing}")
                continue
            checks.append((path, w, names))
    texts = sorted({str(said[n]) for _, _, names in checks for n in names})
    reading = dict(zip(texts, phonemes(texts)))
    for path, w, names in checks:
        word = sounds(reading[str(said[names[0]])])
        joined = "".join(sounds(reading[str(said[n])]) for n in names[1:])
        if not same(word, joined):
            parts = " + ".join(f"{n} \"{said[n]}\" [{reading[str(said[n])]}]" for n in names[1:])
            errors.append(f"{path}:{w.line}: '{w.get('word')}': the word says [{reading[str(said[names[0]])]}] "
                          f"({names[0]} \"{said[names[0]]}\") but its syllables say {parts}")
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        sys.exit(f"{len(errors)} deck word(s) whose syllable voices do not say the word")
    print(f"phonemes: {len(checks)} deck words say what their syllables say")


if __name__ == "__main__":
    main()
