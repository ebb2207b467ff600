#!/usr/bin/env python3
"""Renders the melodies of content/music/*.yaml into music/NAME.ogg loops with fluidsynth.

A melody file gives a tempo, the beats of a bar and tracks; each track is an instrument (General
MIDI program, or the drum kit) and a list of bars such as "C5/1 E5/0.5 r/0.5 C4+G4/2" (pitch or
chord, slash, beats; r is a rest; drums take key numbers). Every bar must fill its beats exactly,
so that the loop closes on the beat.

Seamless looping: the tune is rendered twice in a row and the second pass is kept, so its start
already carries the reverb and ringing notes of the end, as it will when the loop comes round.
"""
import argparse
import concurrent.futures
import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

import content_yaml
import ogg

RATE = 44100
DIVISION = 480
TARGET_RMS_DB = -21.0
PEAK_CEILING_DB = -2.0
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class MusicError(Exception):
    pass


def pitch(token, where):
    if token.isdigit():
        return int(token)
    m = re.fullmatch(r"([A-G])(#|b)?(-?\d)", token)
    if not m:
        raise MusicError(f"{where}: bad pitch '{token}' (write C4, F#5, Bb3 or a key number)")
    value = 12 * (int(m.group(3)) + 1) + NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    if not 0 <= value <= 127:
        raise MusicError(f"{where}: pitch '{token}' is out of range")
    return value


def parse_bar(text, beats_per_bar, where):
    """[(start beat, beats, [pitches])] of one bar; rests give no entry."""
    events, beat = [], 0.0
    for token in text.replace(",", " ").split():
        if "/" not in token:
            raise MusicError(f"{where}: '{token}' needs a length, like C5/1")
        what, _, length = token.partition("/")
        try:
            beats = float(length)
        except ValueError:
            raise MusicError(f"{where}: bad length in '{token}'") from None
        if beats <= 0:
            raise MusicError(f"{where}: bad length in '{token}'")
        if what != "r":
            events.append((beat, beats, [pitch(p, where) for p in what.split("+")]))
        beat += beats
    if abs(beat - beats_per_bar) > 1e-6:
        raise MusicError(f"{where}: the bar holds {beat:g} beats, not {beats_per_bar:g}")
    return events


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def midi(song, path, repeats):
    tempo, bpb = float(song["tempo"]), float(song["beats_per_bar"])
    tracks = [b"\x00\xFF\x51\x03" + struct.pack(">I", round(60_000_000 / tempo))[1:] + b"\x00\xFF\x2F\x00"]
    melodic = 0
    for track in song["tracks"]:
        drums = str(track.get("program", "")) == "drums"
        channel = 9 if drums else melodic
        if not drums:
            melodic += 1 + (melodic == 8)  # channel 9 is the drum kit
        velocity = int(track.get("velocity", 90))
        timed = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
        for r in range(repeats):
            for b, bar in enumerate(track["bars"]):
                where = f"{song.path}:{bar.line}"
                for start, beats, keys in parse_bar(bar, bpb, where):
                    on = round(((r * len(track["bars"]) + b) * bpb + start) * DIVISION)
                    off = on + round(beats * DIVISION) - 10
                    accent = 8 if start == 0 else 0
                    for k in keys:
                        timed.append((on, 1, bytes([0x90 | channel, k, min(127, velocity + accent)])))
                        timed.append((off, 0, bytes([0x80 | channel, k, 0])))
        body = bytearray()
        if not drums:
            body += b"\x00" + bytes([0xC0 | channel, int(track["program"])])
        body += b"\x00" + bytes([0xB0 | channel, 7, int(track.get("volume", 100))])
        body += b"\x00" + bytes([0xB0 | channel, 91, int(track.get("reverb", 40))])
        now = 0
        for tick, _, event in sorted(timed):
            body += varlen(tick - now) + event
            now = tick
        body += b"\x00\xFF\x2F\x00"
        tracks.append(bytes(body))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION))
        for t in tracks:
            f.write(b"MTrk" + struct.pack(">I", len(t)) + t)


def load(path):
    song = content_yaml.load(path)
    song.path = path
    for key in ("tempo", "beats_per_bar", "tracks"):
        if key not in song:
            raise MusicError(f"{path}:1: missing '{key}'")
    lengths = {len(t.get("bars", [])) for t in song["tracks"]}
    if len(lengths) != 1 or 0 in lengths:
        raise MusicError(f"{path}:{song['tracks'].line}: every track needs the same number of bars")
    song.bars = lengths.pop()
    return song


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise MusicError(f"{' '.join(cmd)}: {r.stderr.strip()}")
    return r


def render(path, out_dir, tmp, soundfont):
    song = load(path)
    name = pathlib.Path(path).stem
    mid, wav, loop = (os.path.join(tmp, f"{name}.{s}") for s in ("mid", "wav", "loop.wav"))
    midi(song, mid, repeats=2)
    run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", wav, soundfont, mid])
    samples = round(song.bars * float(song["beats_per_bar"]) * 60 / float(song["tempo"]) * RATE)
    run(["sox", "-R", wav, "-c", "2", loop, "trim", f"{samples}s", f"{samples}s"])
    stats = run(["sox", "-R", loop, "-n", "stats"]).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+)", stats).group(1))
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+)", stats).group(1))
    gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
    final = os.path.join(tmp, f"{name}.final.wav")
    run(["sox", "-R", loop, final, "gain", f"{gain:.2f}"])
    run(ogg.encode_command(final, out_dir / f"{name}.ogg", 4, name))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--melodies", required=True, help="folder of melody files (NAME.yaml)")
    ap.add_argument("--soundfont", required=True, help="the General MIDI SoundFont (FluidR3_GM.sf2: MIT, as the game)")
    ap.add_argument("--out", required=True, help="folder for NAME.ogg")
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    files = sorted(pathlib.Path(args.melodies).glob("*.yaml"))
    for stale in out.glob("*.ogg"):
        if stale.stem not in {f.stem for f in files}:
            stale.unlink()
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        jobs = [pool.submit(render, f, out, tmp, args.soundfont) for f in files]
        failed = [str(j.exception()) for j in jobs if j.exception()]
    if failed:
        sys.exit("\n".join(failed))
    print(f"music: {len(files)} loops")


if __name__ == "__main__":
    main()
