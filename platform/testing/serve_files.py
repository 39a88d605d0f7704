#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the tests of WinINet and its callers: plain HTTP, or HTTPS with the
given certificate and key. Writes the port it took into PORTFILE once it listens and
every request line into LOG, with the proxy user it names.

  serve_files.py FOLDER PORTFILE LOG [CERT KEY]
"""
import functools
import http.server
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass  # every request is logged once, by log_request

    def log_request(self, code="-", size="-"):
        with open(self.server.log, "a") as f:
            f.write(self.requestline + "\n")
            # What a proxy is told of its user.
            auth = self.headers.get("Proxy-Authorization") if self.headers else None
            if auth:
                f.write("Proxy-Authorization: " + auth + "\n")


def main():
    folder, portfile, log = sys.argv[1:4]
    handler = functools.partial(Handler, directory=folder)
    server = http.server.HTTPServer(("127.0.0.1", 0), handler)
    server.log = log
    if len(sys.argv) > 5:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[4], sys.argv[5])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(portfile + ".tmp", portfile)
    server.serve_forever()


if __name__ == "__main__":
    main()
