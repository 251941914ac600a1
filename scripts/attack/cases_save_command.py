"""`save show` and `save set` with hostile arguments: a clear refusal or the change asked for,
never a damaged file or a change nobody asked for."""
from case import Case, game
from fixtures import backup_bytes, make_special, prefs_bytes, save_bytes, sparse, write, \
    SPECIAL_KINDS
from formats import decode_save


def _setup(ctx):
    write(f"{ctx.data}/12122.yin", save_bytes())
    write(f"{ctx.data}/12122.yin.bak", backup_bytes())
    write(f"{ctx.data}/prefs.txt", prefs_bytes())


def _unchanged_file(ctx, before, after, outcomes):
    with open(f"{ctx.data}/12122.yin", "rb") as f:
        return [] if f.read() == save_bytes() else ["the save changed"]


def _sets(values):
    """The file holds exactly values over the fixture's."""
    def check(ctx, before, after, outcomes):
        want = {**decode_save(save_bytes()), **values}
        if after.save is None:
            return ["the save does not decode"]
        wrong = {k: after.save[k] for k in values if after.save[k] != want[k] and
                 not (want[k] != want[k] and after.save[k] != after.save[k])}
        return [f"set wrote {wrong}, asked for {values}"] if wrong else []
    return check


def save_command():
    cases = []
    refused = {
        "coins=2147483648": "out of int32",
        "coins=-2147483649": "below int32",
        "coins=1e99": "exponent",
        "coins=1.5": "a fraction",
        "coins=": "empty value",
        "coins= 5": "a space",
        "coins=5 ": "a trailing space",
        "coins=+5": "a plus sign",
        "coins=0x10": "hex",
        "coins=five": "a word",
        "coins==5": "two equals signs",
        "=5": "no field",
        "coins": "no value",
        "monedas=5": "an unknown field",
        "desbloqueoNiveles=0": "the field that is not settable",
        "Coins=5": "a field in other case",
        "exp=1e39": "a float out of range",
        "exp=": "an empty float",
        "exp=0x1p3": "a hex float",
        "cantidad6=1": "a power-up that does not exist",
        "coins=\u0661": "an Arabic-Indic digit",
        "coins=5\x1b[2J": "a terminal escape",
    }
    for assignment, what in refused.items():
        cases.append(Case("save-command", f"set {what} ({assignment!r})",
                          [game("save", "set", assignment, "--data-dir", "@DATA")], setup=_setup,
                          exits=frozenset({1}), check=_unchanged_file))
    # A bad field after good ones: nothing at all is written.
    cases.append(Case("save-command", "set good fields then a bad one",
                      [game("save", "set", "coins=5", "cantidad1=9", "coins=x", "--data-dir",
                            "@DATA")], setup=_setup, exits=frozenset({1}), check=_unchanged_file))
    accepted = {
        "coins=2147483647": {"coins": 2147483647},
        "coins=-2147483648": {"coins": -2147483648},
        "coins=-0": {"coins": 0},
        "coins=0007": {"coins": 7},
        "exp=nan": {"exp": float("nan")},
        "requisitoUp=-Infinity": {"requisitoUp": float("-inf")},
        "exp=1e-45": {"exp": 1.401298464324817e-45},
    }
    for assignment, values in accepted.items():
        cases.append(Case("save-command", f"set {assignment}",
                          [game("save", "set", assignment, "--data-dir", "@DATA")], setup=_setup,
                          exits=frozenset({0}), check=_sets(values),
                          spent={"coins": 3000000000}))
    many = [f"cantidad{1 + i % 5}={i}" for i in range(5000)]
    cases.append(Case("save-command", "set 5000 fields",
                      [game("save", "set", *many, "--data-dir", "@DATA")], setup=_setup,
                      exits=frozenset({0}), check=_sets({"cantidad5": 4999}),
                      spent={f"cantidad{i}": 10000 for i in range(1, 6)}))
    cases.append(Case("save-command", "set a field of 100000 characters",
                      [game("save", "set", "c" * 100000 + "=1", "--data-dir", "@DATA")],
                      setup=_setup, exits=frozenset({1}), check=_unchanged_file))
    # Arguments in the wrong place or missing.
    for argv in (["save"], ["save", "set"], ["save", "show", "a", "b"], ["save", "frob"],
                 ["save", "set", "coins=1", "--file"], ["save", "set", "coins=1", "--data-dir"],
                 ["save", "set", "coins=1", "--file", ""], ["save", "show", "--bogus"],
                 ["save", "set", "coins=1", "--data-dir", "@DATA", "--frob"],
                 ["--data-dir", "@DATA", "--data-dir"], ["save", "show", "--file", "x", "y"]):
        cases.append(Case("save-command", "argv " + " ".join(a.replace("@DATA", "D")
                                                             for a in argv),
                          [game(*argv)], setup=_setup, exits=frozenset({1, 2}),
                          check=_unchanged_file))
    # Files that are no save: show and set refuse them, and set leaves them as they are.
    for special in SPECIAL_KINDS:
        def put(ctx, special=special):
            _setup(ctx)
            make_special(ctx.path("target"), special)
        cases.append(Case("save-command", f"show a {special}",
                          [game("save", "show", "@DIR/target")], setup=put,
                          exits=frozenset({1}), timeout=20))
        cases.append(Case("save-command", f"set --file a {special}",
                          [game("save", "set", "coins=1", "--file", "@DIR/target")], setup=put,
                          exits=frozenset({1}) if special != "dangling" else frozenset({0, 1}),
                          timeout=20))
    for path in ("/dev/zero", "/dev/urandom", "/dev/stdin", "/proc/self/mem", "/"):
        cases.append(Case("save-command", f"show {path}", [game("save", "show", path)],
                          exits=frozenset({1}), timeout=20))
    def huge(ctx):
        sparse(ctx.path("huge"), 8 << 30)
    cases.append(Case("save-command", "show a sparse file of 8 GiB",
                      [game("save", "show", "@DIR/huge")], setup=huge, exits=frozenset({1})))
    def damaged(ctx):
        _setup(ctx)
        write(f"{ctx.data}/12122.yin", save_bytes()[:100])
    cases.append(Case("save-command", "set over a damaged save",
                      [game("save", "set", "coins=1", "--data-dir", "@DATA")], setup=damaged,
                      exits=frozenset({1}), say=r"remove the file"))
    cases.append(Case("save-command", "set into a folder that is a file",
                      [game("save", "set", "coins=1", "--data-dir", "@DIR/file")],
                      setup=lambda ctx: write(ctx.path("file"), b"x"), exits=frozenset({1})))
    cases.append(Case("save-command", "set into a missing folder",
                      [game("save", "set", "coins=1", "--data-dir", "@DIR/new/deeper")],
                      exits=frozenset({0, 1})))
    return cases
