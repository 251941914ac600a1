#!/usr/bin/env python3
"""One-line mutants of the tools, built and tested one at a time (see scripts/mutants.sh).

Each mutant is one edit of one line of the kinds a reviewer plants: a comparison flipped or
moved by one, a constant changed tenfold or by one, a field swapped for a sibling, a branch or
statement removed, a return value inverted, an early return, + for -, && for ||. A mutant is
built in a copy of the source tree of its own (an incremental build) and the tests of its
folder run against it: a failing test catches it, a build that fails does not count.
"""
import argparse
import collections
import fnmatch
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The code under test, and the test folders whose suites judge a mutant of it.
TARGETS = [
    ("solver/*", ["tests/solver"]),
    ("scripted_play/*", ["tests/scripted_play", "tests/play_aids"]),
    ("endurance/*", ["tests/endurance"]),
    ("platform/inspect/*", ["tests/platform/inspect", "tests/scripted_play"]),
    ("tools/level_gen/*", ["tests/level_gen"]),
    ("app/options.*", ["tests/app"]),
    ("scripts/tune-levels.py", ["tests/level_gen"]),
    ("scripts/compare-state-dumps.py", ["tests/scripted_play", "tests/platform/inspect"]),
]
# Build targets a mutant needs: the game (the tests run it as a program), the tests and the
# level generator.
BUILD_TARGETS = ["resortera", "resortera_tests", "resortera_level_gen"]
# Every mutant runs the whole suite but the builds of other configurations (a few minutes each)
# and the content checker's and the package's tests, which need programs the runner does not
# build and run none of the code mutated here.
SUITE_EXCLUDE = "^(Build|ContentCheck|ContentCheckCommand|HostileContent|TextTable|Packaging)\\."
# Free disk space under which the workers stop rather than fill it.
MIN_FREE_BYTES = 400_000_000

# ---------------------------------------------------------------------------------- mutants

def mutant_id(m):
    text = "\0".join([m["file"], m["old"].strip(), m["new"].strip(), str(m.get("nth", 0))])
    return hashlib.sha1(text.encode()).hexdigest()[:10]


def strings_and_comments(code):
    """Spans of string and character literals and of a trailing // comment."""
    spans = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            spans.append((i, j + 1))
            i = j + 1
        elif code.startswith("//", i) or (c == "#" and code.lstrip().startswith("#") and
                                          code[:i].strip() == ""):
            spans.append((i, n))
            break
        else:
            i += 1
    return spans


RELATIONAL = [
    # comparisons moved by one and flipped
    (r"(?<![<>=!])==(?!=)", ["!="]),
    (r"!=", ["=="]),
    (r"(?<![<>=-])<=(?!=)", ["<", ">"]),
    (r"(?<![<>=-])>=(?!=)", [">", "<"]),
    (r"(?<![<>=\-])<(?![<=])", ["<=", ">="]),
    (r"(?<![<>=\-])>(?![>=])", [">=", "<="]),
]
ARITH = [
    (r"&&", ["||"]),
    (r"\|\|", ["&&"]),
    (r"(?<=[\w\)\]]) \+ (?=[\w\(])", [" - "]),
    (r"(?<=[\w\)\]]) - (?=[\w\(])", [" + "]),
    (r"(?<=[\w\)\]]) \* (?=[\w\(])", [" / "]),
    (r"(?<=[\w\)\]]) / (?=[\w\(])", [" * "]),
    (r"(?<=[\w\)\]]) % (?=[\w\(])", [" / "]),
    (r"\btrue\b", ["false"]),
    (r"\bfalse\b", ["true"]),
    (r"\+\+", ["--"]),
    (r"(?<![-\w])--(?!-)", ["++"]),
    (r" \+= ", [" -= "]),
    (r" -= ", [" += "]),
    (r"\bstd::min\b", ["std::max"]),
    (r"\bstd::max\b", ["std::min"]),
    (r"(?<![\w!=])!(?![=])", [""]),
]
CPP_NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*(?:e-?\d+)?f?|\d+(?:e-?\d+)f?|\d+)(?![\w.])")


def template_brackets(code):
    """True when < or > on the line may be a template's or an include's bracket."""
    return bool(re.search(r"\w<[\w:, *&<>]*>|#include|template|static_cast|reinterpret_cast|"
                          r"operator|->", code))


