"""Hostile scripts and recordings, written by hand: refused before the first frame with the
event and field named (exit 2), or played (exit 0, or 3 for a problem in play)."""
import json

from case import Case, game
from fixtures import write

REFUSED = frozenset({2})
PLAYED = frozenset({0, 3})
HANDLED = frozenset({0, 2, 3})  # refused with the field named, or played


def _script_case(name, text, exits, *args, replay=False, say=None, timeout=60):
    data = text if isinstance(text, bytes) else text.encode()
    option = "--replay" if replay else "--script"
    extra = [] if replay else ["--level", "1"]
    return Case("scripts", name,
                [game("--headless", *extra, "--data-dir", "@DATA", option, "@DIR/case.json",
                      *args)],
                setup=lambda ctx: write(ctx.path("case.json"), data), exits=exits, say=say,
                timeout=timeout)


def _events(*events):
    return json.dumps({"events": list(events)})


def _recording(header=None, events=None, dts=None):
    h = {"version": 1, "seed": 5, "level": 1, "window": [1280, 720]}
    if header is not None:
        h.update(header)
    return json.dumps({"recording": h, "events": events if events is not None else [
        {"frame": 10, "press": [470.0, 77.0], "screen": True},
        {"frame": 11, "release": [470.0, 77.0], "screen": True}],
        "dts": dts if dts is not None else [0.016666668] * 120})


