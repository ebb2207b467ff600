#!/usr/bin/env python3
"""Synthesises the sound effects with sox into sfx/NAME.wav, all brought to one soft loudness.

Each effect is a list of layers: a sox `synth` (plus effects) that starts some seconds in. Layers are
mixed, then the whole is normalised, so an effect's recipe only sets its shape, not its level.
"""
import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys
import tempfile

RATE = "44100"
TARGET_RMS_DB = -21.0
PEAK_CEILING_DB = -3.0


def tone(start, seconds, synth, effects=""):
    return (start, seconds, synth, effects)


def notes(start, step, seconds, freqs, wave="sine", effects=""):
    """A run of notes `step` seconds apart, each ringing for `seconds`."""
    return [tone(start + i * step, seconds, f"{wave} {f}", effects) for i, f in enumerate(freqs)]


BELL = "fade q 0.005 -0 0.25"  # fast attack, long soft decay
EFFECTS = {
    "tap": [tone(0, 0.07, "sine 1100:600", "fade q 0.002 -0 0.06")],
    "pop": [tone(0, 0.09, "sine 380:1300", "fade q 0.003 -0 0.07"),
            tone(0.01, 0.04, "pinknoise", "highpass 2000 fade q 0.001 -0 0.04 vol 0.3")],
    "bad_pop": [tone(0, 0.28, "sine 320:110", "fade q 0.005 -0 0.2"),
                tone(0, 0.28, "square 160:60", "lowpass 700 fade q 0.005 -0 0.2 vol 0.25")],
    "jingle": notes(0, 0.11, 0.45, [523.25, 659.25, 783.99, 1046.5], "sine", BELL)
              + notes(0, 0.11, 0.3, [1046.5, 1318.5, 1568.0, 2093.0], "sine", BELL + " vol 0.2"),
    "firework": [tone(0, 0.45, "sine 500:1800", "fade q 0.05 -0 0.05 vol 0.25"),
                 tone(0.45, 0.9, "pinknoise", "lowpass 2500 fade q 0.005 -0 0.85"),
                 tone(0.45, 0.5, "sine 90:40", "fade q 0.005 -0 0.45 vol 0.6")]
                + notes(0.6, 0.07, 0.2, [2637, 3136, 2349, 2794, 3520], "sine", "fade q 0.002 -0 0.18 vol 0.15"),
    "confetti": [tone(0, 0.1, "sine 400:1400", "fade q 0.003 -0 0.08"),
                 tone(0.02, 0.35, "whitenoise", "highpass 3000 fade q 0.002 -0 0.33 vol 0.25")]
                + notes(0.08, 0.05, 0.18, [1760, 2217, 1975, 2637, 2349, 2960], "sine", "fade q 0.002 -0 0.16 vol 0.3"),
    "collect": notes(0, 0.08, 0.3, [1318.5, 1975.5], "triangle", BELL),
    "slot_filled": [tone(0, 0.08, "sine 180:90", "fade q 0.002 -0 0.07 vol 0.6")]
                   + notes(0.05, 0.07, 0.35, [659.25, 987.77], "triangle", BELL),
    "star": notes(0, 0.06, 0.4, [783.99, 987.77, 1174.66, 1567.98, 1975.5], "sine", BELL)
            + [tone(0.3, 0.5, "sine 3136", "tremolo 18 60 fade q 0.01 -0 0.45 vol 0.15")],
    "bomb": [tone(0, 0.8, "brownnoise", "lowpass 500 fade q 0.005 -0 0.75"),
             tone(0, 0.5, "sine 70:35", "fade q 0.005 -0 0.45")],
    # a bomb coming: a hissing fuse and a low two-note alarm, heard the moment it appears
    "amaran": [tone(0, 0.7, "whitenoise", "highpass 3500 tremolo 25 70 fade q 0.01 -0 0.15 vol 0.45"),
               tone(0, 0.16, "square 466", "lowpass 1800 fade q 0.005 -0 0.05"),
               tone(0.24, 0.2, "square 349", "lowpass 1800 fade q 0.005 -0 0.08")],
    "clock": [tone(0, 0.03, "sine 2200", "fade q 0.001 -0 0.028"),
              tone(0.25, 0.03, "sine 1600", "fade q 0.001 -0 0.028"),
              tone(0, 0.02, "whitenoise", "highpass 3000 fade q 0.001 -0 0.02 vol 0.3"),
              tone(0.25, 0.02, "whitenoise", "highpass 2500 fade q 0.001 -0 0.02 vol 0.3")],
    "jump": [tone(0, 0.22, "sine 280:760", "fade q 0.005 -0 0.12"),
             tone(0, 0.22, "triangle 140:380", "fade q 0.005 -0 0.12 vol 0.3")],
    "pick_up": [tone(0, 0.12, "triangle 520:980", "fade q 0.003 -0 0.08")],
    # A wrong answer: two soft falling notes, never a buzzer.
    "oops": notes(0, 0.13, 0.3, [587.33, 440.0], "triangle", BELL),
    "drop": [tone(0, 0.14, "triangle 760:300", "fade q 0.003 -0 0.1"),
             tone(0.1, 0.06, "sine 160:90", "fade q 0.002 -0 0.05 vol 0.6")],
    "unlock": [tone(0, 0.06, "square 1800", "lowpass 3000 fade q 0.001 -0 0.05 vol 0.3")]
              + notes(0.08, 0.0, 0.3, [523.25, 659.25], "triangle", BELL)
              + notes(0.26, 0.0, 0.6, [783.99, 1046.5, 1318.5], "triangle", BELL),
    "bucket_splash": [tone(0, 0.45, "pinknoise", "highpass 500 lowpass 5000 fade q 0.01 -0 0.4"),
                      tone(0.02, 0.08, "sine 300:900", "fade q 0.003 -0 0.06 vol 0.6"),
                      tone(0.12, 0.07, "sine 450:1200", "fade q 0.003 -0 0.05 vol 0.4"),
                      tone(0.2, 0.06, "sine 380:1000", "fade q 0.003 -0 0.05 vol 0.3")],
    "whoosh": [tone(0, 0.45, "pinknoise", "highpass 300 lowpass 2200 fade h 0.2 -0 0.25"),
               tone(0, 0.45, "sine 200:500", "fade h 0.2 -0 0.25 vol 0.15")],
}


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: {r.stderr.strip()}")
    return r


