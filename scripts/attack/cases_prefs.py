"""Damaged preference files: the best scores and unlocks in them are never lost."""
import random

from case import Case, headless
from fixtures import (make_special, prefs_backup_bytes, prefs_bytes, put, save_bytes, write,
                      SPECIAL_KINDS)

PREFS, BAK = "prefs.txt", "prefs.txt.bak"


def _prefs(main=None, backup=True, special=None, size=None):
    def setup(ctx):
        write(f"{ctx.data}/12122.yin", save_bytes())
        if backup:
            write(f"{ctx.data}/{BAK}", prefs_backup_bytes())
        put(f"{ctx.data}/{PREFS}", main, special, size)
    return setup


def _case(name, main=None, script="win.json", **kw):
    """A level won over the preferences: its best score and the next unlock are written."""
    return Case("prefs", name, [headless(script)], setup=_prefs(main=main, **kw),
                exits=frozenset({0}))


def prefs():
    good = prefs_bytes()
    lines = good.split(b"\n")
    cases = []
    for cut in (1, 10, 60, len(good) // 2, len(good) - 1):
        cases.append(_case(f"truncated at {cut}", good[:cut]))
    for cut in (10, len(good) - 1):
        cases.append(_case(f"truncated at {cut}, no backup", good[:cut], backup=False))
    cases.append(_case("empty", b""))
    cases.append(_case("huge: 5 MiB of good lines",
                       good + b"".join(b"Relleno%d=i:1\n" % i for i in range(400000))))
    cases.append(_case("huge sparse file of 1 GiB", size=1 << 30))
    cases.append(_case("binary", bytes(random.Random(3).randrange(256) for _ in range(4096))))
    cases.append(_case("NUL bytes in a line", good.replace(b"Niveles2=", b"Nive\x00les2=")))
    cases.append(_case("no newline at the end", good.rstrip(b"\n")))
    cases.append(_case("CRLF line ends", good.replace(b"\n", b"\r\n")))
    cases.append(_case("only comments", b"# nothing\n#\n"))
    absurd = {
        "score out of int range": b"Niveles1scorestart=i:99999999999\n",
        "score negative out of range": b"Niveles1scorestart=i:-99999999999\n",
        "score INT_MIN": b"Niveles1scorestart=i:-2147483648\n",
        "score INT_MAX": b"Niveles1scorestart=i:2147483647\n",
        "unlock of level 0": b"Niveles0=i:1\n",
        "unlock of level 2^31": b"Niveles2147483648=i:1\n",
        "unlock value 99": b"Niveles5=i:99\n",
        "unlock value -1": b"Niveles3=i:-1\n",
        "music volume NaN": b"Musica=f:nan\n",
        "music volume infinite": b"Musica=f:inf\n",
        "music volume 1e30": b"Musica=f:1e30\n",
        "sound volume -1e30": b"Sonidos=f:-1e30\n",
        "volume 3.4e38": b"Musica=f:3.4e38\n",
        "volume float out of range": b"Musica=f:1e39\n",
        "volume as an int": b"Musica=i:5\n",
        "score as a float": b"Niveles1scorestart=f:53000\n",
        "hex number": b"Niveles4=i:0x10\n",
        "plus sign": b"Niveles4=i:+1\n",
        "no value": b"Niveles4=i:\n",
        "no kind": b"Niveles4=5\n",
        "unknown kind": b"Niveles4=s:hola\n",
        "empty key": b"=i:5\n",
        "bad escape": b"%ZZ=i:1\n",
        "escaped NUL in a key": b"Nive%00les4=i:1\n",
        "a line of 70000 bytes": b"K" * 70000 + b"=i:1\n",
        "a key of 20000 bytes": b"K" * 20000 + b"=i:1\n",
        "duplicate keys, higher last": b"Niveles1scorestart=i:1\nNiveles1scorestart=i:60000\n",
        "duplicate keys, lower last": b"Niveles1scorestart=i:60000\nNiveles1scorestart=i:1\n",
        "100000 keys": b"".join(b"Niveles%dscorestart=i:%d\n" % (i, i) for i in range(100000)),
        "UTF-8 key": "Puntuaci\u00f3n=i:1\n".encode(),
        "invalid UTF-8 key": b"\xff\xfe=i:1\n",
        "a terminal escape in a key": b"\x1b[2J=i:1\n",
    }
    for name, line in absurd.items():
        cases.append(_case(name, good + line))
    for special in SPECIAL_KINDS:
        cases.append(_case(f"a {special}", special=special))
        cases.append(_case(f"a {special}, no backup", special=special, backup=False))
    def both(ctx):
        _prefs(main=good[:30])(ctx)
        write(f"{ctx.data}/{BAK}", prefs_backup_bytes()[:20])
    cases.append(Case("prefs", "truncated, its backup truncated too", [headless("win.json")],
                      setup=both, exits=frozenset({0})))
    for special in ("fifo", "folder", "loop"):
        def bak_special(ctx, special=special):
            _prefs(main=good[:30], backup=False)(ctx)
            make_special(f"{ctx.data}/{BAK}", special)
        cases.append(Case("prefs", f"truncated, its backup a {special}", [headless("win.json")],
                          setup=bak_special, exits=frozenset({0})))
    return cases
