#!/usr/bin/env python3
"""Makes the bundled fictional league: sixteen team data files in data/ and
the matching league-average lines in tools/league_averages.txt.

Two leagues (A and N) of two divisions (E and W) with four clubs each, one
season (2041). Every name is made up from syllables. The output depends only
on the seed below, so running the script again gives the same files:

    python3 tools/make_league.py            # writes data/*.DAT and tools/league_averages.txt
    python3 tools/make_league.py --check    # fails when the files on disk differ

Standard library only.
"""
import os
import random
import sys

from generated_files import write_or_check

SEASON = "2041"
SEED = 20410417
GAMES = 162
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# (league, division, file code, team nickname, colour)
CLUBS = [
    ("A", "E", "HAR", "Harriers", "BLUE"),
    ("A", "E", "OTT", "Otters", "GREEN"),
    ("A", "E", "LAN", "Lanterns", "YELLOW"),
    ("A", "E", "MIL", "Millers", "BROWN"),
    ("A", "W", "COM", "Comets", "RED"),
    ("A", "W", "PRO", "Prospects", "CYAN"),
    ("A", "W", "DUS", "Dusters", "GRAY"),
    ("A", "W", "BOR", "Borealis", "BRIGHT BLUE"),
    ("N", "E", "FER", "Ferrymen", "MAGENTA"),
    ("N", "E", "QUA", "Quarrymen", "BRIGHT RED"),
    ("N", "E", "TID", "Tidewater", "BRIGHT CYAN"),
    ("N", "E", "KES", "Kestrels", "WHITE"),
    ("N", "W", "RAN", "Ranchers", "BRIGHT GREEN"),
    ("N", "W", "SUM", "Summits", "BRIGHT MAGENTA"),
    ("N", "W", "GLA", "Glaciers", "BLUE"),
    ("N", "W", "PIN", "Pinewood", "RED"),
]

FIRST_NAMES = [
    "Abel", "Alvo", "Bram", "Caddo", "Dace", "Delmer", "Edric", "Emmet", "Fenn", "Gable", "Harlo", "Idris",
    "Jarek", "Jory", "Kell", "Lorne", "Mace", "Niko", "Orrin", "Pell", "Quill", "Rafe", "Silas", "Tavo",
    "Ulric", "Vance", "Wendel", "Yuri", "Zane", "Arlo", "Boone", "Corin", "Dario", "Elian", "Fitz",
    "Gideon", "Hollis", "Ives", "Jules", "Keegan", "Lazlo", "Merritt", "Nestor", "Osric", "Price", "Reed",
    "Soren", "Thane", "Usher", "Vaughn", "Wilder", "Xavi", "Yates", "Zeb", "Amon", "Birk", "Cato", "Denny",
]
SURNAME_HEADS = ["Bal", "Cor", "Dun", "Fal", "Gar", "Hol", "Kel", "Lam", "Mar", "Nor", "Pel", "Quin",
                 "Ros", "Sel", "Tor", "Val", "Wes", "Yar", "Ash", "Bren", "Cal", "Dra", "Esk", "Fen",
                 "Grim", "Hask", "Ivo", "Jen", "Kor", "Lind", "Mor", "Ost", "Pry", "Rud", "Stav", "Thorn"]
SURNAME_TAILS = ["ack", "by", "den", "ford", "gren", "ham", "ley", "mont", "ner", "ow", "quist", "rick",
                 "sby", "ton", "vik", "well", "wick", "ard", "erson", "ing", "kin", "lund", "man", "ro"]

# Batting order: position of each slot; 10 is the designated hitter.
ORDER = [8, 6, 9, 3, 10, 5, 7, 2, 4]
POS_LETTER = {1: "1", 2: "2", 3: "3", 4: "4", 5: "5", 6: "6", 7: "7", 8: "8", 9: "9", 10: "D"}
# Errors per 150 games at each position.
ERRORS = {2: 6, 3: 6, 4: 11, 5: 14, 6: 17, 7: 4, 8: 4, 9: 5, 10: 0}
# Batting strength by position (catchers and middle infielders hit less).
BAT_ADJ = {2: -0.6, 3: 0.5, 4: -0.3, 5: 0.1, 6: -0.4, 7: 0.2, 8: 0.0, 9: 0.3, 10: 0.6}


