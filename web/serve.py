#!/usr/bin/env python3
"""Serves the built page on the loopback address only, with the two headers that make the page
cross-origin isolated: the game's threads need shared memory, which browsers give only then.
Files the build compressed (FILE.br, FILE.gz beside FILE) go out compressed to a browser that
takes them.

    serve.py DIR PORT
"""
import email.utils
import functools
import http.server
import os
import sys

# The build's compressed copies, in the order a browser is offered them: brotli, then gzip.
PRECOMPRESSED = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    accepted = set()
    for item in header.split(","):
        name, *params = [part.strip() for part in item.split(";")]
        quality = next((p[2:] for p in params if p.startswith("q=")), "1")
        try:
            if name and float(quality) > 0:
                accepted.add(name.lower())
        except ValueError:
            pass
    return accepted


def pick_precompressed(path, accept_encoding):
    """(coding, file) for `path` as this browser takes it, or None when the build made no copy.
    The coding is None where the browser takes none of the copies (the file goes as it is)."""
    copies = [(coding, path + suffix) for coding, suffix in PRECOMPRESSED if os.path.isfile(path + suffix)]
    if not copies:
        return None
    accepted = accepted_encodings(accept_encoding)
    for coding, file in copies:
        if coding in accepted:
            return coding, file
    return None, path


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".mjs": "text/javascript", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        choice = pick_precompressed(path, self.headers.get("Accept-Encoding", "")) if os.path.isfile(path) else None
        if choice is None:
            return super().send_head()
        return self.send_precompressed(path, *choice)

    def send_precompressed(self, path, coding, file):
        """Headers and body of `path` as `file`, which is it compressed by `coding` (or it)."""
        f = open(file, "rb")
        stat = os.fstat(f.fileno())
        modified = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            f.close()
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        # A cache must not hand one browser's coding to another.
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder, port = argv[0], int(argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"Turbo Lanes: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
