#!/usr/bin/env python3
"""The include rule: every folder includes only the folders listed for it below, so the arrows run one
way and no two folders lean on each other. Only platform/sdl (and the tests and benchmarks) see SDL.
The build runs this check (target tunas_imports); it prints each include that breaks the rule and fails.

Usage: check_imports.py SOURCE_ROOT
"""
import os
import re
import sys

# The engine layer, lowest first. Each folder may include itself and the folders listed for it.
PLATFORM = {
    "platform/core": [],
    "platform/reflect": ["platform/core"],
    "platform/input": ["platform/core"],
    "platform/prefs": ["platform/core", "platform/services"],
    "platform/services": ["platform/core"],
    "platform/audio": ["platform/core", "platform/reflect", "platform/services"],
    "platform/content": ["platform/core", "platform/reflect", "platform/services"],
    "platform/tween": ["platform/core", "platform/reflect"],
    "platform/anim": ["platform/core", "platform/reflect", "platform/tween"],
    "platform/world": ["platform/core", "platform/reflect", "platform/services"],
    "platform/fx": ["platform/core", "platform/reflect", "platform/tween", "platform/world"],
    "platform/ui": ["platform/core", "platform/input", "platform/reflect", "platform/world"],
    "platform/physics": ["platform/core", "platform/reflect", "platform/world"],
    "platform/colouring": ["platform/content", "platform/core", "platform/prefs", "platform/reflect",
                           "platform/services", "platform/ui", "platform/world"],
}
ENGINE = sorted(PLATFORM)
# The SDL backend sits on the whole engine layer; nothing of the engine includes it.
PLATFORM["platform/sdl"] = ENGINE

# The game's folders stand on the engine layer (never on platform/sdl) and on the game folders listed.
GAME = {
    "shell": [],
    "prompts": [],
    "audio": ["shell"],
    "learning": ["audio"],
    "rewards": ["audio"],
    "colouring": ["audio", "rewards"],
    "quiz": ["audio", "learning", "prompts", "rewards"],
    "arcade": ["audio", "learning", "prompts", "rewards"],
    "parents": ["audio", "learning", "prompts", "shell"],
}

ALLOWED = dict(PLATFORM)
for folder, uses in GAME.items():
    ALLOWED[folder] = ENGINE + uses
# The program sees everything; tests and benchmarks likewise.
EVERYTHING = sorted(PLATFORM) + sorted(GAME)
for top in ("app", "tests", "bench"):
    ALLOWED[top] = EVERYTHING + ["app", "tests"]

# The SDL tests drive real SDL events; the bare-SDL benchmark is the floor the engine is timed against;
# the program's main includes SDL_main.h, which phones need for their entry point.
SDL_SEERS = ("platform/sdl", "tests", "bench")
SDL_MAIN = "app/main.cpp"
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def cycle(graph):
    """A list of folders that lean on each other in `graph`, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if nxt == node:
                continue
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in graph:
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def problems(root):
    out = []
    loop = cycle({k: v for k, v in ALLOWED.items() if k not in ("app", "tests", "bench")})
    if loop:
        out.append("the rule itself has a cycle: " + " -> ".join(loop))
    for top in sorted({k.split("/")[0] for k in ALLOWED}):
        base = os.path.join(root, top)
        for d, dirs, files in os.walk(base):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")
                src = folder_of(path)
                if src not in ALLOWED:
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as fh:
                    text = fh.read()
                for m in INCLUDE.finditer(text):
                    line = text.count("\n", 0, m.start()) + 1
                    kind, name = m.group(1), m.group(2)
                    if kind == "<":
                        if name == "SDL_main.h" and path == SDL_MAIN:
                            continue
                        if name.startswith("SDL") and not src.startswith(SDL_SEERS):
                            out.append(f"{path}:{line}: includes <{name}>; only platform/sdl sees SDL")
                        continue
                    dst = folder_of(name)
                    if dst is None or dst == src or dst not in ALLOWED:
                        continue
                    if dst not in ALLOWED[src]:
                        out.append(f"{path}:{line}: includes {name}; {src} may not include {dst} "
                                   f"(it may include: {', '.join(ALLOWED[src]) or 'nothing outside itself'})")
    return out


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = problems(argv[1])
    for p in found:
        print("imports: " + p, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