def number_variants(t):
    if t.endswith("f") or "." in t or "e" in t:
        v = float(t.rstrip("f"))
        suffix = "f" if t.endswith("f") else ""
        outs = [v * 10, v / 10] if v != 0 else [1.0]
        return [("%r" % o) + suffix for o in outs]
    v = int(t)
    outs = {v + 1, v - 1, v * 10} if v > 1 else {v + 1}
    if v == 1:
        outs.add(0)
    return [str(o) for o in sorted(outs) if o >= 0]


def member_siblings(lines):
    """obj -> the members the file reads through that object name (obj.m, obj->m, obj_.m)."""
    seen = collections.defaultdict(list)
    for line in lines:
        code = line.split("//")[0]
        for m in re.finditer(r"\b(\w+)(\.|->)([a-z]\w*)\b(?!\s*\()", code):
            obj, name = m.group(1), m.group(3)
            if name not in seen[obj]:
                seen[obj].append(name)
    return seen


def skip_line(s):
    return (not s or s.startswith(("//", "#", "*", "/*", "static_assert", "\"", "R\"")) or
            s in ("{", "}", "};", "});", "public:", "private:", "protected:"))


def cpp_mutants(path, lines):
    out = []
    siblings = member_siblings(lines)
    depth = 0
    raw = False
    for i, line in enumerate(lines):
        s = line.strip()
        opened = line.count("{") - line.count("}")
        if 'R"(' in line:
            raw = True
        if raw:
            if ')"' in line:
                raw = False
            depth += opened
            continue
        if skip_line(s):
            depth += opened
            continue
        spans = strings_and_comments(line)
        inside = lambda p: any(a <= p < b for a, b in spans)

        def add(start, end, rep, kind):
            new = line[:start] + rep + line[end:]
            if new != line:
                out.append({"file": path, "line": i + 1, "old": line, "new": new, "kind": kind})

        brackets = template_brackets(line)
        for pat, reps in RELATIONAL:
            for m in re.finditer(pat, line):
                if inside(m.start()):
                    continue
                if brackets and m.group(0) in ("<", ">"):
                    continue
                for rep in reps:
                    add(m.start(), m.end(), rep, "compare " + m.group(0) + " " + rep)
        for pat, reps in ARITH:
            for m in re.finditer(pat, line):
                if inside(m.start()) or "#include" in line:
                    continue
                for rep in reps:
                    add(m.start(), m.end(), rep, "operator " + m.group(0).strip() + " " +
                        (rep.strip() or "(removed)"))
        if not s.startswith(("enum", "namespace")) and "[[" not in s:
            for m in CPP_NUMBER.finditer(line):
                if inside(m.start()) or "#" in s[:1]:
                    continue
                for rep in number_variants(m.group(1)):
                    add(m.start(1), m.end(1), rep, "constant " + m.group(1) + " " + rep)
        # a member read for a sibling the same object has
        for m in re.finditer(r"\b(\w+)(\.|->)([a-z]\w*)\b(?!\s*\()", line):
            if inside(m.start()):
                continue
            obj, name = m.group(1), m.group(3)
            names = siblings.get(obj, [])
            if name not in names:
                continue
            k = names.index(name)
            for other in {names[j] for j in (k - 1, k + 1) if 0 <= j < len(names)} - {name}:
                add(m.start(3), m.end(3), other, "member " + name + " " + other)
        # a statement or a guarded statement removed
        if (s.endswith(";") and "{" not in s and "}" not in s and not s.startswith("return") and
                not re.match(r"^(const|constexpr|static|auto|int|long|float|double|bool|char|"
                             r"size_t|uint\w*|int\w*_t|std::\w+[ <&*]|using|typedef|[A-Z]\w*[ <&*])",
                             s)
                and not lines[i - 1].rstrip().endswith((",", "(", "=", "&&", "||", "?", ":"))
                and re.search(r"[=(]|\+\+|--", s)):
            out.append({"file": path, "line": i + 1, "old": line, "new": "", "kind": "delete"})
        if re.match(r"^\s*(\} else )?if \(", line):
            k = line.index("if (") + 3
            d, j = 0, k
            while j < len(line):
                d += {"(": 1, ")": -1}.get(line[j], 0)
                if d == 0:
                    break
                j += 1
            if j < len(line):
                cond = line[k + 1:j]
                add(k, j + 1, "(!(" + cond + "))", "if negated")
                add(k, j + 1, "(false)", "if removed")
        # return values inverted
        m = re.match(r"^(\s*)return (.+);$", line)
        if m and not inside(line.index("return")):
            value = m.group(2)
            if value in ("true", "false"):
                pass  # the operator pass swaps them
            elif re.fullmatch(r"-?\d+", value):
                pass  # the constant pass moves them
            elif not re.search(r"[\"{]|std::|\bnew\b", value):
                out.append({"file": path, "line": i + 1, "old": line,
                            "new": m.group(1) + "return !(" + value + ");", "kind": "return negated"})
        # an early return at the top of a function body
        if depth == 0 or (depth == 1 and line.startswith("  ") and not line.startswith("   ")):
            fm = re.match(r"^(\s*)(?:static |inline |constexpr )*([\w:<>,* &]+?)\s+[\w:~]+\(.*\)"
                          r"(?: const)?(?: override)? \{$", line)
            if fm and not re.match(r"^\s*(if|for|while|switch|else|return)\b", line):
                ret = fm.group(2).split()[-1]
                body = "return;" if ret == "void" else "return {};"
                nxt = lines[i + 1] if i + 1 < len(lines) else ""
                indent = re.match(r"^(\s*)", nxt).group(1) or fm.group(1) + "  "
                out.append({"file": path, "line": i + 1, "old": line,
                            "new": line + "\n" + indent + body, "kind": "early return"})
        depth += opened
    return out


