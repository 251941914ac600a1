"""Attacks the game binary with hostile saves, preferences, folders, instances, scripts,
recordings, content, special files, command lines and limits, and judges each case: handled
(a clear message and a non-zero exit, or correct play), no progress lost, nothing over 1 GiB
resident, no sanitizer report. Prints a table per kind; exits 1 when any case fails."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # nothing of the run is left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fixtures  # noqa: E402
from case import run_case  # noqa: E402
from runner import sanitizer_env  # noqa: E402
import cases_cli  # noqa: E402
import cases_content  # noqa: E402
import cases_folders  # noqa: E402
import cases_instances  # noqa: E402
import cases_limits  # noqa: E402
import cases_prefs  # noqa: E402
import cases_save_command  # noqa: E402
import cases_saves  # noqa: E402
import cases_scripts  # noqa: E402
import cases_special  # noqa: E402

KINDS = {
    "bad-saves": cases_saves.bad_saves,
    "backups": cases_saves.backups,
    "prefs": cases_prefs.prefs,
    "folders": cases_folders.folders,
    "instances": cases_instances.instances,
    "save-command": cases_save_command.save_command,
    "scripts": cases_scripts.scripts,
    "content": cases_content.content,
    "special-files": cases_special.special,
    "command-line": cases_cli.cli,
    "limits": cases_limits.limits,
}


def can_mount():
    try:
        return subprocess.run(["unshare", "-rm", "sh", "-c",
                               "d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs $d"],
                              capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the resortera binary to attack")
    parser.add_argument("--sanitized", action="store_true",
                        help="the binary is the sanitizer build (memory limits are skipped)")
    parser.add_argument("--kinds", default=",".join(KINDS), help="comma-separated kinds")
    parser.add_argument("--sample", type=int, default=0,
                        help="run every Nth case of each kind only (a bounded sample)")
    parser.add_argument("--match", default="", help="only cases whose name holds this text")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--work", default="", help="where cases run (default: a new temp dir)")
    parser.add_argument("--report", default="", help="write every case's record as JSON here")
    parser.add_argument("--keep", action="store_true", help="keep the folders of passed cases")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    args = parser.parse_args()

    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    game = os.path.abspath(args.game)
    have = {"display": bool(os.environ.get("DISPLAY")), "mount": can_mount(),
            "root": os.geteuid() == 0}
    cases = []
    for kind in args.kinds.split(","):
        if kind not in KINDS:
            parser.error(f"unknown kind {kind} (kinds: {', '.join(KINDS)})")
        made = [c for c in KINDS[kind]() if args.match in c.name]
        if args.sample > 1:
            made = made[::args.sample]
        cases += made
    names = [(c.kind, c.name) for c in cases]
    if len(set(names)) != len(names):
        parser.error("two cases share a name: " +
                     ", ".join(sorted({n for k, n in names if names.count((k, n)) > 1})))
    skipped = [c for c in cases if any(not have.get(n, False) for n in c.needs) or
               (args.sanitized and c.normal_only)]
    cases = [c for c in cases if c not in skipped]
    if args.list:
        for c in cases:
            print(f"{c.kind}: {c.name}")
        return 0

    # The binary is copied beside itself (it finds its assets from where it lies), so that a
    # rebuild while the cases run changes nothing under them.
    attacked = f"{game}.attack-{os.getpid()}"
    shutil.copy2(game, attacked)
    try:
        return run(args, cases, skipped, root, attacked)
    finally:
        os.unlink(attacked)


def run(args, cases, skipped, root, game):
    work = args.work or tempfile.mkdtemp(prefix="resortera-attack-")
    os.makedirs(work, exist_ok=True)
    os.chmod(work, 0o755)  # cases run as another user reach their folders
    fx = os.path.join(work, "fixtures")
    fixtures.build(fx, root)
    env = {**os.environ, "SDL_AUDIODRIVER": "dummy"}
    if args.sanitized:
        env.update(sanitizer_env(root))
    scale = 4.0 if args.sanitized else 1.0
    start = time.monotonic()
    records = []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_case, c, work, fx, game, root, scale, env, args.keep)
                   for c in cases]
        for future in futures:
            record = future.result()
            records.append(record)
            if not record["passed"]:
                print(f"FAIL {record['kind']}: {record['name']}: {'; '.join(record['problems'])}",
                      flush=True)
    print(f"\n{'kind':<16}{'cases':>7}{'passed':>8}{'failed':>8}{'worst MiB':>11}")
    for kind in dict.fromkeys(r["kind"] for r in records):
        mine = [r for r in records if r["kind"] == kind]
        failed = sum(not r["passed"] for r in mine)
        worst = max(r["rss_mib"] for r in mine)
        print(f"{kind:<16}{len(mine):>7}{len(mine) - failed:>8}{failed:>8}{worst:>11.0f}")
    worst = max(records, key=lambda r: r["rss_mib"], default=None)
    failed = sum(not r["passed"] for r in records)
    print(f"{len(records)} cases, {failed} failed, {len(skipped)} skipped, "
          f"{time.monotonic() - start:.0f} s")
    if worst:
        print(f"peak resident memory: {worst['rss_mib']:.0f} MiB ({worst['kind']}: "
              f"{worst['name']})")
    if args.report:
        with open(args.report, "w") as f:
            json.dump(records, f, indent=1)
    if not args.work and not failed and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    elif failed:
        print(f"failed cases are kept under {work}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
