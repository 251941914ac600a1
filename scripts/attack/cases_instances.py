"""Two or more games on one data folder at once, and the save command beside a game: one
writer, no lost update, the others say they do not save."""
import os
import re

from case import OTHER_USER, Case, game, headless
from fixtures import backup_bytes, make_special, prefs_bytes, read_only_lock, save_bytes, write

SAVED = re.compile(r"progress saved: (-?\d+) coins")
IN_USE = re.compile(r"another game is running")


def _setup(ctx):
    write(f"{ctx.data}/12122.yin", save_bytes())
    write(f"{ctx.data}/12122.yin.bak", backup_bytes())
    write(f"{ctx.data}/prefs.txt", prefs_bytes())


# What each fixture script changes in the coins when its game saves.
DELTA = {"videos2.json": 100, "videos4.json": 200, "videos40.json": 2000, "shop.json": -25,
         "win.json": 6, "level_idle.json": 0}


def _script_of(outcome):
    for arg in outcome.argv:
        name = os.path.basename(arg)
        if name in DELTA:
            return name
    return None


def one_writer(ctx, before, after, outcomes):
    """No update is lost: the file holds the progress before plus the change of every game
    that saved (games that ran at once and both saved would have lost one's change), and each
    game that did not save said why."""
    problems = []
    total = before.save["coins"] if before.save else 0
    for o in outcomes:
        said = o.stdout + o.stderr
        if SAVED.search(said):
            total += DELTA[_script_of(o)]
        elif o.argv[1:2] != ["save"] and _script_of(o) and DELTA[_script_of(o)] and \
                not IN_USE.search(o.stderr):
            problems.append("a game that did not save never said why")
    got = after.save["coins"] if after.save else None
    if got != total:
        problems.append(f"the file holds {got} coins, the games that saved make {total}: "
                        "an update was lost")
    return problems


def _pair(name, procs, timeout=120, needs=(), spent=None, check=one_writer):
    return Case("instances", name, procs, setup=_setup, exits=frozenset({0}), check=check,
                timeout=timeout, needs=needs, spent=spent)


# A headless game paced to the clock (the disk audio driver waits for the device): it runs
# as long as its script says, so games started together overlap for sure.
PACED = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}


def paced(script, *args, **kw):
    return headless(script, *args, env=PACED, **kw)


def window(script, *args, **kw):
    return game("--data-dir", "@DATA", "--script", f"@FX/{script}", "--window", "640x360",
                *args, **kw)


def instances():
    shop = {"coins": 25}
    cases = [
        _pair("two headless games, 40 videos each",
              [headless("videos40.json"), headless("videos40.json")]),
        _pair("two headless games, one 0.3 s later",
              [headless("videos40.json"), headless("videos40.json", delay=0.3)]),
        _pair("videos in one game, purchases in the other",
              [headless("videos40.json"), headless("shop.json", delay=0.2)], spent=shop),
        _pair("purchases in both", [headless("shop.json"), headless("shop.json")],
              spent={"coins": 50}),
        _pair("four headless games", [headless("videos40.json") for _ in range(4)]),
        _pair("two paced games, videos in both", [paced("videos2.json"), paced("videos2.json")]),
        _pair("two paced games, purchases in both", [paced("shop.json"), paced("shop.json")],
              spent={"coins": 50}),
        _pair("a paced game with videos, a headless one with 40",
              [paced("videos2.json"), headless("videos40.json", delay=1)]),
        _pair("a level won in each of two games", [headless("win.json"), headless("win.json")]),
        _pair("two windowed games", [window("videos4.json"), window("videos4.json")],
              needs=("display",)),
        _pair("a windowed game and a headless one",
              [window("videos4.json"), headless("videos40.json", delay=1)], needs=("display",)),
        _pair("purchases in two windowed games", [window("shop.json"), window("shop.json")],
              needs=("display",), spent={"coins": 50}),
    ]
    # The lock file spoilt: the games must still not both write the folder.
    for special in ("folder", "fifo", "socket", "loop", "null"):
        def spoilt(ctx, special=special):
            _setup(ctx)
            make_special(f"{ctx.data}/resortera.lock", special)
        cases.append(Case("instances", f"two paced games, the lock file a {special}",
                          [paced("videos2.json"), paced("videos2.json")], setup=spoilt,
                          exits=frozenset({0}), check=one_writer, timeout=120))
    def lock_read_only(ctx):
        _setup(ctx)
        read_only_lock(ctx.data)
    cases.append(Case("instances", "two paced games, the lock file read-only",
                      [paced("videos2.json", wrap=OTHER_USER),
                       paced("videos2.json", wrap=OTHER_USER)], setup=lock_read_only,
                      exits=frozenset({0}), check=one_writer, timeout=120))
    # The save command beside a running game: refused, with the reason.
    long_run = paced("videos2.json")
    refused = r"not changed: another game is running"
    cases.append(Case("instances", "save set while a game runs",
                      [long_run, game("save", "set", "coins=5", "--data-dir", "@DATA",
                                      delay=2)],
                      setup=_setup, exits=frozenset({0, 1}), say=refused, gain=100,
                      timeout=120))
    cases.append(Case("instances", "save set --file while a game runs",
                      [long_run, game("save", "set", "coins=5", "--file", "@DATA/12122.yin",
                                      delay=2)],
                      setup=_setup, exits=frozenset({0, 1}), say=refused, gain=100,
                      timeout=120))
    cases.append(Case("instances", "save show while a game runs",
                      [long_run, game("save", "show", "--data-dir", "@DATA", delay=2)],
                      setup=_setup, exits=frozenset({0}), gain=100, timeout=120))
    cases.append(Case("instances", "a --level run beside a game from the menu",
                      [headless("videos40.json"),
                       game("--headless", "--level", "1", "--data-dir", "@DATA", "--script",
                            "@FX/level_idle.json", delay=0.2)],
                      setup=_setup, exits=frozenset({0}), gain=2000, timeout=120))
    def sets_agree(ctx, before, after, outcomes):
        done = [o for o in outcomes if o.code == 0]
        values = {int(re.search(r'"coins": (-?\d+)', o.stdout).group(1)) for o in done}
        got = after.save["coins"] if after.save else None
        return [] if got in values else [f"the file holds {got}, no set wrote it"]
    cases.append(Case("instances", "twenty save sets at once",
                      [game("save", "set", f"coins={i}", "--data-dir", "@DATA")
                       for i in range(20)],
                      setup=_setup, exits=frozenset({0, 1}), check=sets_agree,
                      spent={"coins": 1000}))
    return cases
