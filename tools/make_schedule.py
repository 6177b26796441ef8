#!/usr/bin/env python3
"""Makes the bundled schedule and series files from the team files of a folder.

Every team plays one game a day in three-game series; with two leagues of the
same even size, each team meets every club of its own league in six series and
the other league's clubs in twelve interleague series, 162 games in all. An
off day follows every fourth series. The schedule is written in the 430-byte
record format (15 game slots a day); deterministic, no randomness.

usage: make_schedule.py DATA_FOLDER SCHEDULE_NAME SERIES_NAME
"""
import datetime
import os
import sys

REC = 430
SLOTS = 15


def read_header(path):
    """League letter and season year from a team file's header line."""
    with open(path, "r", encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith(";"):
                continue
            if line.startswith("##"):
                break
            if line.startswith("*"):
                line = line.ljust(100)
                return line[1].upper(), line[10:14]
            break
    return None


def teams_of(folder):
    teams = {}
    year = None
    for name in sorted(os.listdir(folder)):
        if not name.upper().endswith(".DAT"):
            continue
        head = read_header(os.path.join(folder, name))
        if head is None:
            continue
        league, yr = head
        year = year or yr
        teams.setdefault(league, []).append(name[:-4].upper())
    return teams, year


def circle_rounds(clubs):
    """Round-robin pairings of an even list of clubs (circle method)."""
    n = len(clubs)
    order = list(clubs)
    rounds = []
    for _ in range(n - 1):
        rounds.append([(order[i], order[n - 1 - i]) for i in range(n // 2)])
        order = [order[0], order[-1]] + order[1:-1]
    return rounds


def series_rounds(teams):
    leagues = sorted(teams)
    if len(leagues) == 2 and len(teams[leagues[0]]) == len(teams[leagues[1]]) and len(teams[leagues[0]]) % 2 == 0:
        a, b = teams[leagues[0]], teams[leagues[1]]
        n = len(a)
        intra = [ra + rb for ra, rb in zip(circle_rounds(a), circle_rounds(b))]
        inter = [[(a[i], b[(i + r) % n]) for i in range(n)] for r in range(n)]
        # Each club: 6 series against each league rival, the rest interleague.
        cycles = 6
        rounds = []
        for c in range(cycles):
            for r in intra:
                rounds.append([(h, v) if c % 2 else (v, h) for v, h in r])
        left = 162 // 3 - cycles * (n - 1)
        for k in range(left):
            r = inter[k % n]
            # One league hosts the round, the other the next one.
            rounds.append([(h, v) if k % 2 else (v, h) for v, h in r])
        # Spread the interleague series through the season.
        step = max(1, len(rounds) // max(1, left))
        intra_part, inter_part = rounds[: cycles * (n - 1)], rounds[cycles * (n - 1):]
        mixed = []
        for i, r in enumerate(intra_part):
            mixed.append(r)
            if (i + 1) % step == 0 and inter_part:
                mixed.append(inter_part.pop(0))
        return mixed + inter_part
    clubs = [t for l in leagues for t in teams[l]]
    if len(clubs) % 2:
        clubs.append(None)
    base = circle_rounds(clubs)
    rounds = []
    for k in range(162 // 3):
        r = base[k % len(base)]
        flip = (k // len(base)) % 2
        rounds.append([(h, v) if flip else (v, h) for v, h in r if v and h])
    return rounds


def record(date, games):
    rec = bytearray(b" " * REC)
    rec[2:10] = date.encode()
    for k, (v, h) in enumerate(games[:SLOTS]):
        slot = v.ljust(8)[:8] + h.ljust(8)[:8] + " " * 12
        rec[10 + 28 * k: 38 + 28 * k] = slot.encode()
    return bytes(rec)


def main():
    folder, sch_name, ser_name = sys.argv[1:4]
    teams, year = teams_of(folder)
    season = int(year) if year and year.isdigit() else 2026
    header = bytearray(b" " * REC)
    header[0:1] = b"D"
    header[2:10] = b"\0" * 8
    out = [bytes(header)]
    day = datetime.date(season, 4, 1)
    for i, r in enumerate(series_rounds(teams)):
        for _ in range(3):
            out.append(record(day.strftime("%m/%d/%y"), r))
            day += datetime.timedelta(days=1)
        if (i + 1) % 4 == 0:
            day += datetime.timedelta(days=1)
    with open(os.path.join(folder, sch_name), "wb") as f:
        f.write(b"".join(out))

    leagues = sorted(teams)
    lines = []
    if len(leagues) >= 2:
        a, b = teams[leagues[0]], teams[leagues[1]]
        lines.append("/V:%s /H:%s /N:3" % (a[0], b[0]))
        lines.append("/V:%s /H:%s /N:2" % (b[0], a[0]))
        lines.append("")
        lines.append("/V:%s /H:%s /N:2 /DH:Y" % (a[1], b[1]))
    with open(os.path.join(folder, ser_name), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
