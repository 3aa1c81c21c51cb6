#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the --elements address tests, on a port the system
picks (written to --port-file once it listens), over TLS with --cert and --key. It logs
every request's path to --log, one line each, and stops by itself after --lifetime seconds.

  /sets.tle    the --sets file (with any query: each is an address of its own)
  /redirect    a redirect to /sets.tle
  /missing     404; /broken: 500
  /hello       a text that is no element set
  /loop        a redirect to itself, for ever
  /endless     the sets again and again, until the client stops reading (at most 1 GiB)
  /silent      the request read, then no answer (for at most a minute)
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time

ENDLESS_BYTES = 1 << 30
SILENT_SECONDS = 60


def handler_for(sets, log):
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self, status, body=b"", headers=()):
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            with log_lock, open(log, "a") as f:
                f.write(self.path + "\n")
            path = self.path.split("?")[0]
            if path == "/sets.tle":
                self.answer(200, sets, [("Content-Type", "text/plain")])
            elif path == "/redirect":
                self.answer(302, headers=[("Location", "/sets.tle")])
            elif path == "/missing":
                self.answer(404, b"not here\n")
            elif path == "/broken":
                self.answer(500, b"broken\n")
            elif path == "/hello":
                self.answer(200, b"hello\nworld\n")
            elif path == "/loop":
                self.answer(302, headers=[("Location", "/loop")])
            elif path == "/endless":
                self.send_response(200)
                self.end_headers()  # no length: the body ends when the connection does
                piece = sets * max(1, (64 << 10) // len(sets))
                sent = 0
                try:
                    while sent < ENDLESS_BYTES:
                        self.wfile.write(piece)
                        sent += len(piece)
                except OSError:
                    pass  # the client stopped reading
            elif path == "/silent":
                time.sleep(SILENT_SECONDS)
            else:
                self.answer(404)

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sets", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()
    with open(args.sets, "rb") as f:
        sets = f.read()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(sets, args.log))
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    temporary = args.port_file + ".new"
    with open(temporary, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(temporary, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
