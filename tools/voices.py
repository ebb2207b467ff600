#!/usr/bin/env python3
"""Speaks the word list (NAME: "text") into voice/NAME.ogg with espeak-ng's Malay voice.

Slowed and pitched up for young children, trimmed of silence, brought to one loudness, OGG Vorbis.
Only voices whose text or settings changed are made again (a manifest keeps what each file says).
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

import content_yaml
import ogg

ESPEAK = ["espeak-ng", "-v", "ms+f3", "-s", "120", "-p", "62", "-a", "150"]
# Silence below 1% is cut at both ends; a short fade and pad keep the edges from clicking.
SOX_TRIM = ["silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse",
            "highpass", "70"]
TARGET_RMS_DB = -17.0
PEAK_CEILING_DB = -1.0
MAX_SECONDS = 2.75  # before the 0.12 s of padding
RATE = "22050"
SETTINGS = json.dumps([ESPEAK, SOX_TRIM, TARGET_RMS_DB, PEAK_CEILING_DB, MAX_SECONDS, RATE, 3])


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: {r.stderr.strip()}")
    return r


def levels(wav):
    out = run(["sox", "-R", wav, "-n", "stats"]).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    length = float(re.search(r"Length s\s+([\d.]+)", out).group(1))
    return rms, peak, length


def make(name, text, out_dir, tmp):
    raw, trimmed, final = (os.path.join(tmp, f"{name}.{s}.wav") for s in ("raw", "trim", "final"))
    run(ESPEAK + ["-w", raw, text])
    run(["sox", "-R", raw, "-r", RATE, trimmed] + SOX_TRIM)
    rms, peak, length = levels(trimmed)
    if rms == float("-inf") or length < 0.05:
        raise RuntimeError(f"voice '{name}' came out silent (text '{text}')")
    effects = ["gain", f"{min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak):.2f}"]
    if length > MAX_SECONDS:
        # a long prompt is sped up a little rather than cut
        effects = ["tempo", "-s", f"{length / MAX_SECONDS:.3f}"] + effects
    run(["sox", "-R", trimmed, final] + effects + ["fade", "0.01", "-0", "0.02", "pad", "0.04", "0.08"])
    run(ogg.encode_command(final, out_dir / f"{name}.ogg", 3, name))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--words", required=True, help="the word list, data/suara.yaml")
    ap.add_argument("--out", required=True, help="folder for NAME.ogg")
    ap.add_argument("--manifest", required=True, help="where the build keeps what each voice says (not shipped)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()

    words = content_yaml.load(args.words)
    if not isinstance(words, dict):
        sys.exit(f"{args.words}:1: the word list must map NAME to the text to say")
    for name, text in words.items():
        if not re.match(r"^[a-z0-9_]+$", name) or not isinstance(text, str) or not text.strip():
            sys.exit(f"{args.words}:{text.line}: bad entry '{name}': names are lowercase ASCII, digits and "
                     "underscores, and each needs a text")

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    manifest_path = pathlib.Path(args.manifest)
    try:
        manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        manifest = {}
    key = {n: hashlib.sha1((SETTINGS + t).encode()).hexdigest() for n, t in words.items()}
    for stale in out.glob("*.ogg"):
        if stale.stem not in words:
            stale.unlink()
    todo = [n for n in words if manifest.get(n) != key[n] or not (out / f"{n}.ogg").exists()]

    failed = []
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {pool.submit(make, n, str(words[n]), out, tmp): n for n in todo}
        for job in concurrent.futures.as_completed(jobs):
            name = jobs[job]
            try:
                job.result()
                manifest[name] = key[name]
            except RuntimeError as e:
                manifest.pop(name, None)
                failed.append(f"{args.words}:{words[name].line}: {e}")
    manifest = {n: k for n, k in manifest.items() if n in words}
    manifest_path.write_text(json.dumps(manifest, indent=0, sort_keys=True), encoding="utf-8")
    if failed:
        sys.exit("\n".join(sorted(failed)))
    print(f"voices: {len(words)} ({len(todo)} made)")


if __name__ == "__main__":
    main()
