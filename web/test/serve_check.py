#!/usr/bin/env python3
"""The page server's choice of coding, over real requests: a file with brotli and gzip copies
beside it goes out as the browser's Accept-Encoding allows, with the headers a cache needs;
a file without copies goes as it is.

    serve_check.py SERVE_PY
"""
import brotli
import gzip
import http.client
import importlib.util
import os
import sys
import tempfile
import threading

BODY = b"let road = 'four lanes';\n" * 200


def load_server(path):
    spec = importlib.util.spec_from_file_location("serve", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def make_page(folder):
    with open(os.path.join(folder, "game.js"), "wb") as f:
        f.write(BODY)
    with open(os.path.join(folder, "game.js.br"), "wb") as f:
        f.write(brotli.compress(BODY))
    with open(os.path.join(folder, "game.js.gz"), "wb") as f:
        f.write(gzip.compress(BODY))
    with open(os.path.join(folder, "only-gzip.wasm"), "wb") as f:
        f.write(BODY)
    with open(os.path.join(folder, "only-gzip.wasm.gz"), "wb") as f:
        f.write(gzip.compress(BODY))
    with open(os.path.join(folder, "icon.png"), "wb") as f:
        f.write(b"\x89PNG not compressible")


DECODE = {"br": brotli.decompress, "gzip": gzip.decompress, None: lambda b: b}

# (file, Accept-Encoding, the coding that must come back)
CASES = [
    ("game.js", "gzip, deflate, br", "br"),
    ("game.js", "br;q=1.0, gzip;q=0.5", "br"),
    ("game.js", "gzip", "gzip"),
    ("game.js", "br;q=0, gzip", "gzip"),
    ("game.js", "", None),
    ("game.js", "identity", None),
    ("only-gzip.wasm", "gzip, br", "gzip"),
    ("only-gzip.wasm", "br", None),
]


def check(port, failures):
    for name, accept, want in CASES:
        conn = http.client.HTTPConnection("127.0.0.1", port)
        conn.request("GET", f"/{name}", headers={"Accept-Encoding": accept} if accept else {})
        r = conn.getresponse()
        body = r.read()
        got = r.getheader("Content-Encoding")
        what = f"{name} with Accept-Encoding '{accept}'"
        if r.status != 200 or got != want:
            failures.append(f"{what}: status {r.status}, coding {got}, wanted {want}")
            continue
        if DECODE[want](body) != BODY:
            failures.append(f"{what}: the body is not the file")
        if r.getheader("Vary") != "Accept-Encoding":
            failures.append(f"{what}: no Vary: Accept-Encoding")
        if int(r.getheader("Content-Length")) != len(body):
            failures.append(f"{what}: Content-Length is not the bytes sent")
        if name.endswith(".wasm") and r.getheader("Content-Type") != "application/wasm":
            failures.append(f"{what}: type {r.getheader('Content-Type')}")
        if r.getheader("Cross-Origin-Embedder-Policy") != "require-corp":
            failures.append(f"{what}: the isolation headers are gone")
        conn.close()
    conn = http.client.HTTPConnection("127.0.0.1", port)
    conn.request("GET", "/icon.png", headers={"Accept-Encoding": "br, gzip"})
    r = conn.getresponse()
    if r.read() != b"\x89PNG not compressible" or r.getheader("Content-Encoding"):
        failures.append("a file without copies did not go as it is")
    conn.close()


def main(argv):
    serve = load_server(argv[0])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        make_page(folder)
        handler = lambda *a, **k: serve.Handler(*a, directory=folder, **k)
        server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            check(server.server_address[1], failures)
        finally:
            server.shutdown()
    for f in failures:
        print(f"serve_check: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