PY_OPS = [
    (r"(?<![<>=!])==(?!=)", ["!="]), (r"!=", ["=="]),
    (r"(?<![<>=])<=", ["<"]), (r"(?<![<>=])>=", [">"]),
    (r"(?<![<>=-])<(?![<=])", ["<="]), (r"(?<![<>=-])>(?![>=])", [">="]),
    (r"\band\b", ["or"]), (r"\bor\b", ["and"]), (r"\bnot ", [""]),
    (r"\bTrue\b", ["False"]), (r"\bFalse\b", ["True"]),
    (r"(?<=[\w\)\]]) \+ (?=[\w\(])", [" - "]), (r"(?<=[\w\)\]]) - (?=[\w\(])", [" + "]),
    (r"\bmin\(", ["max("]), (r"\bmax\(", ["min("]),
]


def py_mutants(path, lines):
    out = []
    docstring = False
    for i, line in enumerate(lines):
        s = line.strip()
        quotes = s.count('"""')
        if docstring or quotes:
            # text of a docstring, not code
            if quotes % 2:
                docstring = not docstring
            continue
        if not s or s.startswith(("#", "import", "from ")):
            continue
        spans = [mm.span() for mm in re.finditer(r"'[^']*'|\"[^\"]*\"|#.*$", line)]
        inside = lambda p: any(a <= p < b for a, b in spans)
        for pat, reps in PY_OPS:
            for m in re.finditer(pat, line):
                if inside(m.start()):
                    continue
                for rep in reps:
                    new = line[:m.start()] + rep + line[m.end():]
                    out.append({"file": path, "line": i + 1, "old": line, "new": new,
                                "kind": "py " + m.group(0).strip() + " " + (rep.strip() or "(removed)")})
        for m in re.finditer(r"(?<![\w.])(\d+\.\d*|\d+)(?![\w.])", line):
            if inside(m.start()):
                continue
            for rep in number_variants(m.group(1)):
                new = line[:m.start()] + rep + line[m.end():]
                out.append({"file": path, "line": i + 1, "old": line, "new": new,
                            "kind": "constant " + m.group(1) + " " + rep})
        m = re.match(r"^(\s*)return (.+)$", line)
        if m and not inside(line.index("return")):
            out.append({"file": path, "line": i + 1, "old": line,
                        "new": m.group(1) + "return not (" + m.group(2) + ")", "kind": "return negated"})
    return out


def target_files(patterns):
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT,
                            capture_output=True, text=True, check=True).stdout.split()
    files = []
    for f in sorted(listed):
        if not os.path.isfile(os.path.join(ROOT, f)):
            continue
        if not f.endswith((".cpp", ".h", ".py")):
            continue
        if any(fnmatch.fnmatch(f, p) for p in patterns):
            files.append(f)
    return files