def put(line, col, text):
    """Writes text into line at 1-based column col."""
    if len(line) < col - 1 + len(text):
        line = line + " " * (col - 1 + len(text) - len(line))
    return line[: col - 1] + text + line[col - 1 + len(text):]


def num(v, width):
    s = str(int(v))
    if len(s) > width:
        raise ValueError("%s does not fit in %d columns" % (s, width))
    return s.rjust(width)


class Names:
    """Made-up names, unique within the league."""

    def __init__(self, rng):
        self.rng = rng
        self.used = set()

    def surname(self):
        while True:
            s = self.rng.choice(SURNAME_HEADS) + self.rng.choice(SURNAME_TAILS)
            if len(s) <= 10:
                return s

    def person(self, surname=None):
        while True:
            last = surname or self.surname()
            name = "%s, %s" % (last, self.rng.choice(FIRST_NAMES))
            if len(name) <= 18 and name not in self.used:
                self.used.add(name)
                return name


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def batter(rng, name, pos, ab, games, talent, listed, hand=None, col5=" "):
    """One batter's season line, totals consistent with each other."""
    t = clamp(talent + BAT_ADJ[pos] * 0.25, -1.0, 1.5)
    speed = clamp(rng.random() + (0.35 if pos in (4, 6, 8) else 0) - (0.35 if pos in (2, 3, 10) else 0), 0, 1)
    power = clamp(rng.random() * 0.7 + 0.3 * t + (0.3 if pos in (3, 9, 10) else 0) - (0.2 if pos in (4, 6) else 0), 0, 1.2)
    avg = clamp(0.238 + 0.032 * t + rng.uniform(-0.02, 0.02), 0.180, 0.335)
    h = round(ab * avg)
    hr = round(ab * (0.008 + 0.05 * power) * rng.uniform(0.8, 1.15))
    d = round(h * rng.uniform(0.16, 0.24))
    tr = round(h * 0.035 * speed * rng.uniform(0.5, 1.3))
    # At least 45 % of the hits are singles.
    while d + tr + hr > h - round(0.45 * h):
        if hr > d // 2 and hr > 0:
            hr -= 1
        elif d > 0:
            d -= 1
        else:
            tr -= 1
    bb = round(ab * clamp(0.075 + 0.03 * t + 0.02 * power + rng.uniform(-0.025, 0.025), 0.03, 0.16))
    so = round(ab * clamp(0.17 + 0.08 * power - 0.03 * t + rng.uniform(-0.04, 0.05), 0.09, 0.34))
    so = min(so, ab - hr - 1)
    rbi = round(hr * 1.7 + (h - hr) * rng.uniform(0.26, 0.34))
    sb = round(ab * 0.065 * speed ** 2.2 * rng.uniform(0.6, 1.3))
    cs = round(sb * rng.uniform(0.18, 0.35)) + (1 if sb > 3 and rng.random() < 0.3 else 0)
    err = round(ERRORS[pos] * games / 150 * rng.uniform(0.5, 1.5))
    if hand is None:
        r = rng.random()
        hand = "R" if r < 0.58 else ("L" if r < 0.9 else "B")
    grade = rng.choice("CDDEEEEFFG")
    return {
        "kind": "bat", "name": name, "pos": pos, "ab": ab, "h": h, "d": d, "t": tr, "hr": hr, "bb": bb,
        "grade": grade, "so": so, "rbi": rbi, "hand": hand, "e": err, "sb": sb, "cs": cs, "g": games,
        "listed": listed, "col5": col5,
    }


def batter_line(b):
    line = put("", 5, b["col5"])
    line = put(line, 7, num(b["pos"], 2))
    line = put(line, 10, b["name"].ljust(18))
    for col, key in ((28, "ab"), (32, "h"), (36, "d"), (40, "t"), (44, "hr"), (48, "bb")):
        line = put(line, col, num(b[key], 3))
    line = put(line, 51, b["grade"])
    line = put(line, 52, num(b["so"], 3))
    line = put(line, 56, num(b["rbi"], 3))
    line = put(line, 60, b["hand"])
    line = put(line, 62, num(b["e"], 3))
    line = put(line, 65, num(b["sb"], 3))
    line = put(line, 68, num(b["cs"], 3))
    line = put(line, 72, num(b["g"], 3))
    for k, (games, pos) in enumerate(b["listed"]):
        line = put(line, 76 + 6 * k, num(games, 3))
        line = put(line, 80 + 6 * k, POS_LETTER[pos])
    return line.rstrip()


