#!/usr/bin/env python3
"""Writes FILE.br and FILE.gz beside every file of the page that compression shrinks, so the
server sends each one compressed without compressing it per request (web/serve.py).

    precompress.py DIR PATTERN...

Patterns are relative to DIR ("*.js", "fonts"); a folder stands for every file under it. A copy newer than its file
is kept. A file that neither coding shrinks (a PNG) gets no copies, and stale ones are removed.
"""
import glob
import gzip
import os
import sys

try:
    import brotli
except ImportError:
    sys.exit("precompress.py: the brotli module is missing (Debian: python3-brotli)")

SUFFIXES = (".br", ".gz")


def compressed(data, suffix):
    if suffix == ".br":
        return brotli.compress(data, quality=11)
    # mtime 0: the same file gives the same bytes, build after build.
    return gzip.compress(data, compresslevel=9, mtime=0)


def files_under(root, pattern):
    for path in sorted(glob.glob(os.path.join(root, pattern))):
        if os.path.isfile(path):
            if not path.endswith(SUFFIXES + (".part",)):
                yield path
            continue
        for folder, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith(SUFFIXES + (".part",)):
                    yield os.path.join(folder, name)


def write_if_smaller(path, data, suffix):
    target = path + suffix
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
        return
    packed = compressed(data, suffix)
    if len(packed) >= len(data):
        if os.path.exists(target):
            os.remove(target)
        return
    partial = target + ".part"
    with open(partial, "wb") as out:
        out.write(packed)
    os.replace(partial, target)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[0]
    for entry in argv[1:]:
        for path in files_under(root, entry):
            with open(path, "rb") as f:
                data = f.read()
            for suffix in SUFFIXES:
                write_if_smaller(path, data, suffix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
