"""Bad saves, and saves whose backup is damaged too."""
import math
import random

from case import Case, headless
from fixtures import (backup_bytes, prefs_bytes, put, save_bytes, write, SPECIAL_KINDS,
                      WIN_COINS, SHOP_SPENT)
from formats import INT32_MAX, INT32_MIN, MEMBERS, decode_save, encode_save

SAVE, BAK = "12122.yin", "12122.yin.bak"


def _files(main=None, backup=b"good", prefs=True, main_special=None, backup_special=None,
           main_size=None, backup_size=None):
    """A setup writing the save (bytes, a special file or a sparse size) and its backup."""
    def setup(ctx):
        if prefs:
            write(f"{ctx.data}/prefs.txt", prefs_bytes())
        for name, data, special, size in ((SAVE, main, main_special, main_size),
                                          (BAK, backup_bytes() if backup == b"good" else backup,
                                           backup_special, backup_size)):
            put(f"{ctx.data}/{name}", data, special, size)
    return setup


def _damaged(kind, name, main=None, told=True, **files):
    """The save damaged, its backup good: the backup is taken, two videos saved over it."""
    return Case(kind, name, [headless("videos2_told.json" if told else "videos2.json")],
                setup=_files(main=main, **files), exits=frozenset({0}), gain=100)


def _valid(name, values, script="videos2.json", gain=100, spent=None, members=None):
    """A save that decodes, with values a writer might never write: correct play over them."""
    def setup(ctx):
        write(f"{ctx.data}/prefs.txt", prefs_bytes())
        write(f"{ctx.data}/{SAVE}", encode_save({**decode_save(save_bytes()), **values},
                                                 members=members))
    return Case("bad-saves", name, [headless(script)], setup=setup, exits=frozenset({0}),
                gain=gain, spent=spent)


