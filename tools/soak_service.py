#!/usr/bin/env python3
"""Soak test of corvina-bl2seq: starts the service on a free loopback port, sends a bounded
number of mixed requests from several clients at once (well-formed alignments and forms, and
requests the service must refuse), and reports the answers by kind, the slowest answer and
how much the service's memory grew.

    tools/soak_service.py [--service build/corvina-bl2seq] [--requests 200] [--clients 4]

Exit status 0 when every answer came with the expected status in time, the service stayed up
and its memory grew less than the limit; 1 otherwise. Only the Python standard library.
"""

import argparse
import os
import random
import socket
import subprocess
import sys
import threading
import time
import urllib.parse
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

FORM_PATH = "/blast/bl2seq/bl2.html"
OUTPUT_PATH = "/blast/bl2seq/wblast2.cgi?"
ANSWER_LIMIT_SECONDS = 2.0
MEMORY_LIMIT_KIB = 5 * 1024


def random_bases(rng, n):
    return "".join(rng.choice("ACGT") for _ in range(n))


def mutated(rng, bases):
    letters = list(bases)
    for _ in range(len(letters) // 25):
        i = rng.randrange(len(letters))
        letters[i] = rng.choice("ACGT")
    return "".join(letters)


def form_body(fields):
    return urllib.parse.urlencode(fields).encode()


def post(host, body, extra=b"", content_type=b"application/x-www-form-urlencoded"):
    return (b"POST " + OUTPUT_PATH.encode() + b" HTTP/1.1\r\nHost: " + host + b"\r\nContent-Type: " +
            content_type + b"\r\nContent-Length: " + str(len(body)).encode() + b"\r\n" + extra + b"\r\n" + body)


def make_kinds(port, rng):
    """Each kind: (name, builder of one request's bytes, the statuses that are right for it). Every
    kind has a complete head, so every request must be answered."""
    host = ("127.0.0.1:%d" % port).encode()

    def alignment():
        reference = random_bases(rng, rng.randint(150, 400))
        fields = {"seq1": reference, "seq2": mutated(rng, reference), "program": "blastn", "reward": "1",
                  "penalty": "-3", "gapopen": "5", "gapextend": "2", "evalue": "10", "word_size": "11"}
        return post(host, form_body(fields))

    def form():
        return b"GET " + FORM_PATH.encode() + b" HTTP/1.1\r\nHost: " + host + b"\r\n\r\n"

    def foreign_host():
        return (b"GET " + FORM_PATH.encode() + b" HTTP/1.1\r\nHost: corvina.example:" + str(port).encode() +
                b"\r\n\r\n")

    def oversized_body():
        body = b"seq1=" + b"A" * (2 * 1024 * 1024)
        return post(host, body)

    def oversized_head():
        return (b"GET " + FORM_PATH.encode() + b" HTTP/1.1\r\nHost: " + host + b"\r\nX-Padding: " +
                b"x" * 20000 + b"\r\n\r\n")

    def binary():
        # Half of them without a line end: the client then waits for the answer to the noise alone.
        noise = bytes(rng.randrange(256) for _ in range(rng.randint(16, 2048)))
        return noise + rng.choice([b"\r\n\r\n", b""])

    def markup():
        fields = {"seq1": "<script>alert('x')</script>ACGT", "seq2": "<b>ACGT</b>", "program": "blastn"}
        return post(host, form_body(fields))

    def junk():
        return rng.choice([b"hello\r\n\r\n", b"GET\r\n\r\n", b"GET / HTTP/9.9\r\nHost: " + host + b"\r\n\r\n",
                           b"GET /  HTTP/1.1\r\n\r\n", b"GET " + FORM_PATH.encode() + b" HTTP/1.1\r\n\r\n",
                           b"POST " + OUTPUT_PATH.encode() + b" HTTP/1.1\r\nHost: " +
                           host + b"\r\nContent-Length: zwoelf\r\n\r\n"])

    def cut_off():
        body = form_body({"seq1": random_bases(rng, 300), "seq2": random_bases(rng, 300)})
        request = post(host, body)
        return request[:len(request) - len(body) // 2]

    def unknown_method():
        return rng.choice([b"BREW", b"FOO", b"PROPFIND", b"DELETE"]) + b" " + FORM_PATH.encode() + \
            b" HTTP/1.1\r\nHost: " + host + b"\r\n\r\n"

    return [
        ("alignment", alignment, {200}),
        ("form", form, {200}),
        ("foreign host", foreign_host, {403}),
        ("oversized body", oversized_body, {413}),
        ("oversized head", oversized_head, {431}),
        ("binary", binary, {400, 414, 431}),
        ("markup", markup, {400}),
        ("junk", junk, {400, 505}),
        ("cut-off", cut_off, {400, 408}),
        ("unknown method", unknown_method, {501}),
    ]


def exchange(port, request):
    """Sends the request and reads the answer to its end; returns (status or None, answer bytes,
    seconds from connecting to the end of the answer). A connection that fails gives None."""
    started = time.monotonic()
    chunks = []
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=10) as sock:
            try:
                sock.sendall(request)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the service may answer and close before the whole request is sent
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                chunks.append(chunk)
    except OSError:
        pass  # a reset or a timeout: whatever arrived before it counts
    elapsed = time.monotonic() - started
    answer = b"".join(chunks)
    status = None
    if answer.startswith(b"HTTP/1."):
        try:
            status = int(answer.split(b" ", 2)[1])
        except (IndexError, ValueError):
            status = None
    return status, answer, elapsed


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--service", default=os.path.join(root, "build", "corvina-bl2seq"))
    parser.add_argument("--requests", type=int, default=200)
    parser.add_argument("--clients", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    service = subprocess.Popen([args.service, "--port", "0"], stdout=subprocess.PIPE, text=True)
    try:
        address = service.stdout.readline().strip()
        port = int(urllib.parse.urlsplit(address).port)
        rng = random.Random(args.seed)
        kinds = make_kinds(port, rng)
        # One round of every kind first, from as many clients at once, so that the memory
        # baseline holds the worker threads' first use.
        warm_up = [kind[1]() for kind in kinds for _ in range(max(1, args.clients // 2))]
        with ThreadPoolExecutor(max_workers=args.clients) as pool:
            list(pool.map(lambda request: exchange(port, request), warm_up))
        memory_before = resident_kib(service.pid)

        plan = [kinds[i % len(kinds)] for i in range(args.requests)]
        rng.shuffle(plan)
        requests = [(kind, kind[1]()) for kind in plan]
        lock = threading.Lock()
        by_kind = defaultdict(lambda: {"count": 0, "statuses": defaultdict(int), "slowest": 0.0, "wrong": 0})
        problems = []

        def run(item):
            (name, _, expected), request = item
            status, answer, elapsed = exchange(port, request)
            with lock:
                entry = by_kind[name]
                entry["count"] += 1
                entry["statuses"][status] += 1
                entry["slowest"] = max(entry["slowest"], elapsed)
                wrong = status not in expected or elapsed >= ANSWER_LIMIT_SECONDS
                if name == "markup" and b"<script>" in answer:
                    wrong = True
                if wrong:
                    entry["wrong"] += 1
                    problems.append("%s: status %s after %.2f s" % (name, status, elapsed))

        started = time.monotonic()
        with ThreadPoolExecutor(max_workers=args.clients) as pool:
            list(pool.map(run, requests))
        duration = time.monotonic() - started

        alive = service.poll() is None
        still_answers = alive and exchange(port, kinds[1][1]())[0] == 200
        memory_after = resident_kib(service.pid) if alive else 0
        growth = memory_after - memory_before

        print("%d requests from %d clients in %.1f s" % (args.requests, args.clients, duration))
        print("%-16s %6s  %-24s %8s  %s" % ("kind", "count", "statuses", "slowest", "wrong"))
        slowest = 0.0
        for name, _, _ in kinds:
            entry = by_kind[name]
            statuses = ", ".join("%s×%d" % (s, n) for s, n in sorted(entry["statuses"].items(), key=str))
            print("%-16s %6d  %-24s %7.3fs  %d" % (name, entry["count"], statuses, entry["slowest"], entry["wrong"]))
            slowest = max(slowest, entry["slowest"])
        print("slowest answer: %.3f s" % slowest)
        print("service memory: %d KiB before, %d KiB after, growth %d KiB" % (memory_before, memory_after, growth))
        print("service still up and answering: %s" % ("yes" if still_answers else "NO"))
        for problem in problems[:20]:
            print("problem: " + problem)
        ok = not problems and still_answers and growth < MEMORY_LIMIT_KIB
        print("result: " + ("passed" if ok else "FAILED"))
        return 0 if ok else 1
    finally:
        service.terminate()
        try:
            service.wait(timeout=10)
        except subprocess.TimeoutExpired:
            service.kill()


if __name__ == "__main__":
    sys.exit(main())
