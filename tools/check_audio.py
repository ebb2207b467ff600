#!/usr/bin/env python3
"""Checks the generated sounds: every voice of the word list exists, lasts 0.2 to 3 seconds and is
not silent; the effects share one loudness; each music loop lasts exactly its bars and wraps round
without a click.
"""
import argparse
import array
import pathlib
import re
import subprocess
import sys
import tempfile
import wave

import content_yaml
import music

SILENT_RMS_DB = -45.0
LOUDNESS_SPREAD_DB = 1.5


def stats(path):
    out = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True).stderr
    m = {k: re.search(rf"{k}\s+(-?[\d.]+|-inf)", out) for k in ("RMS lev dB", "Length s")}
    if not all(m.values()):
        return None
    return float(m["RMS lev dB"].group(1)), float(m["Length s"].group(1))


def check_voices(words_file, voice_dir):
    errors = []
    for name, text in content_yaml.load(words_file).items():
        path = voice_dir / f"{name}.ogg"
        measured = stats(path) if path.is_file() else None
        if measured is None:
            errors.append(f"{words_file}:{text.line}: voice '{name}' missing or unreadable ({path})")
            continue
        rms, length = measured
        if not 0.2 <= length <= 3.0:
            errors.append(f"{words_file}:{text.line}: voice '{name}' lasts {length:.2f} s, not 0.2 to 3 s")
        if rms < SILENT_RMS_DB:
            errors.append(f"{words_file}:{text.line}: voice '{name}' is silent ({rms} dB)")
    return errors


def check_effects(sfx_dir):
    levels = {p.stem: stats(p) for p in sorted(sfx_dir.glob("*.wav"))}
    errors = [f"{sfx_dir}/{n}.wav: unreadable" for n, s in levels.items() if s is None]
    rms = {n: s[0] for n, s in levels.items() if s}
    if rms and max(rms.values()) - min(rms.values()) > LOUDNESS_SPREAD_DB:
        errors.append(f"{sfx_dir}: effects differ in loudness: {min(rms, key=rms.get)} {min(rms.values())} dB, "
                      f"{max(rms, key=rms.get)} {max(rms.values())} dB")
    errors += [f"{sfx_dir}/{n}.wav: {s[1]:.2f} s is long for an effect" for n, s in levels.items() if s and s[1] > 2]
    return errors


def wrap_click(path, tmp):
    """How the jump from the last sample to the first compares with the loop's own steepest steps."""
    wav = pathlib.Path(tmp) / (path.stem + ".wav")
    subprocess.run(["sox", str(path), "-c", "1", "-b", "16", str(wav)], check=True)
    with wave.open(str(wav)) as w:
        frames, rate = w.getnframes(), w.getframerate()
        samples = array.array("h", w.readframes(frames))
    steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(0, len(samples) - 1, 7))
    typical = steps[int(len(steps) * 0.99)] or 1
    return abs(samples[0] - samples[-1]) / typical, frames, rate


def check_music(melody_dir, music_dir):
    errors = []
    with tempfile.TemporaryDirectory() as tmp:
        for melody in sorted(melody_dir.glob("*.yaml")):
            path = music_dir / f"{melody.stem}.ogg"
            if not path.is_file():
                errors.append(f"{melody}: no loop {path}")
                continue
            song = music.load(melody)
            click, frames, rate = wrap_click(path, tmp)
            expected = song.bars * float(song["beats_per_bar"]) * 60 / float(song["tempo"])
            if abs(frames / rate - expected) > 0.001:
                errors.append(f"{path}: lasts {frames / rate:.3f} s, its bars take {expected:.3f} s")
            if click > 1.0:
                errors.append(f"{path}: clicks where the loop wraps round ({click:.1f} x its steepest steps)")
    return errors


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--words", required=True)
    ap.add_argument("--melodies", required=True)
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    assets = pathlib.Path(args.assets)
    errors = (check_voices(pathlib.Path(args.words), assets / "voice") + check_effects(assets / "sfx")
              + check_music(pathlib.Path(args.melodies), assets / "music"))
    if errors:
        sys.exit("\n".join(errors))
    print("audio: voices, effects and loops all within bounds")


if __name__ == "__main__":
    main()