def bad_saves():
    real = save_bytes()
    cases = []
    for length in range(len(real)):
        cases.append(_damaged("bad-saves", f"truncated at {length}", real[:length]))
    for length in (1, 40, 120, 200, 282):
        cases.append(_damaged("bad-saves", f"truncated at {length}, no backup", real[:length],
                              backup=None))
    for offset in range(len(real)):
        flipped = bytearray(real)
        flipped[offset] ^= 1 << (offset % 8)
        flipped = bytes(flipped)
        if decode_save(flipped) is None:
            cases.append(_damaged("bad-saves", f"bit {offset % 8} of byte {offset} flipped",
                                  flipped))
        else:  # still a save (a value or the library name changed): it is played as it is
            cases.append(Case("bad-saves", f"bit {offset % 8} of byte {offset} flipped (decodes)",
                              [headless("videos2.json")], setup=_files(main=flipped),
                              exits=frozenset({0}), gain=100))
    rng = random.Random(27)
    for count, fill in ((1, b"\x00"), (1, b"\x0b"), (2, b"\x0b\x0b"), (7, b"\xff"), (100, None),
                        (4096, None), (64 * 1024 - len(real), b"\x00"),
                        (64 * 1024 - len(real) + 1, b"\x00")):
        tail = fill * count if fill else bytes(rng.randrange(256) for _ in range(count))
        what = f"{fill[0]:#04x}" if fill else "random"
        cases.append(_damaged("bad-saves", f"{count} bytes of {what} appended",
                              real + tail[:count]))
    for size in (64 * 1024 + 1, 10 * 1024 * 1024, 1 << 30, 100 << 30):
        cases.append(_damaged("bad-saves", f"huge sparse file of {size} bytes",
                              main_size=size))
    cases.append(_damaged("bad-saves", "empty", b""))
    for size in (1, 283, 4096):
        cases.append(_damaged("bad-saves", f"{size} zero bytes", b"\x00" * size))
    for seed in range(8):
        r = random.Random(seed)
        noise = bytes(r.randrange(256) for _ in range(r.choice([16, 283, 1000, 60000])))
        cases.append(_damaged("bad-saves", f"random bytes, seed {seed}", noise))
    cases.append(_damaged("bad-saves", "a save's bytes twice", real + real))
    cases.append(_damaged("bad-saves", "text", b"coins=1000000\n"))
    # Hostile layouts: names, types, counts and ids bent one at a time.
    wrong = {
        "class name DatosAGuardaR": dict(class_name="DatosAGuardaR"),
        "empty class name": dict(class_name=""),
        "class name of 60000 bytes": dict(class_name="D" * 60000),
        "format version 2.0": dict(version=(2, 0)),
        "format version 1.1": dict(version=(1, 1)),
        "library id 0": dict(library_id=0, class_library_id=0),
        "library id -5": dict(library_id=-5, class_library_id=-5),
        "class names another library": dict(class_library_id=3),
        "root id 0": dict(root_id=0, object_id=0),
        "object is not the root": dict(object_id=7),
        "no MessageEnd": dict(end=b""),
        "MessageEnd twice": dict(end=b"\x0b\x0b"),
        "another record at the end": dict(end=b"\x0c"),
        "member kind String": dict(kinds=[1] + [0] * 10),
        "member kind 255": dict(kinds=[0] * 10 + [255]),
        "member renamed": dict(members=[("monedas", 8)] + MEMBERS[1:]),
        "member name empty": dict(members=[("", 8)] + MEMBERS[1:]),
        "member missing": dict(members=MEMBERS[1:]),
        "a twelfth member": dict(members=MEMBERS + [("extra", 8)]),
        "member twice": dict(members=MEMBERS + [("coins", 8)]),
        "coins typed Single": dict(members=[("coins", 11)] + MEMBERS[1:]),
        "exp typed Int32": dict(members=MEMBERS[:8] + [("exp", 8)] + MEMBERS[9:]),
        "bool typed Int32": dict(members=MEMBERS[:10] + [("desbloqueoNiveles", 8)]),
        "coins typed Int64": dict(members=[("coins", 9)] + MEMBERS[1:]),
        "coins typed 0": dict(members=[("coins", 0)] + MEMBERS[1:]),
        "33 members": dict(members=MEMBERS + [(f"m{i}", 8) for i in range(22)]),
    }
    for name, bend in wrong.items():
        cases.append(_damaged("bad-saves", name, encode_save(decode_save(real), **bend)))
    head = real[:0x11]
    cases.append(_damaged("bad-saves", "library name length of six bytes",
                          head + b"\x0c\x02\x00\x00\x00" + b"\x80" * 6 + real[0x17:]))
    cases.append(_damaged("bad-saves", "library name length 2^31",
                          head + b"\x0c\x02\x00\x00\x00" + b"\x80\x80\x80\x80\x08" + real[0x17:]))
    cases.append(_damaged("bad-saves", "library name longer than the file",
                          head + b"\x0c\x02\x00\x00\x00" + b"\xff\x7f" + real[0x17:]))
    member_count_at = real.index(b"DatosAGuardar") + len("DatosAGuardar")
    for count in (-1, 12, 10, 0x7FFFFFFF, -0x80000000):
        bent = real[:member_count_at] + count.to_bytes(4, "little", signed=True) + \
            real[member_count_at + 4:]
        cases.append(_damaged("bad-saves", f"MemberCount {count}", bent))
    # Saves that decode, with values out of range: the game plays on them and never wraps.
    shuffled = list(reversed(MEMBERS))
    cases.append(_valid("members in another order", {}, members=shuffled))
    for coins in (-1, -1000, INT32_MIN, INT32_MAX, INT32_MAX - 1, INT32_MAX - 49, INT32_MAX - 99):
        cases.append(_valid(f"coins {coins}, two videos", {"coins": coins}))
    for coins in (INT32_MAX, INT32_MAX - 3, INT32_MAX - 6, -7):
        cases.append(_valid(f"coins {coins}, a level won", {"coins": coins}, "win.json",
                            gain=WIN_COINS))
    for coins in (INT32_MIN, -1, 0, 9):  # not enough for any power-up
        cases.append(_valid(f"coins {coins}, the shop", {"coins": coins}, "shop.json", gain=0))
    for coins in (10, 24, INT32_MAX):
        cases.append(_valid(f"coins {coins}, the shop", {"coins": coins}, "shop.json",
                            gain=None, spent=SHOP_SPENT))
    for charges in (INT32_MAX, INT32_MAX - 1, INT32_MIN, -1):
        cases.append(_valid(f"cantidad1 and cantidad2 {charges}, the shop",
                            {"cantidad1": charges, "cantidad2": charges}, "shop.json",
                            gain=None, spent=SHOP_SPENT))
        cases.append(_valid(f"every count {charges}, two videos",
                            {f"cantidad{i}": charges for i in range(1, 6)} |
                            {"niveles": charges, "nivel1": charges}))
    for value in (math.nan, math.inf, -math.inf, -0.0, 1e-45, 3.4e38):
        cases.append(_valid(f"exp and requisitoUp {value}",
                            {"exp": value, "requisitoUp": value}))
    cases.append(_valid("desbloqueoNiveles false", {"desbloqueoNiveles": False}))
    return cases


