#!/usr/bin/env python3
"""An HTTPS server on 127.0.0.1 for tests, with a throwaway certificate authority.

    https_test_server.py --state DIR [--files DIR] [--lifetime SECONDS]

On start it makes DIR/ca.pem (the authority to trust) and the server's key and certificate, unless they are there
already, listens on a free port and prints "port N" on a line of its own.

DIR/rules.json, read again for every request, chooses the replies of given paths. Its keys are "METHOD /path" or
"/path" (the query counts when the key has one); a value is one reply, or a list of replies given in turn whose last
one repeats. A reply holds any of:
    "status": 200, "headers": {"Retry-After": "30"}, "body": "text",
    "held": true, to send nothing until DIR/released exists,
    "redirect": "http://..." (a 302 unless "status" says otherwise),
    "size": bytes of body to send, "declaredLength": the Content-Length to claim instead (null: none at all),
    "endless": true, for a body that never ends.
Any other GET is answered from the files folder, or with 404.

Every request is recorded, before it is answered, as a line of DIR/requests.jsonl ({"method", "path", "headers",
"body"}), where "body" names the file in DIR/requests/ that holds its body.

It stops by itself when its parent goes, or after its lifetime.
"""
import argparse
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time
from pathlib import Path

CHUNK = 64 * 1024
# An endless body stops after this much anyway, so that a faulty client cannot keep the server busy for ever.
ENDLESS_LIMIT = 1 << 30


def make_certificates(state):
    ca_key, ca, key, certificate = (state / name for name in ("ca.key", "ca.pem", "server.key", "server.pem"))
    if certificate.exists():
        return
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    quiet = dict(check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    subprocess.run(["openssl", "req", "-x509", *curve, "-keyout", ca_key, "-out", ca, "-days", "2",
                    "-subj", "/CN=Quenbrisk test authority",
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=critical,keyCertSign,cRLSign"], **quiet)
    request = state / "server.csr"
    subprocess.run(["openssl", "req", "-new", *curve, "-keyout", key, "-out", request, "-subj", "/CN=localhost"],
                   **quiet)
    extensions = state / "server.ext"
    extensions.write_text("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                          "extendedKeyUsage=serverAuth\n")
    subprocess.run(["openssl", "x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
                    "-days", "2", "-extfile", extensions, "-out", certificate], **quiet)


class Recorder:
    def __init__(self, state):
        self.state = state
        self.lock = threading.Lock()
        self.count = 0
        (state / "requests").mkdir(exist_ok=True)

    def record(self, method, path, headers, body):
        with self.lock:
            (self.state / "requests" / f"{self.count}.body").write_bytes(body)
            entry = {"method": method, "path": path, "headers": dict(headers.items()), "body": f"{self.count}.body"}
            with open(self.state / "requests.jsonl", "a", encoding="utf-8") as log:
                log.write(json.dumps(entry) + "\n")
            self.count += 1


class Rules:
    def __init__(self, state):
        self.path = state / "rules.json"
        self.lock = threading.Lock()
        self.served = {}

    def reply_for(self, method, path):
        try:
            rules = json.loads(self.path.read_text(encoding="utf-8"))
        except (OSError, ValueError):
            rules = {}
        bare = path.split("?", 1)[0]
        for key in (f"{method} {path}", path, f"{method} {bare}", bare):
            if key in rules:
                replies = rules[key]
                if not isinstance(replies, list):
                    return replies
                with self.lock:
                    turn = self.served.get(key, 0)
                    self.served[key] = turn + 1
                return replies[min(turn, len(replies) - 1)]
        return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def do_PUT(self):
        self.answer()

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        self.server.recorder.record(self.command, self.path, self.headers, body)
        self.close_connection = True
        reply = self.server.rules.reply_for(self.command, self.path)
        if reply is None:
            self.serve_file()
        else:
            self.send_reply(reply)

    def serve_file(self):
        files = self.server.files
        relative = self.path.split("?", 1)[0].lstrip("/")
        target = (files / relative).resolve() if files else None
        if self.command != "GET" or target is None or files not in target.parents or not target.is_file():
            self.send_plain(404, b"not found")
            return
        self.send_plain(200, target.read_bytes())

    def send_plain(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def send_reply(self, reply):
        while reply.get("held") and not (self.server.recorder.state / "released").exists():
            time.sleep(0.01)
        headers = dict(reply.get("headers", {}))
        status = int(reply.get("status", 302 if "redirect" in reply else 200))
        if "redirect" in reply:
            headers["Location"] = reply["redirect"]
        if reply.get("endless"):
            size, declared = ENDLESS_LIMIT, reply.get("declaredLength")
            body = None
        elif "size" in reply:
            size = int(reply["size"])
            declared = reply.get("declaredLength", size)
            body = None
        else:
            body = reply.get("body", "").encode("utf-8")
            size, declared = len(body), reply.get("declaredLength", len(body))
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, str(value))
        if declared is not None:
            self.send_header("Content-Length", str(declared))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            if body is not None:
                self.wfile.write(body)
            else:
                filler = b"x" * CHUNK
                while size > 0:
                    self.wfile.write(filler[:min(size, CHUNK)])
                    size -= CHUNK
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, context, **kwargs):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = context
        for name, value in kwargs.items():
            setattr(self, name, value)

    def finish_request(self, request, client_address):
        # The handshake happens on the request's own thread, so that a stalled client holds up no other.
        request.settimeout(30)
        try:
            secured = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(secured, client_address)
        finally:
            try:
                secured.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass


def stop_when_orphaned(parent, deadline):
    while os.getppid() == parent and time.monotonic() < deadline:
        time.sleep(0.2)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--state", required=True, type=Path)
    parser.add_argument("--files", type=Path)
    parser.add_argument("--lifetime", type=float, default=900)
    arguments = parser.parse_args()

    state = arguments.state.resolve()
    state.mkdir(parents=True, exist_ok=True)
    make_certificates(state)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(state / "server.pem", state / "server.key")

    files = arguments.files.resolve() if arguments.files else None
    server = Server(context, files=files, recorder=Recorder(state), rules=Rules(state))
    threading.Thread(target=stop_when_orphaned, args=(os.getppid(), time.monotonic() + arguments.lifetime),
                     daemon=True).start()
    print(f"port {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
