"""Limits: a full disk (a small tmpfs), the file-size limit, the address-space limit, few file
descriptors, and signals in the middle of saves. Nothing saved before is lost; the game plays
on and tells the player, or stops with a message."""
import os
import random
import re
import shutil
import signal

from case import Case, game, headless
from fixtures import backup_bytes, prefs_backup_bytes, prefs_bytes, save_bytes, write
from runner import Proc

SAVED = re.compile(r"progress saved: (-?\d+) coins")


def _seed(ctx, folder=None):
    folder = folder or ctx.data
    write(f"{folder}/12122.yin", save_bytes())
    write(f"{folder}/12122.yin.bak", backup_bytes())
    write(f"{folder}/prefs.txt", prefs_bytes())
    write(f"{folder}/prefs.txt.bak", prefs_backup_bytes())


def _on_tmpfs(name, script, free_pages, damage=None, inodes=64, read_only=False, **kw):
    """The game on a data folder in a tmpfs of its own, filled to leave free_pages pages of
    4 KiB (None: left as it is). The folder is copied out after the run to be judged."""
    def setup(ctx):
        _seed(ctx)
        if damage:
            damage(ctx)
        os.makedirs(ctx.path("mnt"))
        os.makedirs(ctx.path("after"))
    fill = ""
    if free_pages is not None:
        fill = "dd if=/dev/zero of=\"$m/filler\" bs=4096 2>/dev/null; "
        if free_pages:
            fill += f"truncate -s -{free_pages * 4096} \"$m/filler\"; "
    if read_only:
        fill += "mount -o remount,ro \"$m\" && "
    inner = (f"m=@DIR/mnt; mount -t tmpfs -o size=256k,nr_inodes={inodes} tmpfs \"$m\" && "
             f"cp -a @DATA/. \"$m/\" && {fill}"
             f"@GAME --headless --data-dir \"$m\" --script @FX/{script}; code=$?; "
             f"rm -f \"$m/filler\"; cp -a \"$m/.\" @DIR/after/; exit $code")

    def disarm(ctx):
        shutil.rmtree(ctx.data)
        shutil.copytree(ctx.path("after"), ctx.data, symlinks=True)
    return Case("limits", name, [Proc(argv=["unshare", "-rm", "sh", "-c", inner])],
                setup=setup, disarm=disarm, needs=("mount",), exits=frozenset({0}), **kw)


# Outputs a run writes at its end, each aimed at a full file system.
OUTPUTS = {
    "--dump-state": ["--headless", "--frames", "30", "--dump-state", "$m/out"],
    "--screenshot": ["--headless", "--frames", "30", "--screenshot", "$m/out"],
    "--record": ["--headless", "--level", "1", "--frames", "30", "--record", "$m/out"],
    "solve --out": ["solve", "--level", "1", "--budget", "1", "--out", "$m/out"],
    "validate --report": ["validate", "--levels", "1-1", "--jobs", "1", "--report", "$m/out"],
}


def _output_on_full_disk(name, argv, read_only):
    """Nothing can be written: the run must fail with a message and leave no torn file."""
    data = [] if argv[0] in ("solve", "validate") else ["--data-dir", "@DATA"]
    args = " ".join(f'"{a}"' for a in argv)
    remount = "mount -o remount,ro \"$m\"" if read_only else \
        "dd if=/dev/zero of=\"$m/filler\" bs=4096 2>/dev/null"
    inner = (f"m=@DIR/mnt; mount -t tmpfs -o size=256k tmpfs \"$m\" && {remount}; "
             f"@GAME {' '.join(data)} {args}; code=$?; ls -la \"$m\"; "
             f"[ -e \"$m/out\" ] && echo 'an output file is left'; exit $code")
    def check(ctx, before, after, outcomes):
        left = "an output file is left" in outcomes[0].stdout
        return ["exit 0 though the output could not be written"] * (outcomes[0].code == 0) + \
            ["a torn output file is left"] * left
    return Case("limits", name, [Proc(argv=["unshare", "-rm", "sh", "-c", inner])],
                setup=lambda ctx: os.makedirs(ctx.path("mnt")), needs=("mount",),
                exits=frozenset({1, 2}), check=check, timeout=120)


