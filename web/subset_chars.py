#!/usr/bin/env python3
"""Every character the game can show: printable ASCII, the string table's texts and the
string literals of the game's own code. The browser build's fonts are cut down to these.

    subset_chars.py OUT.txt TABLE.tsv SOURCE_DIR...
"""
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, table, *sources = argv
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set(pathlib.Path(table).read_text(encoding="utf-8"))
    for folder in sources:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                    chars |= set(literal)
    # The common typographic marks, so a translated text never shows a blank for them.
    chars |= set("\u2026\u2018\u2019\u201c\u201d\u00b7\u3001\u3002\uff01\uff1f\uff08\uff09\uff0c")
    chars = sorted(c for c in chars if c.isprintable())
    pathlib.Path(out).write_text("".join(chars), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
