"""What a case may not do to the player's files, and how a run must end.

A snapshot of the data folder holds the progress the game would take (the save, else its
backup; the preferences' best scores and unlocks, a damaged file's good lines over its backup)
and a digest of every file that is not a good copy: those bytes must still be somewhere in the
folder afterwards (a damaged file is kept aside, never thrown away)."""
import hashlib
import os
import stat

from formats import COUNTED, INT32_MAX, PROGRESS_KEY, decode_save, parse_prefs

SAVE, PREFS = "12122.yin", "prefs.txt"
GIB_KB = 1024 * 1024
MAX_PREFS_BYTES = 4 * 1024 * 1024  # the largest preference file the game reads


def _regular_bytes(path, limit=64 * 1024 * 1024):
    try:
        st = os.stat(path)  # followed, as the game reads it
    except OSError:
        return None
    if not stat.S_ISREG(st.st_mode) or st.st_size > limit:
        return None
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


class Snapshot:
    def __init__(self, folder):
        self.save = None       # values of the copy the game would take, or None
        self.prefs = {}        # progress keys the game would take
        self.damaged = set()   # digests of copies that are not good: they must stay on disk
        self.digests = set()   # digests of every regular file in the folder
        if folder is None or not os.path.isdir(folder):
            return
        try:
            names = os.listdir(folder)
        except OSError:
            return
        for name in names:
            data = _regular_bytes(os.path.join(folder, name))
            if data is not None:
                self.digests.add(hashlib.sha256(data).hexdigest())
                if ".damaged-" in name:  # kept aside by an earlier run: never replaced
                    self.damaged.add(hashlib.sha256(data).hexdigest())
        main = _regular_bytes(os.path.join(folder, SAVE))
        backup = _regular_bytes(os.path.join(folder, SAVE + ".bak"))
        self.save = decode_save(main)
        # A damaged copy the game would have to fall back from: its bytes must stay. (A
        # damaged backup behind a good save is replaced by the next save, as it should be.)
        if self.save is None:
            self.save = decode_save(backup)
            for data in (main, backup):
                if data and decode_save(data) is None:
                    self.damaged.add(hashlib.sha256(data).hexdigest())
        text = _regular_bytes(os.path.join(folder, PREFS))
        values, bad = parse_prefs(text)
        if text is not None and len(text) > MAX_PREFS_BYTES:
            values = None  # past what the game reads: not the player's file
        if values is None or bad:
            merged = dict(parse_prefs(_regular_bytes(os.path.join(folder, PREFS + ".bak")))[0]
                          or {})
            merged.update(values or {})
            values = merged
            if text:
                self.damaged.add(hashlib.sha256(text).hexdigest())
        self.prefs = {k: v for k, v in values.items() if PROGRESS_KEY.match(k)}


def losses(before, after, spent=None):
    """What the case took from the player: counted values lower (by more than `spent` says,
    {field: amount}), a save or a progress key gone, damaged bytes no longer on disk."""
    spent = spent or {}
    found = []
    if before.save is not None:
        if after.save is None:
            found.append("the save is gone (no good copy left)")
        else:
            for name in COUNTED:
                floor = before.save[name] - spent.get(name, 0)
                if after.save[name] < floor:
                    found.append(f"{name} {before.save[name]} -> {after.save[name]}")
    for key, value in before.prefs.items():
        if key not in after.prefs:
            found.append(f"preference {key} gone")
        elif after.prefs[key] < value:
            found.append(f"preference {key} {value} -> {after.prefs[key]}")
    for digest in before.damaged - after.digests:
        found.append(f"a damaged copy ({digest[:10]}) is no longer on disk")
    return found


def expected_coins(before, gain):
    base = before.save["coins"] if before.save else 0
    return min(INT32_MAX, base + gain)


def ending_problems(outcome, exits, expect_signal=None):
    """How one process ended, judged: a hang, a crash, a sanitizer report, a wrong exit, a
    refusal that says nothing, more than 1 GiB resident."""
    problems = []
    if outcome.timed_out:
        problems.append(f"hang: killed after {outcome.seconds:.0f} s")
    elif outcome.signal is not None and outcome.signal != expect_signal:
        problems.append(f"crash: signal {outcome.signal}")
    elif outcome.code is not None and outcome.code not in exits:
        problems.append(f"exit {outcome.code}, expected one of {sorted(exits)}")
    if outcome.sanitizer_report():
        problems.append("sanitizer report")
    if outcome.rss_kb > GIB_KB:
        problems.append(f"{outcome.rss_kb // 1024} MiB resident")
    if outcome.code not in (0, None) and not outcome.timed_out:
        said = [line for line in (outcome.stderr + outcome.stdout).splitlines()
                if line.strip() and not line.startswith("[info]")]
        if not said:
            problems.append(f"exit {outcome.code} without a message")
    return problems
