"""Special files wherever a path is accepted: FIFOs, folders, sockets, devices, link loops,
dangling links. Refused at once with a message (never a wait), or used as the file it stands
for."""
from case import Case, game
from fixtures import make_special, write

INPUTS = {
    "--script": ["--headless", "--level", "1", "--script", "@DIR/target"],
    "--replay": ["--headless", "--replay", "@DIR/target"],
    "--assets": ["--headless", "--frames", "5", "--assets", "@DIR/target"],
    "--check-content --assets": ["--check-content", "--assets", "@DIR/target"],
    "--data-dir": ["--headless", "--frames", "30", "--data-dir", "@DIR/target"],
    "save show": ["save", "show", "@DIR/target"],
    "save set --file": ["save", "set", "coins=5", "--file", "@DIR/target"],
    "save set --data-dir": ["save", "set", "coins=5", "--data-dir", "@DIR/target"],
}
OUTPUTS = {
    "--record": ["--headless", "--level", "1", "--frames", "30", "--record", "@DIR/target"],
    "--dump-state": ["--headless", "--frames", "30", "--dump-state", "@DIR/target"],
    "--screenshot": ["--headless", "--frames", "30", "--screenshot", "@DIR/target"],
    "solve --out": ["solve", "--level", "1", "--budget", "1", "--out", "@DIR/target"],
    "validate --report": ["validate", "--levels", "1-1", "--jobs", "1", "--report",
                          "@DIR/target"],
}
KINDS = ["fifo", "folder", "socket", "loop", "loop2", "dangling", "zero", "urandom", "null",
         "full"]


def _outputs_fail(ctx, before, after, outcomes):
    """Writing to /dev/full cannot succeed: a run that says it did must have put a file of its
    own in place of the link (as a whole-file replacement does)."""
    import os
    target = ctx.path("target")
    replaced = os.path.isfile(target) and not os.path.islink(target) and \
        os.path.getsize(target) > 0
    return [f"exit 0 though nothing could be written to /dev/full"
            for o in outcomes if o.code == 0 and not replaced]


def special():
    cases = []
    for option, argv in {**INPUTS, **OUTPUTS}.items():
        for kind in KINDS:
            def setup(ctx, kind=kind):
                make_special(ctx.path("target"), kind)
            data = [] if argv[0] in ("save", "solve", "validate") or option == "--data-dir" \
                else ["--data-dir", "@DATA"]
            writes_full = kind == "full" and option in OUTPUTS
            cases.append(Case("special-files", f"{option} a {kind}", [game(*data, *argv)],
                              setup=setup, exits=frozenset({0, 1, 2, 3}), timeout=60,
                              check=_outputs_fail if writes_full else None))
        for name, path in (("a path in a missing folder", "@DIR/none/target"),
                           ("a path through a file", "@DIR/file/target"),
                           ("a path of 5000 bytes", "@DIR/" + "p/" * 2500 + "target"),
                           ("a name of 300 bytes", "@DIR/" + "n" * 300),
                           ("a path with a trailing slash", "@DIR/target/")):
            bent = [path if a == "@DIR/target" else a for a in argv]
            data = [] if argv[0] in ("save", "solve", "validate") or option == "--data-dir" \
                else ["--data-dir", "@DATA"]
            cases.append(Case("special-files", f"{option} {name}", [game(*data, *bent)],
                              setup=lambda ctx: write(ctx.path("file"), b"x"),
                              exits=frozenset({0, 1, 2, 3}), timeout=60))
    return cases