def generate(files):
    out = []
    for f in files:
        lines = open(os.path.join(ROOT, f), encoding="utf-8").read().split("\n")
        ms = py_mutants(f, lines) if f.endswith(".py") else cpp_mutants(f, lines)
        seen = collections.Counter()
        for m in ms:
            key = (m["old"].strip(), m["new"].strip())
            m["nth"] = seen[key]
            seen[key] += 1
            m["id"] = mutant_id(m)
        out.extend(ms)
    return out


def sample(muts, n, seed, per_area=False):
    """n mutants drawn at random, in file order: n over all the mutants, or n from each area
    (the folders of TARGETS), so the small areas are measured as well as the large ones."""
    groups = collections.OrderedDict()
    for i, m in enumerate(muts):
        groups.setdefault(folder_of(m["file"]) if per_area else "", []).append(i)
    picked = []
    for area, members in groups.items():
        rng = random.Random("%d %s" % (seed, area))  # an area's draw does not move the others'
        picked += members if n >= len(members) else rng.sample(members, n)
    return [muts[i] for i in sorted(picked)]


# ---------------------------------------------------------------------------------- running

def test_suites(folders):
    suites = set()
    for folder in folders:
        base = os.path.join(ROOT, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for name in names:
                if not name.endswith(".cpp"):
                    continue
                text = open(os.path.join(dirpath, name), encoding="utf-8").read()
                suites.update(re.findall(r"^\s*TEST(?:_F|_P)?\(\s*(\w+)\s*,", text, re.M))
                for inst, fixture in re.findall(
                        r"INSTANTIATE_TEST_SUITE_P\(\s*(\w+)\s*,\s*(\w+)", text):
                    suites.add(fixture)
    return sorted(suites)


def tests_for(path):
    for pattern, folders in TARGETS:
        if fnmatch.fnmatch(path, pattern):
            suites = test_suites(folders)
            return "(^|/)(" + "|".join(suites) + ")\\." if suites else None
    return None


def sh(cmd, cwd, timeout, env=None):
    try:
        p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=timeout,
                           shell=isinstance(cmd, str), env=env)
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired as e:
        out = (e.stdout or b"") + (e.stderr or b"")
        return "timeout", out.decode(errors="replace") if isinstance(out, bytes) else out


def sync_tree(tree):
    """Copies the source tree (tracked and untracked files, not ignored ones) into `tree`;
    files whose content is unchanged are left alone, so the build stays incremental."""
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT,
                            capture_output=True, text=True, check=True).stdout.split("\n")
    os.makedirs(tree, exist_ok=True)
    for f in listed:
        if not f:
            continue
        src, dst = os.path.join(ROOT, f), os.path.join(tree, f)
        if not os.path.isfile(src):
            continue
        data = open(src, "rb").read()
        if os.path.exists(dst) and open(dst, "rb").read() == data:
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        # a fresh time: a file put back after an interrupted run is older than the object
        # its mutant built, and must still be built again
        shutil.copyfile(src, dst)
        shutil.copymode(src, dst)


def configure(tree, jobs):
    build = os.path.join(tree, "build")
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        rc, out = sh(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                      "-DRESORTERA_SANITIZE=OFF", "-DRESORTERA_TESTS=ON", "-DRESORTERA_BENCH=OFF",
                      "-DRESORTERA_WERROR=ON", "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"],
                     tree, 600)
        if rc != 0:
            sys.exit("mutants: cannot configure %s:\n%s" % (build, out[-2000:]))
    return build


def build(buildDir, jobs, timeout=1800):
    cmd = ["cmake", "--build", buildDir, "-j%d" % jobs, "--target"] + BUILD_TARGETS
    return sh(cmd, buildDir, timeout)


def ctest(buildDir, regex, jobs, timeout, exclude=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "ctest", "--test-dir", buildDir,
           "--no-tests=error", "-j%d" % jobs, "--timeout", str(timeout)]
    if regex:
        cmd += ["-R", regex]
    if exclude:
        cmd += ["-E", exclude]
    rc, out = sh(cmd, buildDir, timeout * 6 + 120, env)
    failed = re.findall(r"\d+ - (\S+) \((\w+)", out)
    return rc, failed, out


class Results:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.done = {}
        if os.path.exists(path):
            for line in open(path):
                if line.strip():
                    r = json.loads(line)
                    self.done[r["id"]] = r

    def add(self, r):
        with self.lock:
            self.done[r["id"]] = r
            with open(self.path, "a") as f:
                f.write(json.dumps(r) + "\n")


