"""Faults of the data folder: missing, not a folder, out of reach, linked, looping, the lock
file not a plain file."""
import os

from case import OTHER_USER, Case, game, headless
from fixtures import backup_bytes, make_special, prefs_bytes, read_only_lock, save_bytes, write

PRECIOUS = b"a file of the player's that the game has no business with\n"


def _save(ctx, folder=None):
    folder = folder or ctx.data
    write(f"{folder}/12122.yin", save_bytes())
    write(f"{folder}/12122.yin.bak", backup_bytes())
    write(f"{folder}/prefs.txt", prefs_bytes())


def _unchanged(path, data=PRECIOUS):
    def check(ctx, before, after, outcomes):
        try:
            with open(ctx.expand(path), "rb") as f:
                return [] if f.read() == data else [f"{path} was changed"]
        except OSError as error:
            return [f"{path}: {error}"]
    return check


def _chmod(path, mode):
    return lambda ctx: os.chmod(ctx.expand(path), mode)


def folders():
    cases = []
    # A folder that does not exist yet is made, however deep.
    for sub in ("new", "a/b/c/d"):
        cases.append(Case("folders", f"data folder missing ({sub})", [headless("videos2.json")],
                          make_data=False, data_path=sub, exits=frozenset({0}), gain=100))
    # Not a folder at all: the game must say so, and never write elsewhere.
    not_folders = {
        "a file": lambda ctx: write(ctx.data, PRECIOUS),
        "a FIFO": lambda ctx: os.mkfifo(ctx.data),
        "a symlink loop": lambda ctx: os.symlink("data", ctx.data),
        "a symlink to a file": lambda ctx: (write(ctx.path("file"), PRECIOUS),
                                            os.symlink("file", ctx.data)),
        "a symlink to /dev/null": lambda ctx: os.symlink("/dev/null", ctx.data),
        "under a file": lambda ctx: write(ctx.path("file"), PRECIOUS),
    }
    for name, setup in not_folders.items():
        sub = "file/data" if name == "under a file" else "data"
        cases.append(Case("folders", f"data folder is {name}", [headless("videos2.json")],
                          setup=setup, make_data=False, data_path=sub,
                          say=r"data folder|not a folder|cannot|Not a directory|File exists"))
    cases.append(Case("folders", "data folder is a symlink to a folder",
                      [headless("videos2.json")],
                      setup=lambda ctx: (os.mkdir(ctx.path("real")), _save(ctx, ctx.path("real")),
                                         os.symlink("real", ctx.data)),
                      make_data=False, exits=frozenset({0}), gain=100))
    long_name = "/".join(["x" * 250] * 18)
    cases.append(Case("folders", "data folder path longer than PATH_MAX",
                      [headless("videos2.json")], make_data=False, data_path=long_name,
                      say=r"too long|cannot"))
    # Out of reach of the player's user.
    def owned(ctx):
        _save(ctx)
        for name in os.listdir(ctx.data):
            os.chmod(f"{ctx.data}/{name}", 0o644)
    reach = {
        "read-only data folder": (owned, 0o555, None),
        "data folder without permission": (owned, 0o000, None),
        "data folder without search permission": (owned, 0o444, None),
        "save readable by no one": (owned, 0o777, ("12122.yin", 0o000)),
        "save and backup readable by no one": (owned, 0o777, ("12122.yin*", 0o000)),
        "save read-only": (owned, 0o777, ("12122.yin", 0o444)),
        "preferences readable by no one": (owned, 0o777, ("prefs.txt", 0o000)),
    }
    for name, (setup, mode, file_mode) in reach.items():
        def arm(ctx, mode=mode, file_mode=file_mode):
            if file_mode:
                pattern, fmode = file_mode
                for f in os.listdir(ctx.data):
                    if f == pattern or (pattern.endswith("*") and f.startswith(pattern[:-1])):
                        os.chmod(f"{ctx.data}/{f}", fmode)
            os.chmod(ctx.data, mode)
        def disarm(ctx):
            os.chmod(ctx.data, 0o755)
            for f in os.listdir(ctx.data):
                os.chmod(f"{ctx.data}/{f}", 0o644)
        script = {"save read-only": "videos2.json",
                  "read-only data folder": "videos2_told_late.json"}.get(name, "videos2_told.json")
        cases.append(Case("folders", name, [headless(script, wrap=OTHER_USER)], setup=setup,
                          arm=arm, disarm=disarm, exits=frozenset({0}),
                          gain=100 if name == "save read-only" else None))
    # Links: a linked save is read through its link, and what it points to is never damaged.
    def linked_save(ctx):
        _save(ctx)
        os.rename(f"{ctx.data}/12122.yin", ctx.path("elsewhere.yin"))
        os.symlink(ctx.path("elsewhere.yin"), f"{ctx.data}/12122.yin")
    cases.append(Case("folders", "save is a symlink to a save elsewhere",
                      [headless("videos2.json")], setup=linked_save, exits=frozenset({0}),
                      gain=100))
    def hard_linked(ctx):
        _save(ctx)
        os.link(f"{ctx.data}/12122.yin", ctx.path("twin.yin"))
    cases.append(Case("folders", "save is a hard link", [headless("videos2.json")],
                      setup=hard_linked, exits=frozenset({0}), gain=100,
                      check=_unchanged("@DIR/twin.yin", save_bytes())))
    for name in ("12122.yin.bak", "12122.yin.tmp-1-1", "prefs.txt.bak",
                 "12122.yin.damaged-20000101-000000"):
        def precious_link(ctx, name=name):
            _save(ctx)
            write(ctx.path("precious"), PRECIOUS)
            if os.path.lexists(f"{ctx.data}/{name}"):
                os.unlink(f"{ctx.data}/{name}")
            os.symlink(ctx.path("precious"), f"{ctx.data}/{name}")
        cases.append(Case("folders", f"{name} is a symlink to another file",
                          [headless("videos2.json")], setup=precious_link, exits=frozenset({0}),
                          check=_unchanged("@DIR/precious")))
    def stale(ctx):
        _save(ctx)
        write(f"{ctx.data}/12122.yin.tmp", b"half a save")
        write(f"{ctx.data}/12122.yin.tmp-99999-1", b"half a save")
        os.mkdir(f"{ctx.data}/12122.yin.tmp-99999-2")
        os.mkfifo(f"{ctx.data}/12122.yin.tmp-99999-3")
        write(f"{ctx.data}/12122.yin.tmp-99999-2/inside", PRECIOUS)
    cases.append(Case("folders", "temporaries of a crashed game left", [headless("videos2.json")],
                      setup=stale, exits=frozenset({0}), gain=100,
                      check=_unchanged("@DATA/12122.yin.tmp-99999-2/inside")))
    def many_files(ctx):
        _save(ctx)
        for i in range(20000):
            open(f"{ctx.data}/12122.yin.other-{i}", "wb").close()
    cases.append(Case("folders", "20000 other files in the data folder",
                      [headless("videos2.json")], setup=many_files, exits=frozenset({0}),
                      gain=100))
    # The lock file not a plain file of the folder's own: the game still plays and saves.
    for special in ("folder", "fifo", "socket", "loop", "dangling", "null"):
        cases.append(Case("folders", f"lock file is a {special}", [headless("videos2.json")],
                          setup=lambda ctx, s=special: (_save(ctx), make_special(
                              f"{ctx.data}/resortera.lock", s)),
                          exits=frozenset({0}), gain=100))
    def lock_read_only(ctx):
        _save(ctx)
        read_only_lock(ctx.data)
    cases.append(Case("folders", "lock file read-only", [headless("videos2.json", wrap=OTHER_USER)],
                      setup=lock_read_only, exits=frozenset({0}), gain=100))
    def lock_linked(ctx):
        _save(ctx)
        write(ctx.path("precious"), PRECIOUS)
        os.symlink(ctx.path("precious"), f"{ctx.data}/resortera.lock")
    cases.append(Case("folders", "lock file is a symlink to another file",
                      [headless("videos2.json")], setup=lock_linked, exits=frozenset({0}),
                      gain=100, check=_unchanged("@DIR/precious")))
    # No --data-dir: the per-user folder comes from the environment. Without one the game
    # keeps its files in the working folder (the case's own here), and says so.
    for name, env in (("no HOME and no XDG_DATA_HOME", {"HOME": "", "XDG_DATA_HOME": ""}),
                      ("XDG_DATA_HOME a file", {"XDG_DATA_HOME": "@DIR/file", "HOME": "@DIR/file"}),
                      ("XDG_DATA_HOME relative", {"XDG_DATA_HOME": "rel/data"})):
        cases.append(Case("folders", f"{name}: two videos",
                          [game("--headless", "--script", "@FX/videos2.json", env=env)],
                          setup=lambda ctx: write(ctx.path("file"), PRECIOUS),
                          make_data=False, data_path="", exits=frozenset({0}),
                          check=_unchanged("@DIR/file")))
    for path in ("/proc/self", "/sys/kernel", "/dev"):
        cases.append(Case("folders", f"data folder {path}",
                          [headless("videos2.json", "--data-dir", path, wrap=OTHER_USER)],
                          make_data=False))
    return cases
