#!/usr/bin/env python3
"""Mutation fuzzing of the files KRV reads: team files, statistics files,
schedules, series and restart files.

Each case is a scratch copy of data/ in which one file is damaged (bytes
flipped, the file cut short, lines dropped or repeated, numbers changed); the
program then runs unattended on it (KRV_HEADLESS=1, standard input closed,
a time limit). Every case must either play (exit status 0) or stop with a
message that says what is wrong (non-zero exit status and a line on standard
error other than the bare "input ended" notice); a crash, a sanitizer report,
a hang or a silent stop is a failure. Failing cases are kept for a look.

Run it against the sanitizer build of tools/test.sh:

    tools/fuzz_inputs.py --binary build-test/krv --cases 200 --seed 1
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
KINDS = ("team", "stats", "schedule", "series", "restart")
SCHEDULE_RECORD = 430
SHORT_DATES = 4       # day records of the short schedule the runs replay
VISITOR, HOME = "2041ABOR", "2041NTID"
SERIES = (f"/V:{VISITOR} /H:{HOME} /N:2\r\n\r\n/V:2041NFER /H:2041APRO /N:1 /DH:Y\r\n"
          f"/V:{HOME} /H:{VISITOR} /N:1 /SP:S4\r\n")
# Figures a damaged file may hold where a number was.
ODD_NUMBERS = ("0", "-1", "-999", "2147483647", "2147483648", "99999999999", "1E308", "999999", "65535",
               "32768", "4294967295", ".5", "--3", "")
# A line on standard error that says nothing about the input.
BARE = ("input ended while waiting for a key",)
# Messages of a fault inside the program rather than about the input.
INTERNAL = re.compile(r"table index|std::|basic_string|vector::|_M_|out_of_range|bad_alloc|stoi|Assertion")
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|UndefinedBehaviorSanitizer")


def run(binary, home, args, timeout, stdin_bytes=b""):
    """Exit status (None after the time limit) and standard error. At the
    limit, a run whose game-result files still grew in its last tenth of the
    time is playing a long run the input asked for, not hanging: status
    "long"."""
    env = dict(os.environ, KRV_HEADLESS="1", KRV_SEED="2041",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1")
    with tempfile.TemporaryFile() as err, tempfile.TemporaryFile() as inp:
        inp.write(stdin_bytes)
        inp.seek(0)
        p = subprocess.Popen([binary] + args, cwd=home, env=env, stdin=inp, stdout=subprocess.DEVNULL, stderr=err)
        start, sizes = time.monotonic(), []
        while p.poll() is None and time.monotonic() - start < timeout:
            time.sleep(0.2)
            sizes.append(sum(f.stat().st_size for f in Path(home).glob("*.STS")))
        status = p.poll()
        if status is None:
            p.kill()
            p.wait()
            recent = sizes[-max(2, len(sizes) // 10):]
            status = "long" if recent and recent[-1] > recent[0] else None
        err.seek(0)
        return status, err.read().decode("latin-1")


# ---------------------------------------------------------------- the base home

def short_schedule(full):
    return full[: SCHEDULE_RECORD * (1 + SHORT_DATES)]


def make_base(binary, data, work, timeout):
    """A home folder with a short schedule, a series and a statistics set
    that holds a replay stopped after its first date (restart files kept)."""
    base = work / "base"
    shutil.copytree(data, base)
    (base / "SHORT.SCH").write_bytes(short_schedule((base / "2041.SCH").read_bytes()))
    (base / "F.SER").write_bytes(SERIES.encode())
    # With a pause after every date and one key of input, the replay plays its
    # first date, takes the checkpoint of the second and stops at its pause:
    # the set then holds tables and restart files of one save.
    rc, err = run(binary, base, ["/SCH:SHORT.SCH", "/ST:BASE", "/PD:Y"], timeout, b"\r")
    missing = [e for e in ("STB", "STP", "STF", "STS", "GEN", "RES") if not (base / f"BASE.{e}").exists()]
    if missing:
        sys.exit(f"fuzz_inputs: the base run made no {', '.join(missing)} (exit {rc}):\n{err}")
    return base


# ---------------------------------------------------------------- mutations

def mutate_bytes(rng, b):
    b = bytearray(b)
    if not b:
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 40)))
    for _ in range(rng.randint(1, 8)):
        b[rng.randrange(len(b))] = rng.randrange(256)
    return bytes(b)


def truncate(rng, b):
    return b[: rng.randrange(len(b))] if b else b


def lines_of(b):
    return re.split(rb"(?<=\n)", b)


def drop_lines(rng, b):
    ls = [l for l in lines_of(b) if l]
    for _ in range(rng.randint(1, 3)):
        if ls:
            del ls[rng.randrange(len(ls))]
    return b"".join(ls)


def repeat_lines(rng, b):
    ls = [l for l in lines_of(b) if l]
    for _ in range(rng.randint(1, 3)):
        if ls:
            i = rng.randrange(len(ls))
            ls.insert(rng.randrange(len(ls) + 1), ls[i])
    return b"".join(ls)


def change_numbers(rng, b):
    spans = [m.span() for m in re.finditer(rb"-?\d+", b)]
    if not spans:
        return mutate_bytes(rng, b)
    for _ in range(rng.randint(1, 3)):
        s, e = spans[rng.randrange(len(spans))]
        new = rng.choice(ODD_NUMBERS).encode()
        # Kept to the width of the field where the file has fixed columns.
        new = new[: e - s].rjust(e - s) if rng.random() < 0.7 else new
        b = b[:s] + new + b[e:]
        spans = [m.span() for m in re.finditer(rb"-?\d+", b)]
        if not spans:
            break
    return b


def change_words(rng, b):
    """A 32-bit or 16-bit field of a record file set to an odd figure."""
    if len(b) < 4:
        return mutate_bytes(rng, b)
    b = bytearray(b)
    for _ in range(rng.randint(1, 4)):
        width = rng.choice((2, 4))
        at = rng.randrange(0, len(b) - width + 1)
        value = rng.choice((0, -1, 1, 2 ** 31 - 1, -2 ** 31, 2 ** 15 - 1, -2 ** 15, rng.randrange(-99999, 99999)))
        value &= (1 << (8 * width)) - 1
        b[at:at + width] = value.to_bytes(width, "little")
    return bytes(b)


TEXT_MUTATIONS = (mutate_bytes, truncate, drop_lines, repeat_lines, change_numbers)
RECORD_MUTATIONS = (mutate_bytes, truncate, change_words, change_words)


# ---------------------------------------------------------------- the cases

def case_plan(kind, rng):
    """The file to damage, the mutation, whether the set's generation file is
    removed first (so the checks behind it are reached), and the command."""
    two_team = ["/V:" + VISITOR, "/H:" + HOME, "/N:2", "/X:Y"]
    if kind == "team":
        return rng.choice((VISITOR, HOME)) + ".DAT", rng.choice(TEXT_MUTATIONS), False, two_team
    if kind == "schedule":
        return "SHORT.SCH", rng.choice(RECORD_MUTATIONS), False, ["/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"]
    if kind == "series":
        return "F.SER", rng.choice(TEXT_MUTATIONS), False, ["/SER:F.SER", "/ST:RUN", "/X:Y"]
    if kind == "stats":
        ext = rng.choice(("STB", "STP", "STF", "STS", "GEN"))
        mutations = TEXT_MUTATIONS if ext == "GEN" else RECORD_MUTATIONS
        command = rng.choice((two_team + ["/ST:BASE"], ["/SCH:SHORT.SCH", "/ST:BASE", "/X:Y"]))
        return "BASE." + ext, rng.choice(mutations), ext != "GEN" and rng.random() < 0.5, command
    ext = rng.choice(("RES", "ROT", "STD"))
    return "BASE." + ext, rng.choice(RECORD_MUTATIONS), rng.random() < 0.5, ["/SCH:SHORT.SCH", "/ST:BASE", "/X:Y"]


def classify(rc, err):
    if SANITIZER.search(err):
        return "sanitizer report"
    if rc is None:
        return "hang"
    if rc == "long":
        return "played"
    if rc < 0 or rc >= 128:
        return "crash"
    if INTERNAL.search(err):
        return "internal error"
    if rc == 0:
        return "played"
    said = [l for l in err.splitlines() if l.strip() and not any(b in l for b in BARE)]
    return "stopped with a message" if said else "stopped without a message"


GOOD = ("played", "stopped with a message")


def one_case(args, base, work, kind, number):
    rng = random.Random(f"{args.seed}-{kind}-{number}")
    name, mutation, drop_generation, command = case_plan(kind, rng)
    home = work / f"{kind}-{number}"
    shutil.copytree(base, home)
    target = home / name
    target.write_bytes(mutation(rng, target.read_bytes()))
    if drop_generation:
        (home / "BASE.GEN").unlink(missing_ok=True)
    rc, err = run(args.binary, home, command, args.timeout)
    verdict = classify(rc, err)
    if verdict in GOOD:
        shutil.rmtree(home, ignore_errors=True)
    else:
        (home / "FUZZ-CASE.txt").write_text(
            f"kind {kind}, case {number}: {mutation.__name__} of {name}"
            f"{', generation file removed' if drop_generation else ''}\n"
            f"command: krv {' '.join(command)}\nexit: {rc}\n\n{err}")
    return kind, verdict, f"{mutation.__name__} of {name}", home, err


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=str(ROOT / "build-test" / "krv"), help="the program (default build-test/krv)")
    ap.add_argument("--cases", type=int, default=200, help="cases of each kind (default 200)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--kinds", default=",".join(KINDS), help="comma-separated: " + ", ".join(KINDS))
    ap.add_argument("--timeout", type=float, default=120, help="seconds a run may take (default 120)")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--messages", action="store_true", help="also list the messages the stopped runs gave")
    ap.add_argument("--keep", default=None, help="folder for the failing cases (default: a new temporary one)")
    args = ap.parse_args()
    args.binary = str(Path(args.binary).resolve())
    kinds = [k for k in args.kinds.split(",") if k]
    for k in kinds:
        if k not in KINDS:
            ap.error(f"unknown kind {k}")
    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp(prefix="krv-fuzz-"))
    work.mkdir(parents=True, exist_ok=True)
    base = make_base(args.binary, ROOT / "data", work, args.timeout)
    tally = {k: {} for k in kinds}
    failures = []
    messages = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(one_case, args, base, work, k, n) for k in kinds for n in range(args.cases)]
        for job in concurrent.futures.as_completed(jobs):
            kind, verdict, what, home, err = job.result()
            tally[kind][verdict] = tally[kind].get(verdict, 0) + 1
            if verdict == "stopped with a message":
                said = next(l for l in err.splitlines() if l.strip() and not any(b in l for b in BARE))
                said = re.sub(r"/\S*/", "", re.sub(r"\d+", "#", said))[:110]
                messages[(kind, said)] = messages.get((kind, said), 0) + 1
            if verdict not in GOOD:
                failures.append((kind, verdict, what, home, err))
    shutil.rmtree(base, ignore_errors=True)
    print(f"seed {args.seed}, {args.cases} cases of each kind, {Path(args.binary).parent.name}/krv")
    print(f"{'kind':10} {'cases':>6} {'played':>7} {'stopped, said why':>18} {'failures':>9}")
    for k in kinds:
        t = tally[k]
        bad = sum(v for key, v in t.items() if key not in GOOD)
        print(f"{k:10} {sum(t.values()):6} {t.get('played', 0):7} {t.get('stopped with a message', 0):18} {bad:9}")
    if args.messages:
        for (kind, said), n in sorted(messages.items(), key=lambda m: (m[0][0], -m[1])):
            print(f"  {kind:9} {n:4}  {said}")
    for kind, verdict, what, home, err in sorted(failures, key=lambda f: (f[0], f[1])):
        first = next((l for l in err.splitlines() if l.strip()), "")
        print(f"FAIL {kind}: {verdict}: {what} ({home}) {first[:160]}")
    if not failures and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