def backups():
    real = save_bytes()
    damaged = {"truncated": real[:100], "flipped": real[:150] + b"\x00" + real[151:],
               "empty": b"", "random": bytes(random.Random(1).randrange(256) for _ in range(283))}
    cases = []
    # The save damaged and its backup too: nothing good is left. Both are kept aside; the
    # game starts anew and says so.
    for main_name, main in damaged.items():
        for bak_name, bak in damaged.items():
            cases.append(Case("backups", f"save {main_name}, backup {bak_name}",
                              [headless("videos2_told.json")],
                              setup=_files(main=main, backup=bak), exits=frozenset({0}),
                              gain=100))
        for special in SPECIAL_KINDS:
            cases.append(Case("backups", f"save {main_name}, backup a {special}",
                              [headless("videos2_told.json")],
                              setup=_files(main=main, backup=None, backup_special=special),
                              exits=frozenset({0})))
        cases.append(Case("backups", f"save {main_name}, backup huge",
                          [headless("videos2_told.json")],
                          setup=_files(main=main, backup=None, backup_size=1 << 30),
                          exits=frozenset({0})))
    # The save missing: its backup stands in, and is written back.
    cases.append(Case("backups", "save missing, backup good", [headless("videos2_told.json")],
                      setup=_files(), exits=frozenset({0}), gain=100))
    for bak_name, bak in damaged.items():
        cases.append(Case("backups", f"save missing, backup {bak_name}",
                          [headless("videos2.json")], setup=_files(backup=bak),
                          exits=frozenset({0}), gain=100))
    # The save good: a damaged backup changes nothing.
    for bak_name, bak in damaged.items():
        cases.append(Case("backups", f"save good, backup {bak_name}", [headless("videos2.json")],
                          setup=_files(main=real, backup=bak), exits=frozenset({0}), gain=100))
    for special in SPECIAL_KINDS:
        cases.append(Case("backups", f"save good, backup a {special}",
                          [headless("videos2.json")],
                          setup=_files(main=real, backup=None, backup_special=special),
                          exits=frozenset({0}), gain=100))
        # The save itself a special file, its backup good: the backup is taken.
        cases.append(Case("backups", f"save a {special}, backup good",
                          [headless("videos2_told.json")],
                          setup=_files(main=None, main_special=special), exits=frozenset({0}),
                          gain=None if special == "dangling" else 100))
    # Damaged copies of earlier runs are never replaced, whatever their names.
    def crowded(ctx):
        _files(main=real[:50])(ctx)
        import time
        for second in range(-2, 12):
            stamp = time.strftime("%Y%m%d-%H%M%S", time.localtime(time.time() + second))
            for n in range(1, 100):
                name = f"{SAVE}.damaged-{stamp}" + ("" if n == 1 else f"-{n}")
                write(f"{ctx.data}/{name}", f"kept {stamp} {n}".encode())
    cases.append(Case("backups", "every damaged-copy name of the minute taken",
                      [headless("videos2.json")], setup=crowded, exits=frozenset({0})))
    def some_taken(ctx):
        _files(main=real[:60])(ctx)
        import time
        for second in range(-2, 12):
            stamp = time.strftime("%Y%m%d-%H%M%S", time.localtime(time.time() + second))
            write(f"{ctx.data}/{SAVE}.damaged-{stamp}", f"kept {stamp}".encode())
    cases.append(Case("backups", "damaged-copy names of this minute taken",
                      [headless("videos2_told.json")], setup=some_taken, exits=frozenset({0}),
                      gain=100))
    return cases