def pitcher(rng, name, role, games, starts, talent, hand=None, scale=None):
    """One pitcher's season line; role is 'SP', 'SW' (swingman), 'RP' or 'CL'.
    scale multiplies the hits, extra-base hits, home runs, walks and strike-outs
    so that the league's pitching agrees with its batting."""
    scale = scale or {}
    if role == "SP":
        ip = round(starts * rng.uniform(5.5, 6.6))
    elif role == "SW":
        ip = round(starts * 5.0 + (games - starts) * 1.4)
    else:
        ip = round(games * rng.uniform(1.0, 1.3))
    q = clamp(talent + rng.uniform(-0.7, 0.7), -1, 1)
    h = round(ip * clamp(0.93 - 0.08 * q + rng.uniform(-0.05, 0.05), 0.7, 1.1) * scale.get("h", 1))
    hr = round(ip * clamp(0.125 - 0.02 * q + rng.uniform(-0.02, 0.02), 0.06, 0.18) * scale.get("hr", 1))
    bb = round(ip * clamp(0.34 - 0.05 * q + rng.uniform(-0.05, 0.05), 0.2, 0.5) * scale.get("bb", 1))
    so = round(ip * clamp(0.88 + 0.2 * q + rng.uniform(-0.1, 0.12) + (0.15 if role in ("RP", "CL") else 0), 0.55, 1.4)
               * scale.get("so", 1))
    d = round(h * rng.uniform(0.17, 0.22) * scale.get("d", 1))
    t = round(h * rng.uniform(0.01, 0.025) * scale.get("t", 1))
    er = 0.33 * h + 0.3 * bb + 0.95 * hr - 0.05 * so
    era = clamp(round(er * 9 / ip * 100), 150, 999)
    if hand is None:
        hand = "R" if rng.random() < 0.7 else "L"
    return {
        "kind": "pit", "name": name, "role": role, "ip": ip, "h": h, "d": d, "t": t, "hr": hr, "bb": bb,
        "so": so, "era": era, "hand": hand, "w": 0, "l": 0, "sv": 0, "g": games, "gs": starts,
        "hit": rng.choice("BCCDDE"), "bat": None,
    }


def pitcher_line(p):
    line = put("", 7, num(1, 2))
    line = put(line, 10, p["name"].ljust(18))
    for col, key in ((28, "ip"), (32, "h"), (36, "d"), (40, "t"), (44, "hr"), (48, "bb"), (52, "so"),
                     (56, "era")):
        line = put(line, col, num(p[key], 3))
    line = put(line, 60, p["hand"])
    for col, key in ((62, "w"), (65, "l"), (68, "sv"), (72, "g"), (76, "gs")):
        line = put(line, col, num(p[key], 3))
    line = put(line, 81, p["hit"])
    if p["bat"]:
        ab, h, hr, bb, so = p["bat"]
        line = put(line, 83, num(ab, 3))
        line = put(line, 87, num(h, 3))
        line = put(line, 91, num(hr, 2))
        line = put(line, 94, num(bb, 3))
        line = put(line, 98, num(so, 3))
    return line.rstrip()


def share(total, weights):
    """total split in whole numbers in proportion to weights (largest remainders)."""
    s = sum(weights)
    raw = [total * w / s for w in weights]
    out = [int(r) for r in raw]
    order = sorted(range(len(raw)), key=lambda i: (out[i] - raw[i], i))
    for i in order[: total - sum(out)]:
        out[i] += 1
    return out


def team_wins(rng):
    """Wins of the sixteen clubs; every game has a winner and a loser."""
    wins = [round(81 + rng.gauss(0, 9)) for _ in CLUBS]
    diff = sum(wins) - 81 * len(CLUBS)
    i = 0
    while diff != 0:
        step = -1 if diff > 0 else 1
        if 60 <= wins[i % len(wins)] + step <= 102:
            wins[i % len(wins)] += step
            diff += step
        i += 1
    return wins