def scripts():
    cases = []
    refused = {
        "t 1e400": '{"events":[{"t":1e400,"key":"escape"}]}',
        "t -1e400": '{"events":[{"t":-1e400,"key":"escape"}]}',
        "t 1e308": _events({"t": 1e308, "key": "escape"}),
        "t just past an hour": _events({"t": 3600.001, "key": "escape"}),
        "t negative": _events({"t": -1, "key": "escape"}),
        "t NaN": '{"events":[{"t":NaN,"key":"escape"}]}',
        "t Infinity": '{"events":[{"t":Infinity,"key":"escape"}]}',
        "t a string": _events({"t": "5", "key": "escape"}),
        "t null": _events({"t": None, "key": "escape"}),
        "t an array": _events({"t": [1], "key": "escape"}),
        "frame past a million": _events({"frame": 1000001, "key": "escape"}),
        "frame 1e20": '{"events":[{"frame":1e20,"key":"escape"}]}',
        "frame 2^63": '{"events":[{"frame":9223372036854775808,"key":"escape"}]}',
        "frame -1": _events({"frame": -1, "key": "escape"}),
        "frame 1.5": _events({"frame": 1.5, "key": "escape"}),
        "t and frame": _events({"t": 1, "frame": 60, "key": "escape"}),
        "neither t nor frame": _events({"key": "escape"}),
        "times going back": _events({"t": 5, "key": "escape"}, {"t": 4, "key": "escape"}),
        "a key given twice": '{"events":[{"t":1,"t":2,"key":"escape"}]}',
        "events given twice": '{"events":[],"events":[]}',
        "no action": _events({"t": 1}),
        "two actions": _events({"t": 1, "key": "escape", "click": "Boton pausa"}),
        "an unknown action": _events({"t": 1, "explode": True}),
        "an unknown key name": _events({"t": 1, "key": "frob"}),
        "an empty key name": _events({"t": 1, "key": ""}),
        "a key that is a number": _events({"t": 1, "key": 27}),
        "nesting 33 deep": '{"events":[{"t":0,"expect":{"path":"timeScale","equals":' +
                           "[" * 33 + "]" * 33 + "}}]}",
        "nesting a million deep": "[" * 1000000,
        "a string of 64 KiB + 1": _events({"t": 0, "click": "x" * (64 * 1024 + 1)}),
        "a path of 1025 bytes": _events({"t": 0, "expect": {"path": "a" * 1025, "min": 0}}),
        "a path of 65 segments": _events({"t": 0, "expect": {"path": ".".join(["a"] * 65),
                                                             "min": 0}}),
        "a path of 100000 segments": _events({"t": 0, "expect": {"path": "." * 99999,
                                                                 "min": 0}}),
        "an empty file": "",
        "whitespace only": "   \n\t ",
        "null": "null",
        "an array": "[]",
        "events an object": '{"events":{}}',
        "events null": '{"events":null}',
        "events of numbers": '{"events":[1,2,3]}',
        "an event null": '{"events":[null]}',
        "an empty event": '{"events":[{}]}',
        "garbage after the object": _events({"t": 0, "key": "escape"}) + " trailing",
        "two objects": _events() + _events(),
        "cut in the middle": _events({"t": 0, "key": "escape"})[:20],
        "invalid UTF-8": b'{"events":[{"t":0,"click":"\xff\xfe"}]}',
        "a lone surrogate": '{"events":[{"t":0,"click":"\\ud800"}]}',
        "an unknown top-level key": '{"events":[],"frob":1}',
        "shoot character 2^31": _events({"t": 0, "shoot": {"character": 2147483648,
                                                            "pull": [-2, -1]}}),
        "shoot character 1e30": _events({"t": 0, "shoot": {"character": 1e30, "pull": [-2, -1]}}),
        "shoot pull of one number": _events({"t": 0, "shoot": {"character": 1, "pull": [1]}}),
        "shoot pull of strings": _events({"t": 0, "shoot": {"character": 1, "pull": ["a", "b"]}}),
        "shoot pull 1e400": '{"events":[{"t":0,"shoot":{"character":1,"pull":[1e400,1]}}]}',
        "shoot over 1e9 frames": _events({"t": 0, "shoot": {"character": 1, "pull": [-2, -1],
                                                            "frames": 1000000000}}),
        "shoot over -1 frames": _events({"t": 0, "shoot": {"character": 1, "pull": [-2, -1],
                                                           "frames": -1}}),
        "shoot ability after 1e308 s": _events({"t": 0, "shoot": {"character": 1,
                                                                  "pull": [-2, -1],
                                                                  "ability": 1e308}}),
        "shoot ability a string": _events({"t": 0, "shoot": {"character": 1, "pull": [-2, -1],
                                                             "ability": "now"}}),
        "press of three numbers": _events({"t": 0, "press": [1, 2, 3]}),
        "press of nothing": _events({"t": 0, "press": []}),
        "scroll 1e400": '{"events":[{"t":0,"scroll":1e400}]}',
        "scroll a string": _events({"t": 0, "scroll": "up"}),
        "touches not a list": _events({"t": 0, "touches": 5}),
        "touches of single numbers": _events({"t": 0, "touches": [1, 2]}),
        "expect without a check": _events({"t": 0, "expect": {"path": "timeScale"}}),
        "expect an empty path": _events({"t": 0, "expect": {"path": "", "min": 0}}),
        "screen a string": _events({"t": 0, "press": [1, 2], "screen": "yes"}),
        "a NUL byte, then an event": _events() + "\u0000" + _events({"t": 0, "key": "escape"}),
        "a NUL byte in the events": '{"events":[\u0000]}',
        "a script of 129 MiB": None,  # made below, sparse
    }
    for name, text in refused.items():
        if text is None:
            continue
        cases.append(_script_case(name, text, REFUSED))
    cases.append(_script_case("expect min above max", _events(
        {"t": 0, "expect": {"path": "timeScale", "min": 2, "max": 1}}), frozenset({2, 3})))
    cases.append(Case("scripts", "a script of 129 MiB",
                      [game("--headless", "--level", "1", "--data-dir", "@DATA", "--script",
                            "@DIR/case.json")],
                      setup=lambda ctx: _spaces(ctx.path("case.json"), 129 << 20),
                      exits=REFUSED))
    cases.append(Case("scripts", "a script of 127 MiB, NUL bytes after its object",
                      [game("--headless", "--level", "1", "--data-dir", "@DATA", "--script",
                            "@DIR/case.json")],
                      setup=lambda ctx: _spaces(ctx.path("case.json"), 127 << 20),
                      exits=REFUSED))
    played = {
        "nothing to do": _events(),
        "t 3600 exactly, with 60 frames": (_events({"t": 3600, "key": "escape"}), "--frames",
                                           "60"),
        "a click on nothing": _events({"t": 0, "click": "Nada de nada"}),
        "a click on a name of 64 KiB": _events({"t": 0, "click": "x" * (64 * 1024)}),
        "a name with a NUL": _events({"t": 0, "click": "Boton\u0000pausa"}),
        "a name with terminal escapes": _events({"t": 0, "click": "\u001b[2J\u001b]0;owned\u0007"}),
        "a path of 64 segments": _events({"t": 0, "expect": {"path": ".".join(["a"] * 64),
                                                             "min": 0}}),
        "shoot character 0": _events({"t": 0, "shoot": {"character": 0, "pull": [-2, -1]}}),
        "shoot character 99": _events({"t": 0, "shoot": {"character": 99, "pull": [-2, -1]}}),
        "shoot pull 1e30": _events({"t": 0, "shoot": {"character": 1, "pull": [1e30, 1e30]}}),
        "shoot pull -1e308": _events({"t": 0, "shoot": {"character": 1,
                                                        "pull": [-1e308, -1e308]}}),
        "shoot pull denormal": _events({"t": 0, "shoot": {"character": 1,
                                                          "pull": [5e-324, -5e-324]}}),
        "every character shot with pull 1e38": _events(*[
            {"t": 0, "shoot": {"character": c, "pull": [-1e38, 1e38], "ability": 0.1}}
            for c in range(1, 5)], {"t": 30, "expect": {"path": "timeScale", "min": 0}}),
        "press, move and release at 1e308": _events(
            {"t": 3, "press": [1e308, 1e308]}, {"t": 3.1, "move": [-1e308, 1e308]},
            {"t": 3.2, "release": [1e308, -1e308]}, {"t": 6, "expect": {"path": "timeScale",
                                                                       "min": 0}}),
        "a drag of the character to 1e30": _events(
            {"t": 4, "click": "Boton personaje 1"}, {"t": 5, "press": [-6.2, 1.2]},
            {"t": 5.1, "move": [1e30, -1e30]}, {"t": 5.2, "release": [1e30, -1e30]},
            {"t": 20, "expect": {"path": "timeScale", "min": 0}}),
        "screen pointer at 1e9 pixels": _events({"t": 1, "press": [1e9, 1e9], "screen": True},
                                                {"t": 1.1, "release": [-1e9, 1e9],
                                                 "screen": True}),
        "scroll 1e308 notches": _events({"t": 1, "scroll": 1e308}, {"t": 2, "scroll": -1e308},
                                        {"t": 3, "expect": {"path": "timeScale", "min": 0}}),
        "a thousand fingers": _events({"t": 1, "touches": [[i, i] for i in range(1000)]},
                                      {"t": 1.5, "touches": []}),
        "fingers at 1e308": _events({"t": 1, "touches": [[1e308, -1e308], [-1e308, 1e308]]},
                                    {"t": 1.2, "touches": [[1e308, 1e308], [0, 0]]},
                                    {"t": 1.5, "touches": []}),
        "a BOM before the object": "\ufeff" + _events(),
        "a comment of 60000 bytes": json.dumps({"comment": "c" * 60000, "events": []}),
        "ability with nothing in flight": _events({"t": 0, "ability": True}),
        "escape a thousand times": _events(*[{"t": 1 + i * 0.01, "key": "escape"}
                                             for i in range(1000)]),
    }
    for name, text in played.items():
        args = ()
        if isinstance(text, tuple):
            text, *args = text
        cases.append(_script_case(name, text, HANDLED, *args))
    # Many events: memory per event stays small, and none of them takes long.
    cases.append(Case("scripts", "a million expect events at frame 0",
                      [game("--headless", "--level", "1", "--data-dir", "@DATA", "--script",
                            "@DIR/case.json", "--frames", "5")],
                      setup=lambda ctx: _many(ctx.path("case.json"), 1000000), exits=PLAYED,
                      timeout=120))
    cases.append(Case("scripts", "a million clicks spread over an hour",
                      [game("--headless", "--level", "1", "--data-dir", "@DATA", "--script",
                            "@DIR/case.json", "--frames", "600")],
                      setup=lambda ctx: _many(ctx.path("case.json"), 1000000, spread=True),
                      exits=PLAYED, timeout=120))
    # Recordings: headers, frame lengths and events bent.
    bent = {
        "level 0": _recording({"level": 0}),
        "level 379": _recording({"level": 379}),
        "level -1": _recording({"level": -1}),
        "level 2^31": _recording({"level": 2147483648}),
        "level 1e400": _recording().replace('"level": 1', '"level": 1e400'),
        "level a string": _recording({"level": "1"}),
        "seed -1": _recording({"seed": -1}),
        "seed 2^64": _recording({"seed": 18446744073709551616}),
        "window 0x0": _recording({"window": [0, 0]}),
        "window 100000 a side": _recording({"window": [100000, 100000]}),
        "window of one number": _recording({"window": [1280]}),
        "version 2": _recording({"version": 2}),
        "no header": json.dumps({"events": [], "dts": [0.016]}),
        "no frame lengths": _recording(dts=[]),
        "a frame length 0": _recording(dts=[0.0] * 60),
        "a frame length negative": _recording(dts=[-0.016] * 60),
        "a frame length 1e30": _recording(dts=[1e30]),
        "a frame length 1e-30": _recording(dts=[1e-30] * 60),
        "a frame length 1e400": _recording().replace('"dts": [0.016666668', '"dts": [1e400'),
        "a frame length a string": _recording(dts=["x"]),
        "a million and one frame lengths": _recording(dts=[0.016] * 1000001),
        "an event past the last frame": _recording(events=[{"frame": 500, "key": "escape"}]),
        "an event with t": _recording(events=[{"t": 1, "key": "escape"}]),
        "an event at frame 2^31": _recording(events=[{"frame": 2147483648, "key": "escape"}]),
        "events out of order": _recording(events=[{"frame": 20, "key": "escape"},
                                                  {"frame": 10, "key": "escape"}]),
    }
    for name, text in bent.items():
        cases.append(_script_case(f"recording: {name}", text, frozenset({0, 1, 2, 3}),
                                  replay=True))
    cases.append(_script_case("recording: a frame length of 1 s, 3600 of them",
                              _recording(dts=[1.0] * 3600), frozenset({0, 2, 3}), replay=True,
                              timeout=300))
    cases.append(_script_case("recording: a million frames of 1/60 s",
                              _recording(dts=[0.016666668] * 1000000), frozenset({0, 2, 3}),
                              replay=True, timeout=600))
    return cases


def _spaces(path, size):
    with open(path, "wb") as f:
        f.write(b'{"events":[]}')
        f.truncate(size)  # NUL bytes past the object: no JSON, whatever its size


def _many(path, count, spread=False):
    with open(path, "w") as f:
        f.write('{"events":[')
        for i in range(count):
            if spread:
                f.write(('' if i == 0 else ',') +
                        '{"t":%.4f,"click":"Boton pausa"}' % (i * 3599.0 / count))
            else:
                f.write(('' if i == 0 else ',') + '{"t":0,"expect":{"path":"timeScale","min":0}}')
        f.write("]}")
