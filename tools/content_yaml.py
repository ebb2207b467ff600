"""Reads the block-YAML subset that the content files use, with line numbers.

The generators run on the standard library alone, so they cannot lean on PyYAML. The subset:
block mappings and sequences, flow sequences of scalars ([a, "b c"]), plain and quoted scalars,
comments. Anything else is an error naming the file and line, never a silent misread.
Every scalar, list and mapping carries the line it starts on (`.line`).
"""
import re


class YamlError(Exception):
    pass


class Text(str):
    line = 0


class List(list):
    line = 0


class Map(dict):
    line = 0


def _strip_comment(s):
    quote = None
    for i, c in enumerate(s):
        if quote:
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c == "#" and (i == 0 or s[i - 1] in " \t"):
            return s[:i]
    return s


_KEY = re.compile(r'^("[^"]*"|\'[^\']*\'|[^\s"\'#\[\]{},][^:#]*?)\s*:(\s+|$)')


class _Parser:
    def __init__(self, text, path):
        self.path = path
        self.lines = []  # (line number, indent, content)
        for n, raw in enumerate(text.splitlines(), 1):
            if "\t" in raw[: len(raw) - len(raw.lstrip())]:
                self.fail(n, "tab in indentation")
            body = _strip_comment(raw).rstrip()
            if body.strip() and body.strip() != "---":
                self.lines.append((n, len(body) - len(body.lstrip()), body.strip()))
        self.i = 0

    def fail(self, line, msg):
        raise YamlError(f"{self.path}:{line}: {msg}")

    def scalar(self, s, line):
        if s.startswith("[") or s.startswith("{"):
            if not s.startswith("[") or not s.endswith("]"):
                self.fail(line, f"unsupported flow value '{s}'")
            out = List()
            out.line = line
            inner = s[1:-1].strip()
            if inner:
                for part in re.findall(r'\s*("[^"]*"|\'[^\']*\'|[^,]+)\s*(?:,|$)', inner):
                    out.append(self.scalar(part.strip(), line))
            return out
        if s[:1] in "\"'":
            if len(s) < 2 or s[-1] != s[0]:
                self.fail(line, f"unterminated quoted value {s}")
            s = s[1:-1]
        elif s[:1] in "&*!|>{":
            self.fail(line, f"unsupported YAML feature in '{s}'")
        t = Text(s)
        t.line = line
        return t

    def block(self, indent):
        """Parses the node whose lines start at the current line with exactly `indent`."""
        n, ind, body = self.lines[self.i]
        if ind != indent:
            self.fail(n, "bad indentation")
        if body == "-" or body.startswith("- "):
            return self.sequence(indent)
        return self.mapping(indent)

    def sequence(self, indent):
        out = List()
        out.line = self.lines[self.i][0]
        while self.i < len(self.lines):
            n, ind, body = self.lines[self.i]
            if ind < indent:
                break
            if ind > indent or not (body == "-" or body.startswith("- ")):
                self.fail(n, "expected a list item '- '")
            rest = body[1:].strip()
            if not rest:
                self.i += 1
                out.append(self.nested(indent, n))
            elif _KEY.match(rest):
                # "- key: value" opens a mapping whose keys line up after the dash.
                item_indent = ind + (len(body) - len(rest))
                self.lines[self.i] = (n, item_indent, rest)
                out.append(self.mapping(item_indent))
            else:
                self.i += 1
                out.append(self.scalar(rest, n))
        return out

    def mapping(self, indent):
        out = Map()
        out.line = self.lines[self.i][0]
        while self.i < len(self.lines):
            n, ind, body = self.lines[self.i]
            if ind < indent:
                break
            if ind > indent:
                self.fail(n, "bad indentation")
            if body.startswith("- "):
                break
            m = _KEY.match(body)
            if not m:
                self.fail(n, f"expected 'key: value', got '{body}'")
            key = m.group(1).strip("\"'")
            if key in out:
                self.fail(n, f"duplicate key '{key}'")
            rest = body[m.end():].strip()
            self.i += 1
            out[key] = self.scalar(rest, n) if rest else self.nested(indent, n, same_ok=True)
        return out

    def nested(self, indent, line, same_ok=False):
        if self.i < len(self.lines):
            _, ind, body = self.lines[self.i]
            # a list may sit at its key's indent: "words:\n- word: x"
            if ind > indent or (same_ok and ind == indent and body.startswith("- ")):
                return self.block(ind)
        t = Text("")
        t.line = line
        return t


def parse(text, path="<text>"):
    p = _Parser(text, path)
    if not p.lines:
        return Map()
    node = p.block(p.lines[0][1])
    if p.i < len(p.lines):
        p.fail(p.lines[p.i][0], "unexpected content after the document")
    return node


def load(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), str(path))
