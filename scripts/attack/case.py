"""One attack case: what it sets up, the processes it runs, and how it is judged."""
import hashlib
import os
import re
import shutil
from dataclasses import dataclass

from judge import Snapshot, ending_problems, expected_coins, losses
from runner import Proc, run_all

ANY_EXIT = frozenset({0, 1, 2, 3})


@dataclass
class Context:
    dir: str        # the case's own folder
    data: str       # its data folder (--data-dir), made empty unless the case says otherwise
    fx: str         # shared fixtures: scripts, saves, a copy of the assets
    game: str       # the binary under attack
    root: str       # the repository

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def expand(self, arg):
        return arg.replace("@DATA", self.data).replace("@DIR", self.dir).replace(
            "@FX", self.fx).replace("@GAME", self.game)


@dataclass
class Case:
    kind: str
    name: str
    procs: list
    setup: object = None      # setup(ctx): the files of the case
    arm: object = None        # arm(ctx): after the first snapshot (permissions, mounts)
    disarm: object = None     # disarm(ctx): before the second
    exits: frozenset = ANY_EXIT
    say: str = None           # a regex the output of some process must match
    quiet: str = None         # a regex no output may match
    spent: dict = None        # counted values the case may lower, {field: amount}
    gain: int = None          # coins the save on disk must have gained
    check: object = None      # check(ctx, before, after, outcomes) -> [problems]
    timeout: float = 60.0
    normal_only: bool = False  # limits the sanitizer runtime cannot run under (--as)
    needs: tuple = ()         # "display", "mount"
    expect_signal: int = None
    make_data: bool = True
    data_path: str = "data"   # the data folder, in the case's folder


def _force_remove(path):
    def unlock(func, p, _):
        try:
            os.chmod(os.path.dirname(p), 0o755)
            os.chmod(p, 0o755)
        except OSError:
            pass
        try:
            if os.path.isdir(p) and not os.path.islink(p):
                shutil.rmtree(p, ignore_errors=True)
            else:
                os.unlink(p)
        except OSError:
            pass
    for top, dirs, _ in os.walk(path):
        for d in dirs:
            try:
                full = os.path.join(top, d)
                if not os.path.islink(full):
                    os.chmod(full, 0o755)
            except OSError:
                pass
    shutil.rmtree(path, onerror=unlock)


def run_case(case, work, fx, game, root, timeout_scale, env, keep):
    """Runs one case in work/<kind>/<name> and returns its record."""
    digest = hashlib.sha1(case.name.encode()).hexdigest()[:8]
    safe = re.sub(r"[^A-Za-z0-9_.-]+", "_", case.name)[:100] + "-" + digest
    case_dir = os.path.join(work, case.kind, safe)
    if os.path.lexists(case_dir):
        _force_remove(case_dir)
    os.makedirs(case_dir)
    ctx = Context(dir=case_dir, data=os.path.join(case_dir, case.data_path), fx=fx, game=game,
                  root=root)
    # The per-user folders too are the case's own: nothing reaches the real ones.
    os.makedirs(os.path.join(case_dir, "home"))
    os.chmod(os.path.join(case_dir, "home"), 0o777)
    env = {**env, "HOME": os.path.join(case_dir, "home"),
           "XDG_DATA_HOME": os.path.join(case_dir, "home", "data")}
    if case.make_data:
        os.makedirs(ctx.data)
    problems = []
    outcomes = []
    try:
        if case.setup:
            case.setup(ctx)
        before = Snapshot(ctx.data)
        if case.arm:
            case.arm(ctx)
        procs = [Proc(argv=[ctx.expand(a) for a in p.argv], wrap=[ctx.expand(a) for a in p.wrap],
                      stdin=ctx.expand(p.stdin) if p.stdin else None, delay=p.delay,
                      signals=p.signals, env={k: ctx.expand(v) for k, v in p.env.items()})
                 for p in case.procs]
        outcomes = run_all(procs, game, case_dir, case.timeout * timeout_scale, env)
        if case.disarm:
            case.disarm(ctx)
        after = Snapshot(ctx.data)
        for o in outcomes:
            problems += ending_problems(o, case.exits, case.expect_signal)
        problems += losses(before, after, case.spent)
        if case.gain is not None:
            want = expected_coins(before, case.gain)
            got = after.save["coins"] if after.save else None
            if got != want:
                problems.append(f"coins on disk {got}, expected {want}")
        text = "\n".join(o.stdout + o.stderr for o in outcomes)
        if case.say and not re.search(case.say, text, re.M):
            problems.append(f"never said /{case.say}/")
        if case.quiet and re.search(case.quiet, text, re.M):
            problems.append(f"said /{case.quiet}/: "
                            + re.search(case.quiet, text, re.M).group(0)[:120])
        if case.check:
            problems += case.check(ctx, before, after, outcomes)
    except Exception as error:  # a fault of the harness itself is reported, not hidden
        problems.append(f"harness: {type(error).__name__}: {error}")
    record = {
        "kind": case.kind, "name": case.name, "passed": not problems, "problems": problems,
        "rss_mib": max((o.rss_kb for o in outcomes), default=0) / 1024.0,
        "seconds": max((o.seconds for o in outcomes), default=0.0),
        "exits": [o.code if o.signal is None else -o.signal for o in outcomes],
    }
    if problems or keep:
        with open(os.path.join(case_dir, "judgement.txt"), "w") as f:
            f.write("\n".join(problems) + "\n")
            for o in outcomes:
                f.write(f"\n$ {' '.join(o.argv)}\nexit {o.code} signal {o.signal} "
                        f"rss {o.rss_kb} KiB {o.seconds:.1f} s\n--- stderr\n{o.stderr[-4000:]}"
                        f"\n--- stdout\n{o.stdout[-2000:]}\n")
    else:
        _force_remove(case_dir)
    return record


# Runs a process as an unprivileged user: permissions mean nothing to root.
OTHER_USER = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] \
    if os.geteuid() == 0 else []


def game(*args, **kw):
    """A process of the game."""
    return Proc(argv=["GAME", *args], **kw)


def headless(script, *args, **kw):
    """The game headless on @DATA, playing a fixture script."""
    return game("--headless", "--data-dir", "@DATA", "--script", f"@FX/{script}", *args, **kw)