def run_mutant(tree, buildDir, m, args):
    path = os.path.join(tree, m["file"])
    original = open(path, encoding="utf-8").read()
    lines = original.split("\n")
    at = m["line"] - 1
    if at >= len(lines) or lines[at] != m["old"]:
        return dict(m, result="stale", failed=[], secs=0)
    lines[at] = m["new"]
    t0 = time.time()
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        if m["file"].endswith(".cpp") or m["file"].endswith(".h"):
            rc, out = build(buildDir, args.build_jobs)
            if rc != 0:
                return dict(m, result="nocompile", failed=[], secs=round(time.time() - t0, 1),
                            log=out[-600:])
        regex = tests_for(m["file"]) if args.quick else None
        rc, failed, out = ctest(buildDir, regex, args.test_jobs, args.timeout, SUITE_EXCLUDE)
        result = "survived" if rc == 0 else "killed"
        if rc != 0 and not failed:
            failed = [("ctest", str(rc))]
            if "No tests were found" in out:
                result = "notests"
        if result == "survived" and args.quick:
            # the folder's own tests missed it: the whole suite has the last word
            rc, failed, out = ctest(buildDir, None, args.test_jobs, args.timeout, SUITE_EXCLUDE)
            result = "survived" if rc == 0 else "killed-elsewhere"
        return dict(m, result=result, failed=["%s %s" % f for f in failed][:20],
                    secs=round(time.time() - t0, 1))
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)


def worker(index, queue, results, args, report):
    tree = os.path.join(args.dir, "tree%d" % (index + args.first_tree))
    sync_tree(tree)
    buildDir = configure(tree, args.build_jobs)
    rc, out = build(buildDir, args.build_jobs, 7200)
    if rc != 0:
        report("worker %d: the unmutated tree does not build:\n%s" % (index, out[-3000:]))
        return
    rc, failed, out = ctest(buildDir, None, args.test_jobs, args.timeout, SUITE_EXCLUDE)
    if rc != 0:
        report("worker %d: the unmutated tree fails tests: %s" % (index, failed or out[-2000:]))
        return
    while True:
        with queue["lock"]:
            if not queue["files"] or os.path.exists(os.path.join(args.dir, "STOP")):
                break
            f, muts = queue["files"].pop(0)
        for m in muts:
            if os.path.exists(os.path.join(args.dir, "STOP")):
                break
            free = shutil.disk_usage(args.dir).free
            if free < MIN_FREE_BYTES:
                # the machine's disk is shared: a full one fails every build on it
                report("worker %d: stops, %.1f GB left on the disk" % (index, free / 1e9))
                return
            r = run_mutant(tree, buildDir, m, args)
            results.add(r)
            report("%-16s %s:%d %s (%.0f s)" % (r["result"], r["file"], r["line"], r["kind"],
                                                 r["secs"]))
    build(buildDir, args.build_jobs)  # leave the tree built as it is


# ---------------------------------------------------------------------------------- summary

def read_equivalents(path):
    out = {}
    if not os.path.exists(path):
        return out
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split(None, 2)
        out[parts[0]] = parts[2] if len(parts) > 2 else ""
    return out


def folder_of(path):
    for pattern, _ in TARGETS:
        if fnmatch.fnmatch(path, pattern):
            return pattern.rstrip("*").rstrip("/.") or pattern
    return os.path.dirname(path)


