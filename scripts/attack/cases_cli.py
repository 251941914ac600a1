"""Command lines: every option with a missing, empty, negative, huge, NaN or malformed value,
unknown and repeated options. Refused with a message (exit 2) or run."""
from case import Case, game

VALUED = ["--frames", "--dt", "--seed", "--level", "--assets", "--data-dir", "--dump-state",
          "--screenshot", "--window", "--fps", "--drop", "--script", "--record", "--replay"]
FLAGS = ["--headless", "--fullscreen", "--check-content", "--hash", "--version", "--manual-page",
         "--help", "-h"]
VALUES = ["", "-1", "0", "1e9", "99999999999999999999", "-99999999999999999999", "nan", "inf",
          "-inf", "0x10", " 5", "5 ", "1,5", "1.5", "\u0663", "--headless", "-", "1e-400",
          "x" * 100000]


def cli():
    cases = []
    quick = ["--headless", "--data-dir", "@DATA"]
    for option in VALUED:
        cases.append(Case("command-line", f"{option} without a value",
                          [game(*quick, option)], exits=frozenset({2})))
        for value in VALUES:
            # A value the option takes: the run is kept short, since what is tried is the
            # reading of the value, not the run it asks for.
            frames = [] if option == "--frames" else ["--frames", "5"]
            shown = value if len(value) < 30 else value[:10] + f"...({len(value)})"
            cases.append(Case("command-line", f"{option} {shown!r}",
                              [game(*quick, *frames, option, value)],
                              exits=frozenset({0, 1, 2}), timeout=60))
    for flag in FLAGS:
        cases.append(Case("command-line", f"{flag}=1", [game(f"{flag}=1")],
                          exits=frozenset({2})))
        cases.append(Case("command-line", f"{flag} twice", [game(*quick, "--frames", "5", flag,
                                                                 flag)],
                          exits=frozenset({0, 1, 2})))
    odd = {
        "an unknown option": ["--frob"],
        "a bare dash": ["-"],
        "a double dash": ["--"],
        "a positional argument": ["level1"],
        "an option of 100000 bytes": ["--" + "x" * 100000],
        "10000 arguments": ["--hash"] * 10000,
        "--script and --replay": ["--script", "a", "--replay", "b"],
        "--replay with --level": ["--replay", "a", "--level", "1"],
        "--record with --drop": ["--record", "@DIR/r.json", "--drop", "1,1", "--level", "1"],
        "--level 0": ["--level", "0"],
        "--level 379": ["--level", "379", "--frames", "5"],
        "--level 100000": ["--level", "100000", "--frames", "5"],
        "--window 16384x16384 --screenshot": ["--window", "16384x16384", "--screenshot",
                                              "@DIR/s.png", "--frames", "2"],
        "--window 8192x4608 --screenshot": ["--window", "8192x4608", "--screenshot",
                                            "@DIR/s.png", "--frames", "2"],
        "--window 8192x160 --screenshot": ["--window", "8192x160", "--screenshot",
                                           "@DIR/s.png", "--frames", "2"],
        "--window 0x0": ["--window", "0x0"],
        "--window -1x-1": ["--window", "-1x-1"],
        "--window 1280x": ["--window", "1280x"],
        "--window x720": ["--window", "x720"],
        "--window 1280x720x3": ["--window", "1280x720x3"],
        "--drop nan,nan": ["--level", "1", "--drop", "nan,nan", "--frames", "5"],
        "--drop 1e30,1e30,1e30,1e30": ["--level", "1", "--drop", "1e30,1e30,1e30,1e30",
                                       "--frames", "400"],
        "--drop 1,1@1e30": ["--level", "1", "--drop", "1,1@1e30", "--frames", "5"],
        "--drop 1,1,2": ["--level", "1", "--drop", "1,1,2"],
        "200 drops at one point": ["--level", "1", "--frames", "400"] +
        ["--drop", "0,5,0,-50@3.1"] * 200,
        "--dt 1 for 3600 frames": ["--dt", "1", "--frames", "3600", "--level", "1"],
        "--dt 1e-30": ["--dt", "1e-30", "--frames", "60"],
        "save after options": ["--headless", "save", "show"],
        "--data-dir twice before save": ["--data-dir", "@DATA", "--data-dir", "@DATA", "save",
                                         "show"],
        "solve --level 0": ["solve", "--level", "0"],
        "solve --budget -1": ["solve", "--level", "1", "--budget", "-1"],
        "solve --budget 1e30": ["solve", "--level", "1", "--budget", "1e30"],
        "solve --budget nan": ["solve", "--level", "1", "--budget", "nan"],
        "validate --levels 5-1": ["validate", "--levels", "5-1"],
        "validate --levels 0-99999": ["validate", "--levels", "0-99999"],
        "validate --jobs 0": ["validate", "--levels", "1-1", "--jobs", "0"],
        "validate --jobs 100000": ["validate", "--levels", "1-1", "--jobs", "100000"],
        "soak --attempts -1": ["soak", "--attempts", "-1"],
        "soak --attempts 1e30": ["soak", "--attempts", "1e30"],
        "crash-test --runs -5": ["crash-test", "--runs", "-5"],
        "crash-test --kill-ms 5-1": ["crash-test", "--runs", "1", "--kill-ms", "5-1"],
    }
    for name, argv in odd.items():
        tool = argv[0] in ("solve", "validate", "soak", "crash-test", "save") or \
            "--data-dir" in argv
        prefix = [] if tool else ["--headless", "--data-dir", "@DATA"]
        cases.append(Case("command-line", name, [game(*prefix, *argv)],
                          exits=frozenset({0, 1, 2}), timeout=120))
    return cases
