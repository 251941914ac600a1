"""Running the game: one process or several at once, each with a time limit, its exit, its
output and its peak resident memory (GNU time's count for the process it starts: a process
forked from this one would count this interpreter's memory as its own)."""
import os
import re
import signal
import subprocess
import time
from dataclasses import dataclass, field

# Sanitizer reports, and the sanitizer runtimes' own memory refusals.
SANITIZER_REPORT = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                    "allocation-size-too-big", "rss-limit-exceeded")
ASAN_EXIT, UBSAN_EXIT = 86, 87


def sanitizer_env(root):
    """What the sanitizer build runs with: every report fatal, with its own exit code."""
    return {
        "ASAN_OPTIONS": "detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=1024:"
                        f"exitcode={ASAN_EXIT}:abort_on_error=0",
        "LSAN_OPTIONS": f"suppressions={root}/tests/lsan.supp:print_suppressions=0:"
                        f"exitcode={ASAN_EXIT}",
        "UBSAN_OPTIONS": f"print_stacktrace=1:halt_on_error=1:exitcode={UBSAN_EXIT}",
        # As the test suite draws windows: without GL, whose driver Mesa unloads before the
        # leak check, so that what it kept cannot be told from a leak of the game's.
        "SDL_RENDER_DRIVER": "software",
        "SDL_FRAMEBUFFER_ACCELERATION": "0",
    }


@dataclass
class Proc:
    """One process of a case. argv[0] may be "GAME" (the binary under attack)."""
    argv: list
    wrap: list = field(default_factory=list)    # e.g. ["prlimit", "--fsize=100"]
    stdin: object = None                        # a path to read, or None for /dev/null
    delay: float = 0.0                          # seconds after the case starts
    signals: list = field(default_factory=list)  # [(seconds after its start, signal number)]
    env: dict = field(default_factory=dict)


@dataclass
class Outcome:
    argv: list
    code: int = None          # exit status, None when a signal ended it
    signal: int = None
    timed_out: bool = False
    rss_kb: int = 0
    seconds: float = 0.0
    started: float = 0.0      # seconds after the case began
    stdout: str = ""
    stderr: str = ""

    def sanitizer_report(self):
        return any(marker in self.stderr for marker in SANITIZER_REPORT) or \
            self.code in (ASAN_EXIT, UBSAN_EXIT)


def _read(path, limit=256 * 1024):
    try:
        with open(path, "rb") as f:
            data = f.read(limit)
        return data.decode("utf-8", "replace")
    except OSError:
        return ""


def _measured_process(wrapper):
    """The process GNU time started (the game, or the wrapper that execs into it)."""
    try:
        with open(f"/proc/{wrapper}/task/{wrapper}/children") as f:
            children = f.read().split()
    except OSError:
        return None
    return int(children[0]) if children else None


def _ending(outcome, measured, status):
    """The measured process's exit or signal and peak memory, as GNU time wrote them."""
    text = _read(measured)
    rss = re.search(r"rss=(\d+) exit=(\d+)", text)
    signaled = re.search(r"Command terminated by signal (\d+)", text)
    if rss:
        outcome.rss_kb = int(rss.group(1))
    if signaled:
        outcome.signal = int(signaled.group(1))
    elif rss:
        outcome.code = int(rss.group(2))
    elif os.WIFSIGNALED(status):  # time itself was killed (the time limit)
        outcome.signal = os.WTERMSIG(status)
    else:
        outcome.code = os.WEXITSTATUS(status)


def run_all(procs, game, cwd, timeout, env):
    """Runs procs together and returns their outcomes in order. A process still running after
    timeout seconds is killed with its whole process group and counted as timed out."""
    begin = time.monotonic()
    pending = sorted(range(len(procs)), key=lambda i: procs[i].delay)
    live = {}
    results = [None] * len(procs)
    while pending or live:
        now = time.monotonic() - begin
        while pending and procs[pending[0]].delay <= now:
            i = pending.pop(0)
            p = procs[i]
            out, err = os.path.join(cwd, f"out{i}.txt"), os.path.join(cwd, f"err{i}.txt")
            measured = os.path.join(cwd, f"time{i}.txt")
            argv = ["/usr/bin/time", "-f", "rss=%M exit=%x", "-o", measured] + p.wrap + \
                [game if a == "GAME" else a for a in p.argv]
            with open(out, "wb") as o, open(err, "wb") as e, \
                    open(p.stdin or os.devnull, "rb") as stdin:
                child = subprocess.Popen(argv, cwd=cwd, stdin=stdin, stdout=o, stderr=e,
                                         env={**env, **p.env}, start_new_session=True)
            live[i] = (child, time.monotonic(), list(sorted(p.signals)), out, err, measured)
        for i, (child, at, signals, out, err, measured) in list(live.items()):
            while signals and time.monotonic() - at >= signals[0][0]:
                target = _measured_process(child.pid)
                if target is None:
                    break  # not started yet: next turn
                try:
                    os.kill(target, signals.pop(0)[1])
                except ProcessLookupError:
                    pass
            pid, status, _ = os.wait4(child.pid, os.WNOHANG)
            timed_out = False
            if pid == 0:
                if time.monotonic() - begin < timeout:
                    continue
                try:
                    os.killpg(child.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                pid, status, _ = os.wait4(child.pid, 0)
                timed_out = True
            child.returncode = 0  # reaped here, not by Popen
            o = Outcome(argv=procs[i].argv, timed_out=timed_out, seconds=time.monotonic() - at,
                        started=at - begin, stdout=_read(out), stderr=_read(err))
            _ending(o, measured, status)
            # Whatever the game started (it starts nothing today) goes with it.
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            results[i] = o
            del live[i]
        time.sleep(0.005)
    return results
