"""Hostile content in a copy of the assets (--assets): every file the game loads by name
missing, cut, replaced by a special file, or with headers that lie. The checker and the game
must each refuse it with a message or play; where the checker passes content the game then
cannot use, that is a disagreement (reported as a fault of the content checks)."""
import os
import random
import re
import shutil
import struct
import zlib

from case import Case, game
from fixtures import make_special, write

# Level files are many and alike: a few stand for them all.
SAMPLED_LEVELS = ["data/levels/w1/001.json", "data/levels/w5/020.json",
                  "data/levels/w9/042.json"]


def loaded_files(assets):
    files = []
    for top, _, names in os.walk(assets):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(top, name), assets)
            if rel.startswith("data/levels/") or name.endswith((".md", ".txt")):
                continue
            files.append(rel)
    return sorted(files) + SAMPLED_LEVELS


def _png(width, height, good_crc=True):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    crc = zlib.crc32(b"IHDR" + ihdr) if good_crc else 0
    chunk = struct.pack(">I", len(ihdr)) + b"IHDR" + ihdr + struct.pack(">I", crc)
    idat = zlib.compress(b"\x00" * 64)
    chunk += struct.pack(">I", len(idat)) + b"IDAT" + idat + struct.pack(">I", zlib.crc32(
        b"IDAT" + idat))
    return b"\x89PNG\r\n\x1a\n" + chunk + struct.pack(">I", 0) + b"IEND" + struct.pack(
        ">I", zlib.crc32(b"IEND"))


def _wav(data_size=None, channels=1, rate=22050, bits=16, riff_size=None, body=b"\x00" * 64):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, (rate * block) & 0xFFFFFFFF, block & 0xFFFF,
                      bits)
    data_size = len(body) if data_size is None else data_size
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack(
        "<I", data_size) + body
    riff = len(chunks) + 4 if riff_size is None else riff_size
    return b"RIFF" + struct.pack("<I", riff) + b"WAVE" + chunks


def mutations(rel, original):
    """(name, how): how(path) damages the copy at path."""
    out = [("missing", lambda p: os.unlink(p)),
           ("empty", lambda p: write(p, b"")),
           ("cut to 8 bytes", lambda p: write(p, original[:8])),
           ("cut in half", lambda p: write(p, original[:len(original) // 2])),
           ("one byte short", lambda p: write(p, original[:-1])),
           ("random bytes", lambda p: write(p, bytes(random.Random(len(rel)).randrange(256)
                                                     for _ in range(max(64, len(original)))))),
           ("a FIFO", lambda p: make_special(p, "fifo")),
           ("a folder", lambda p: make_special(p, "folder")),
           ("a symlink loop", lambda p: make_special(p, "loop")),
           ("/dev/zero", lambda p: make_special(p, "zero"))]
    if rel.endswith(".png"):
        out += [("PNG 100000x100000", lambda p: write(p, _png(100000, 100000))),
                ("PNG 2^31-1 wide", lambda p: write(p, _png(0x7FFFFFFF, 1))),
                ("PNG 0x0", lambda p: write(p, _png(0, 0))),
                ("PNG 4096x4096 of little data", lambda p: write(p, _png(4096, 4096))),
                ("PNG header CRC wrong", lambda p: write(p, _png(16, 16, good_crc=False)))]
    if rel.endswith(".wav"):
        out += [("WAV data size 4 GiB", lambda p: write(p, _wav(data_size=0xFFFFFFFF))),
                ("WAV RIFF size 4 GiB", lambda p: write(p, _wav(riff_size=0xFFFFFFFF))),
                ("WAV 0 channels", lambda p: write(p, _wav(channels=0))),
                ("WAV 65535 channels", lambda p: write(p, _wav(channels=65535))),
                ("WAV 0 Hz", lambda p: write(p, _wav(rate=0))),
                ("WAV 0 bits", lambda p: write(p, _wav(bits=0))),
                ("WAV 4000000000 Hz", lambda p: write(p, _wav(rate=4000000000)))]
    if rel.endswith(".json"):
        text = original.decode("utf-8", "replace")
        out += [("JSON nested a million deep", lambda p: write(p, b"[" * 1000000)),
                ("JSON with a NUL and more after it", lambda p: write(p, original + b"\x00{")),
                ("JSON numbers 1e400", lambda p: write(p, re.sub(r"(?<=[:\[,\s])(\d+)(?=[,\]}\s])",
                                                                  "1e400", text, count=3)
                                                        .encode())),
                ("JSON a key twice", lambda p: write(p, original.replace(b"{", b'{"a":1,"a":2,', 1))),
                ("JSON an array for the object", lambda p: write(p, b"[" + original + b"]"))]
    return out


def _check_agreement(ctx, before, after, outcomes):
    """The checker's verdict and the game's: content the checker passes must play cleanly."""
    check, *runs = outcomes
    problems = []
    if check.code == 0:
        for run in runs:
            errors = [line for line in run.stderr.splitlines() if line.startswith("[error]")]
            if run.code not in (0, None) or errors:
                first = (errors or [line for line in run.stderr.splitlines() if line][-1:]
                         or ["exit %s" % run.code])[0]
                problems.append(f"disagreement: the checker said ok, the game: {first[:200]}")
    return problems


def content():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    assets = os.path.join(root, "assets")
    cases = []
    for rel in loaded_files(assets):
        with open(os.path.join(assets, rel), "rb") as f:
            original = f.read()
        for name, how in mutations(rel, original):
            def setup(ctx, rel=rel, how=how):
                copy = ctx.path("assets")
                shutil.copytree(assets, copy, copy_function=os.link)
                how(os.path.join(copy, rel))
            level = ["--level", "1"] if rel.startswith("data/levels/w1") else []
            cases.append(Case("content", f"{rel}: {name}", [
                game("--check-content", "--assets", "@DIR/assets"),
                game("--headless", "--assets", "@DIR/assets", "--data-dir", "@DATA",
                     "--frames", "90", "--screenshot", "@DIR/shot.png", *level)],
                setup=setup, exits=frozenset({0, 1, 2}), check=_check_agreement, timeout=60))
    return cases