def limits():
    cases = []
    for option, argv in OUTPUTS.items():
        cases.append(_output_on_full_disk(f"{option} onto a full file system", argv, False))
        cases.append(_output_on_full_disk(f"{option} onto a read-only file system", argv, True))
    for free in (None, 0, 1, 2):
        what = "a tmpfs with room" if free is None else f"a full tmpfs, {free} pages free"
        # A page is room enough for a save: the old file's page comes free with the rename.
        cases.append(_on_tmpfs(f"{what}: two videos", "videos2_told_late.json" if free == 0
                               else "videos2.json", free, gain=None if free == 0 else 100))
        
        cases.append(_on_tmpfs(f"{what}: a level won", "win.json", free,
                               gain=6 if free is None else None))
    cases.append(_on_tmpfs("a full tmpfs, the save damaged", "videos2_told.json", 0,
                           damage=lambda ctx: write(f"{ctx.data}/12122.yin",
                                                    save_bytes()[:90])))
    cases.append(_on_tmpfs("a full tmpfs, the save missing", "videos2_told.json", 0,
                           damage=lambda ctx: os.unlink(f"{ctx.data}/12122.yin")))
    cases.append(_on_tmpfs("a read-only file system: two videos", "videos2_told_late.json",
                           None, read_only=True))
    cases.append(_on_tmpfs("a read-only file system, the save damaged", "videos2_told.json",
                           None, read_only=True,
                           damage=lambda ctx: write(f"{ctx.data}/12122.yin", save_bytes()[:90])))
    cases.append(_on_tmpfs("a read-only file system, the lock file there",
                           "videos2_told_late.json", None, read_only=True,
                           damage=lambda ctx: write(f"{ctx.data}/resortera.lock", b"")))
    cases.append(_on_tmpfs("a tmpfs out of inodes: two videos", "videos2_told_late.json",
                           None, inodes=6))
    cases.append(_on_tmpfs("a full tmpfs, the preferences damaged", "win.json", 0,
                           damage=lambda ctx: write(f"{ctx.data}/prefs.txt",
                                                    prefs_bytes()[:40])))
    # The file-size limit: the write fails as on a full disk.
    for size in (0, 1, 100, 282, 283, 284, 1000):
        cases.append(Case("limits", f"file size limit {size}: two videos",
                          [headless("videos2.json" if size >= 283 else "videos2_told_late.json",
                                    wrap=["prlimit", f"--fsize={size}"])],
                          setup=_seed, exits=frozenset({0}),
                          gain=100 if size >= 283 else None))
        cases.append(Case("limits", f"file size limit {size}: a level won",
                          [headless("win.json", wrap=["prlimit", f"--fsize={size}"])],
                          setup=_seed, exits=frozenset({0})))
    # The address space: the game plays, or stops with a message; never a silent abort.
    for mib in (48, 64, 96, 128, 192, 256, 384, 512, 1024):
        for script in ("videos2.json", "win.json"):
            cases.append(Case("limits", f"address space {mib} MiB: {script}",
                              [headless(script, wrap=["prlimit", f"--as={mib << 20}"])],
                              setup=_seed, exits=frozenset({0, 1}), normal_only=True))
        cases.append(Case("limits", f"address space {mib} MiB: a 4K screenshot",
                          [game("--headless", "--data-dir", "@DATA", "--window", "3840x2160",
                                "--screenshot", "@DIR/s.png", "--frames", "3",
                                wrap=["prlimit", f"--as={mib << 20}"])],
                          setup=_seed, exits=frozenset({0, 1}), normal_only=True))
    # The sanitizer runtime needs descriptors of its own: with a handful, its type checks see
    # every stream object as foreign. These run on the normal build only.
    for files in (3, 4, 5, 6, 8, 10, 12, 16, 24, 32):
        cases.append(Case("limits", f"{files} file descriptors: two videos",
                          [headless("videos2.json", wrap=["prlimit", f"--nofile={files}"])],
                          setup=_seed, exits=frozenset({0, 1, 127}),  # 127: ld.so
                          normal_only=files < 8))
    for kib in (64, 256, 1024):
        cases.append(Case("limits", f"stack of {kib} KiB: a level won",
                          [headless("win.json", wrap=["prlimit", f"--stack={kib << 10}"])],
                          setup=_seed, exits=frozenset({0, 1}), normal_only=True))
    # Signals in the middle of saves: the file stays whole and holds what was last logged as
    # saved (or one video more: the signal can land between the rename and the log line).
    rng = random.Random(27)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGKILL, signal.SIGHUP, signal.SIGQUIT):
        for run in range(8):
            at = round(rng.uniform(0.02, 1.5), 3)
            cases.append(Case("limits", f"{sig.name} at {at} s into 40 videos",
                              [headless("videos40.json", signals=[(at, sig)])],
                              setup=_seed, exits=frozenset({0}), expect_signal=sig,
                              check=_whole_after_signal))
    for sig in (signal.SIGTERM, signal.SIGINT):
        cases.append(Case("limits", f"{sig.name} to a window in the middle of videos",
                          [game("--data-dir", "@DATA", "--script", "@FX/videos4.json",
                                "--window", "640x360", signals=[(7.0, sig)])],
                          setup=_seed, exits=frozenset({0, 1, 3}), expect_signal=sig,
                          needs=("display",), check=_whole_after_signal))
    return cases


def _whole_after_signal(ctx, before, after, outcomes):
    o = outcomes[0]
    logged = [int(n) for n in SAVED.findall(o.stderr)]
    got = after.save["coins"] if after.save else None
    if got is None:
        return ["the save does not decode after the signal"]
    last = logged[-1] if logged else before.save["coins"]
    if got not in (last, last + 50):
        return [f"the file holds {got} coins, the last save logged {last}"]
    return []