def make(name, layers, out_dir, tmp):
    parts = []
    length = max(start + seconds for start, seconds, _, _ in layers)
    for i, (start, seconds, synth, effects) in enumerate(layers):
        part = os.path.join(tmp, f"{name}.{i}.wav")
        run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", part, "synth", str(seconds)] + synth.split()
            + effects.split() + ["pad", f"{start:.3f}", f"{length - start - seconds:.3f}"])
        parts.append(part)
    mixed = os.path.join(tmp, f"{name}.mix.wav")
    run(["sox", "-R", "-m"] + parts + [mixed] if len(parts) > 1 else ["sox", "-R", parts[0], mixed])
    stats = run(["sox", "-R", mixed, "-n", "stats"]).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+)", stats).group(1))
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+)", stats).group(1))
    gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
    run(["sox", "-R", mixed, "-b", "16", str(out_dir / f"{name}.wav"), "gain", f"{gain:.2f}"])


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="folder for NAME.wav")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {pool.submit(make, n, layers, out, tmp): n for n, layers in EFFECTS.items()}
        failed = [f"sfx {jobs[j]}: {j.exception()}" for j in jobs if j.exception()]
    if failed:
        sys.exit("\n".join(failed))
    print(f"sfx: {len(EFFECTS)} effects")


if __name__ == "__main__":
    main()