def make_team(rng, names, club, wins, two_way, twins, talent, scale):
    league, division, code, nick, colour = club
    lineup, bench, staff = [], [], []

    # The batting order.
    for slot, pos in enumerate(ORDER):
        games = rng.randint(128, 158)
        ab = round(games * rng.uniform(3.3, 3.95) * (1.05 if slot < 4 else 0.95))
        if pos == 10:
            listed = [(games - 22, 10), (18, 3)]
        elif pos in (7, 9):
            other = 9 if pos == 7 else 7
            listed = [(games - 10, pos), (8, other)]
        elif pos in (4, 5, 6):
            listed = [(games - 6, pos), (5, {4: 6, 5: 3, 6: 4}[pos])]
        else:
            listed = [(games, pos)]
        hand = "L" if pos == 7 else None  # the left fielder shares the job with a right-handed batter
        col5 = "A" if pos == 7 else " "
        lineup.append(batter(rng, names.person(), pos, ab, games, talent + rng.uniform(-0.4, 0.5), listed,
                             hand, col5))

    # The pitching staff: five starters, a swingman, six relievers and a closer.
    starts = [33, 32, 31, 29, 25]
    for gs in starts:
        staff.append(pitcher(rng, names.person(), "SP", gs + rng.randint(0, 1), gs, talent, scale=scale))
    staff.append(pitcher(rng, names.person(), "SW", 34, GAMES - sum(starts), talent, scale=scale))
    for _ in range(6):
        staff.append(pitcher(rng, names.person(), "RP", rng.randint(38, 72), 0, talent, scale=scale))
    staff.append(pitcher(rng, names.person(), "CL", rng.randint(58, 70), 0, talent + 0.3, scale=scale))
    # Decisions: the starters take most of them.
    # Decisions: the starters take most of them, the better ones more wins.
    weights = [p["gs"] * 1.0 + (p["g"] - p["gs"]) * 0.12 for p in staff]
    edge = [clamp((440 - p["era"]) / 400.0, -0.6, 0.6) for p in staff]
    for p, w in zip(staff, share(wins, [w * (1 + e) for w, e in zip(weights, edge)])):
        p["w"] = w
    for p, l in zip(staff, share(GAMES - wins, [w * (1 - e) for w, e in zip(weights, edge)])):
        p["l"] = l
    saves = round(wins * rng.uniform(0.45, 0.55))
    relief = [p for p in staff if p["gs"] == 0]
    rw = [14.0 if p["role"] == "CL" else 1.0 for p in relief]
    for p, sv in zip(relief, share(saves, rw)):
        p["sv"] = sv
    # A few pitchers came to bat in interleague parks.
    for p in staff[:5]:
        if rng.random() < 0.4:
            ab = rng.randint(2, 8)
            p["bat"] = (ab, rng.randint(0, ab // 3), 0, rng.randint(0, 1), rng.randint(1, ab))

    # The bench: a catcher, a utility infielder, a fourth outfielder, the
    # right-handed half of the left-field platoon and a corner bat.
    bench.append(batter(rng, names.person(), 2, rng.randint(150, 230), rng.randint(50, 70), talent - 0.5,
                        [(60, 2)]))
    bench.append(batter(rng, names.person(), 4, rng.randint(160, 260), rng.randint(70, 95), talent - 0.3,
                        [(40, 4), (25, 6), (15, 5)]))
    bench.append(batter(rng, names.person(), 8, rng.randint(140, 220), rng.randint(80, 110), talent - 0.3,
                        [(45, 8), (30, 9), (20, 7)]))
    bench.append(batter(rng, names.person(), 7, rng.randint(180, 260), rng.randint(70, 90), talent - 0.2,
                        [(60, 7), (10, 3)], "R", "A"))
    bench.append(batter(rng, names.person(), 3, rng.randint(120, 200), rng.randint(45, 75), talent - 0.2,
                        [(35, 3), (20, 5)]))
    for b in bench:
        listed = sum(gm for gm, _ in b["listed"])
        if listed > b["g"]:
            b["listed"] = [(gm * b["g"] // listed, pos) for gm, pos in b["listed"]]
    if twins:
        # Brothers: two players of the same surname.
        brother = lineup[5]["name"].split(",")[0]
        bench[2]["name"] = names.person(brother)
    if two_way:
        # A starter who also hits: he is on the staff and on the bench.
        ace = staff[2]
        two = batter(rng, ace["name"], 10, 310, 95, talent + 0.4, [(80, 10), (10, 9)], "L")
        bench.append(two)
        ace["hit"] = "A"

    return {"club": club, "wins": wins, "lineup": lineup, "staff": staff, "bench": bench,
            "park": (rng.randint(93, 108), rng.randint(93, 108))}


def header_line(club):
    league, division, code, nick, colour = club
    line = put("*", 2, league)
    line = put(line, 10, division)
    line = put(line, 11, (SEASON + " " + nick).ljust(14))
    line = put(line, 28, " AB   H  2B  3B  HR  BBG SO RBI B ERR SB CS   G Pos1")
    return line


def team_lines(team):
    league, division, code, nick, colour = team["club"]
    wins = team["wins"]
    lines = [
        "; %s%s%s.DAT  %s League, division %s: the %s (fictional), %d-%d"
        % (SEASON, league, code, "A" if league == "A" else "N", division, nick, wins, GAMES - wins),
        "; made by tools/make_league.py; every name and figure is invented",
        header_line(team["club"]),
        "; batting order (slots 1-9), the designated hitter bats fifth",
    ]
    lines += [batter_line(b) for b in team["lineup"]]
    lines.append(";      Name              IP   H  2B  3B  HR  BB  SO ERA T   W  L SV   G  GS HgAB   H HR  BB  SO")
    lines += [pitcher_line(p) for p in team["staff"]]
    lines.append("*")
    lines.append("; bench")
    lines += [batter_line(b) for b in team["bench"]]
    a, b = team["park"]
    stem = SEASON + league + code
    # The park photo and the logo are drawn by tools/make_pictures.py.
    lines.append("*WL=%d-%d,PE=%d/%d,COL=%s,PH=%s.BMP,LOGO=%s-LOGO.BMP"
                 % (wins, GAMES - wins, a, b, colour, stem, stem))
    return lines


def league_average_lines(teams):
    out = [
        "; League-average lines of the bundled %s league (made by tools/make_league.py)." % SEASON,
        "; Columns: 1-4 year, 5 league, 11-16 IP, 18-23 H, 25-30 2B, 32-37 3B, 39-44 HR, 46-51 BB,",
        "; 53-58 SO, 60-65 teams, 74-76 strength.",
    ]
    for league in ("A", "N"):
        staff = [p for t in teams if t["club"][0] == league for p in t["staff"]]
        clubs = sum(1 for t in teams if t["club"][0] == league)
        tot = [sum(p[k] for p in staff) for k in ("ip", "h", "d", "t", "hr", "bb", "so")]
        line = SEASON + league
        for col, v in zip((11, 18, 25, 32, 39, 46, 53), tot):
            line = put(line, col, num(v, 6))
        line = put(line, 60, num(clubs, 6))
        line = put(line, 74, num(100, 3))
        out.append(line)
    return out


def base_runs(h, d, tr, hr, bb, outs):
    """Runs from a line of hits, extra-base hits, walks and outs (a base-runs estimate)."""
    tb = h + d + 2 * tr + 3 * hr
    a = h + bb - hr
    b = (1.4 * tb - 0.6 * h - 3 * hr + 0.1 * bb) * 1.02
    return a * b / (b + outs) + hr if b + outs > 0 else 0.0


def batting_runs(team):
    """Runs the team's batters would score over the season, estimated from their lines.
    The batting order plays nearly every game; the bench hardly bats."""
    bats = team["lineup"]
    ab, h, d, tr, hr, bb = (sum(b[k] for b in bats) for k in ("ab", "h", "d", "t", "hr", "bb"))
    return base_runs(h, d, tr, hr, bb, ab - h)


def pitching_runs(team):
    """Runs the team's pitchers would allow, estimated the same way from their lines."""
    ip, h, d, tr, hr, bb = (sum(p[k] for p in team["staff"]) for k in ("ip", "h", "d", "t", "hr", "bb"))
    return base_runs(h, d, tr, hr, bb, 3 * ip)


def batting_rates(teams):
    """Hits, doubles, triples, home runs, walks and strike-outs per plate appearance of the batters."""
    bats = [b for t in teams for b in t["lineup"] + t["bench"]]
    pa = sum(b["ab"] + b["bb"] for b in bats)
    return {k: sum(b[k] for b in bats) / pa for k in ("h", "d", "t", "hr", "bb", "so")}


def pitching_rates(teams):
    """The same rates per batter faced (outs, hits and walks) of the pitchers."""
    staff = [p for t in teams for p in t["staff"]]
    bf = sum(3 * p["ip"] + p["h"] + p["bb"] for p in staff)
    return {k: sum(p[k] for p in staff) / bf for k in ("h", "d", "t", "hr", "bb", "so")}


def expected_wins(rs, ra, mean_rs, mean_ra):
    """Pythagorean wins, each side measured against the league's mean."""
    x = (rs / mean_rs) ** 1.83
    y = (ra / mean_ra) ** 1.83
    return GAMES * x / (x + y)


def calibrate(rng, names, clubs, wins, scale, means):
    """Each club's talent is searched so that its lines, run through the run
    estimate, give back its record. The random state is the same for every
    trial of a club, so the search changes only the talent."""
    teams = []
    for i, club in enumerate(clubs):
        state, used = rng.getstate(), set(names.used)

        def trial(talent):
            rng.setstate(state)
            names.used = set(used)
            return make_team(rng, names, club, wins[i], i in (0, 8), i in (3, 12), talent, scale[club[0]])

        lo, hi = -2.0, 2.0
        for _ in range(30):
            mid = (lo + hi) / 2
            team = trial(mid)
            mean_rs, mean_ra = means[club[0]]
            if expected_wins(batting_runs(team), pitching_runs(team), mean_rs, mean_ra) < wins[i]:
                lo = mid
            else:
                hi = mid
        teams.append(trial((lo + hi) / 2))
    return teams


CFG_MARK = "; ==== LEAGUE-AVERAGE LINES OF THE BUNDLED LEAGUE: INSERT BELOW THIS LINE ===="


def settings_with_league_lines(lines):
    """The shipped BASEBALL.CFG with the league's lines below its mark, in place of the old ones."""
    with open(os.path.join(ROOT, "data", "BASEBALL.CFG"), encoding="ascii") as f:
        cfg = f.read().splitlines()
    at = cfg.index(CFG_MARK) + 1
    end = at
    while end < len(cfg) and (cfg[end].startswith(SEASON) or cfg[end].startswith("; League-average lines")
                              or cfg[end].startswith("; Columns:") or cfg[end].startswith("; 53-58")):
        end += 1
    return cfg[:at] + lines + cfg[end:]


def build():
    rng = random.Random(SEED)
    names = Names(rng)
    wins = team_wins(rng)
    start, used = rng.getstate(), set(names.used)

    def generate(talents, scale):
        rng.setstate(start)
        names.used = set(used)
        return [make_team(rng, names, c, wins[i], i in (0, 8), i in (3, 12), talents[i], scale[c[0]])
                for i, c in enumerate(CLUBS)]

    # First the pitching scale of each league, with the clubs at their first
    # talents: it makes the league's pitching agree with its batting (hits,
    # extra-base hits, home runs, walks and strike-outs per plate appearance),
    # so the league lines stand for both.
    talents = [(w - 81) / 20.0 for w in wins]
    scale = {"A": {}, "N": {}}
    for _ in range(4):
        teams = generate(talents, scale)
        for lg in "AN":
            own = [t for t in teams if t["club"][0] == lg]
            bat, pit = batting_rates(own), pitching_rates(own)
            ratio = {k: bat[k] / pit[k] for k in bat}
            ratio["d"] /= ratio["h"]  # doubles and triples are drawn as shares of the hits
            ratio["t"] /= ratio["h"]
            scale[lg] = {k: scale[lg].get(k, 1) * ratio[k] for k in ratio}
    means = {}
    for lg in "AN":
        own = [t for t in teams if t["club"][0] == lg]
        means[lg] = (sum(batting_runs(t) for t in own) / len(own), sum(pitching_runs(t) for t in own) / len(own))
    # Then each club's talent, so that its runs scored and allowed give back
    # its record.
    rng.setstate(start)
    names.used = set(used)
    teams = calibrate(rng, names, CLUBS, wins, scale, means)
    files = {}
    for t in teams:
        league, division, code = t["club"][:3]
        files[os.path.join(ROOT, "data", SEASON + league + code + ".DAT")] = team_lines(t)
    files[os.path.join(HERE, "league_averages.txt")] = league_average_lines(teams)
    files[os.path.join(ROOT, "data", "BASEBALL.CFG")] = settings_with_league_lines(league_average_lines(teams))
    return files


def main():
    check = "--check" in sys.argv[1:]
    bad = 0
    for path, lines in sorted(build().items()):
        data = ("\r\n".join(lines) + "\r\n").encode("ascii")
        if not write_or_check(path, data, check, ROOT):
            bad += 1
    if not check:
        print("wrote %d files" % len(build()))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