def summarize(results, equivalents, muts=None):
    wanted = {m["id"] for m in muts} if muts is not None else None
    per = collections.OrderedDict()
    survivors = []
    for r in sorted(results.values(), key=lambda r: (r["file"], r["line"])):
        if wanted is not None and r["id"] not in wanted:
            continue
        if r["result"] in ("stale", "nocompile", "notests"):
            continue
        c = per.setdefault(folder_of(r["file"]), collections.Counter())
        if r["result"] == "survived":
            if r["id"] in equivalents:
                c["equivalent"] += 1
            else:
                c["survived"] += 1
                survivors.append(r)
        else:
            c["caught"] += 1
    lines = ["%-26s %7s %7s %10s %7s" % ("folder", "caught", "missed", "equivalent", "score")]
    total = collections.Counter()
    for folder, c in per.items():
        total.update(c)
        judged = c["caught"] + c["survived"]
        lines.append("%-26s %7d %7d %10d %6.1f%%" % (folder, c["caught"], c["survived"],
                                                    c["equivalent"],
                                                    100.0 * c["caught"] / judged if judged else 100))
    judged = total["caught"] + total["survived"]
    lines.append("%-26s %7d %7d %10d %6.1f%%" % ("all", total["caught"], total["survived"],
                                                total["equivalent"],
                                                100.0 * total["caught"] / judged if judged else 100))
    return "\n".join(lines), survivors


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--files", nargs="*", help="source files or patterns (default: every target)")
    p.add_argument("--sample", type=int, default=0, help="run N mutants drawn at random")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--per-area", action="store_true",
                   help="draw the --sample mutants from each area instead of over all of them")
    p.add_argument("--kinds", default="", help="only mutants whose kind starts with one of these "
                   "(comma-separated: compare,operator,constant,member,delete,if,return,early)")
    p.add_argument("--workers", type=int, default=1)
    p.add_argument("--first-tree", type=int, default=0,
                   help="the first worker's tree (DIR/treeN): two runs at once use trees apart")
    p.add_argument("--build-jobs", type=int, default=2)
    p.add_argument("--test-jobs", type=int, default=3)
    p.add_argument("--timeout", type=int, default=240, help="seconds per test")
    p.add_argument("--dir", default="/tmp/resortera-mutants",
                   help="where the mutation trees live (one per worker)")
    p.add_argument("--results", default="", help="JSON lines of results (default DIR/results.jsonl)")
    p.add_argument("--equivalents", default=os.path.join(ROOT, "scripts", "mutants-equivalent.txt"))
    p.add_argument("--quick", action="store_true",
                   help="run the tests of the mutant's folder first, the whole suite only when "
                   "they miss it")
    p.add_argument("--rerun", default="", help="run again the results of these outcomes "
                   "(comma-separated, e.g. survived)")
    p.add_argument("--recorded", action="store_true", help="only the mutants the results hold "
                   "(with --rerun survived: those a past run missed, against today's tests)")
    p.add_argument("--list", action="store_true", help="print the mutants and stop")
    p.add_argument("--summary", action="store_true", help="summarize the results and stop")
    args = p.parse_args()
    args.results = args.results or os.path.join(args.dir, "results.jsonl")
    os.makedirs(args.dir, exist_ok=True)

    patterns = args.files or [t[0] for t in TARGETS]
    muts = generate(target_files(patterns))
    if args.kinds:
        kinds = tuple(args.kinds.split(","))
        muts = [m for m in muts if m["kind"].startswith(kinds)]
    muts = sample(muts, args.sample, args.seed, args.per_area) if args.sample else muts
    results = Results(args.results)
    if args.recorded:
        muts = [m for m in muts if m["id"] in results.done]
    equivalents = read_equivalents(args.equivalents)

    if args.list:
        for m in muts:
            print("%s %s:%d %-24s %s" % (m["id"], m["file"], m["line"], m["kind"],
                                         m["new"].strip()))
        print("%d mutants" % len(muts), file=sys.stderr)
        return 0
    if args.summary:
        # --recorded: every result, also of lines changed since they ran
        table, survivors = summarize(results.done, equivalents, None if args.recorded else muts)
        print(table)
        for r in survivors:
            print("%s %s:%d %s\n    %s\n  ->%s" % (r["id"], r["file"], r["line"], r["kind"],
                                                 r["old"].strip(), r["new"].strip()))
        return 0

    rerun = set(filter(None, args.rerun.split(",")))
    todo = [m for m in muts if m["id"] not in results.done or
            results.done[m["id"]]["result"] in rerun]
    byFile = collections.OrderedDict()
    for m in todo:
        byFile.setdefault(m["file"], []).append(m)
    queue = {"lock": threading.Lock(),
             "files": sorted(byFile.items(), key=lambda kv: -len(kv[1]))}
    print("mutants: %d to run (%d already done) in %d files, %d workers" %
          (len(todo), len(muts) - len(todo), len(byFile), args.workers), flush=True)
    printLock = threading.Lock()

    def report(text):
        with printLock:
            print(text, flush=True)

    threads = [threading.Thread(target=worker, args=(i, queue, results, args, report))
               for i in range(args.workers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    table, survivors = summarize(results.done, equivalents, muts)
    print(table)
    print("%d survivors not listed as equivalent (scripts/mutants.sh --summary lists them)" %
          len(survivors))
    return 0


if __name__ == "__main__":
    sys.exit(main())
