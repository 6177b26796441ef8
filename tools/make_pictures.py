#!/usr/bin/env python3
"""Draws the game's pictures into data/: the field photo behind the menus, one
photo per ballpark of data/STADIUM.TXT and one logo per bundled team, as
8-bit BMP files, the same bytes on every run.

The photos are drawn, not photographed: grass, the dirt of the infield, the
warning track, the outfield wall, the stands and the sky. Each photo is drawn
through the camera its STADIUM.TXT line gives, with the same projection the
game screen uses for the fielders' names, so the names stand on the drawn
field. The game stretches a photo over console rows 6 to 43 of its 44 x 102
console; the cameras are fitted to that console.

    python3 tools/make_pictures.py            # writes the pictures into data/
    python3 tools/make_pictures.py --check    # fails when the files on disk differ
    python3 tools/make_pictures.py --preview DIR  # also writes PNG copies there

Standard library only.
"""
import math
import os
import random
import struct
import sys
import zlib

from generated_files import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DATA = os.path.join(ROOT, "data")

WIDTH, HEIGHT = 256, 128          # a photo
LOGO_WIDTH, LOGO_HEIGHT = 48, 32  # a logo
ROWS, COLS = 44, 102              # the console the cameras are fitted to
FIRST_ROW = 6                     # the photo covers rows 6 .. ROWS - 1

# Bundled teams (file code, colour name of the team file) in the order of tools/make_league.py.
TEAMS = [
    ("2041AHAR", "BLUE"), ("2041AOTT", "GREEN"), ("2041ALAN", "YELLOW"), ("2041AMIL", "BROWN"),
    ("2041ACOM", "RED"), ("2041APRO", "CYAN"), ("2041ADUS", "GRAY"), ("2041ABOR", "BRIGHT BLUE"),
    ("2041NFER", "MAGENTA"), ("2041NQUA", "BRIGHT RED"), ("2041NTID", "BRIGHT CYAN"), ("2041NKES", "WHITE"),
    ("2041NRAN", "BRIGHT GREEN"), ("2041NSUM", "BRIGHT MAGENTA"), ("2041NGLA", "BLUE"), ("2041NPIN", "RED"),
]

# The sixteen text-mode colours by the names the team files use.
COLOURS = {
    "BLACK": (0, 0, 0), "BLUE": (0, 0, 170), "GREEN": (0, 170, 0), "CYAN": (0, 170, 170),
    "RED": (170, 0, 0), "MAGENTA": (170, 0, 170), "BROWN": (170, 85, 0), "GRAY": (85, 85, 85),
    "BRIGHT BLUE": (85, 85, 255), "BRIGHT GREEN": (85, 255, 85), "BRIGHT CYAN": (85, 255, 255),
    "BRIGHT RED": (255, 85, 85), "BRIGHT MAGENTA": (255, 85, 255), "YELLOW": (255, 255, 85),
    "WHITE": (255, 255, 255),
}
LIGHT = {"YELLOW", "WHITE", "BRIGHT GREEN", "BRIGHT CYAN"}  # dark letters on these


def logo_name(code):
    return code + "-LOGO.BMP"


def photo_name(code):
    return code + ".BMP"


# ---------------------------------------------------------------- projection

def field_cell(camera, x, y):
    """The console cell (row, column, as reals) where the game screen puts a
    label for the field point (x, y): the same perspective as its field
    diagram, before rounding."""
    cx, cy, cz, vertical, horizontal = camera
    a1, a2 = 0.01745 * vertical, 0.01745 * horizontal
    d = math.hypot(cx - x, cy - y)
    t1 = math.atan(cz / d) if d else 0.0
    t2 = math.atan((cy - y) / d) if d else 0.0
    v, h = a1 + t1, a2 + t2
    sv = 1 if v > 3.14159 else -1
    sh = 1 if h > 3.14159 else -1
    row = (5 + (ROWS - 6) // 2) - math.tan(v) * sv * 0.8 * ROWS
    col = COLS // 2 + math.tan(h) * sh * 0.8 * (0.85 * COLS)
    return row, col


def ray_angles(camera, row, col):
    """For a point of the screen: the ray's angle below the horizontal (t1)
    and the side angle of the projection (t2), the inverse of field_cell."""
    cx, cy, cz, vertical, horizontal = camera
    a1, a2 = 0.01745 * vertical, 0.01745 * horizontal
    v = math.atan((row - (5 + (ROWS - 6) // 2)) / (0.8 * ROWS))
    h = math.atan(-(col - COLS // 2) / (0.8 * 0.85 * COLS))
    return v - a1, h - a2


def screen_point(px, py, width, height):
    """The console position (row, column, as reals: a cell's centre is its
    number) of the centre of a photo pixel."""
    col = 0.5 + (px + 0.5) * COLS / width
    row = FIRST_ROW - 0.5 + (py + 0.5) * (ROWS - FIRST_ROW) / height
    return row, col


# ---------------------------------------------------------------- the park

class Park:
    def __init__(self, index, camera):
        rng = random.Random(7919 * index + 17)
        self.camera = camera
        self.centre = 395 + rng.randint(0, 30)   # fence in centre field, feet
        self.lines = 318 + rng.randint(0, 22)    # fence down the lines
        self.foul = 40 + rng.randint(0, 25)      # foul ground beside the lines
        self.sky = index % 4                     # day, late afternoon, dusk, night
        self.seats = [(40, 60, 130), (120, 40, 40), (50, 100, 60), (90, 90, 100)][rng.randint(0, 3)]
        self.grass = rng.randint(-10, 10)
        self.seed = index

    def fence(self, x, y):
        theta = math.atan2(y, x)
        return self.lines + (self.centre - self.lines) * max(0.0, math.cos(2 * theta))

    def inside(self, x, y):
        """On the playing ground: fair territory to the fence and the foul
        ground beside the lines and behind home plate."""
        r = math.hypot(x, y)
        if x >= abs(y):
            return r <= self.fence(x, y)
        side = (abs(y) - x) / math.sqrt(2)  # distance from the nearer foul line
        if side > self.foul:
            return False
        along = (x + abs(y)) / math.sqrt(2)
        return -self.foul * 1.2 <= along <= self.lines

    def boundary(self, phi):
        """Distances from the camera, looking along phi (radians in the
        ground plane, 0 toward centre field), where the ray enters and
        leaves the playing ground."""
        cx, cy = self.camera[0], self.camera[1]
        enter = leave = None
        step = 1.0
        d = 0.0
        while d < 1500:
            x, y = cx + d * math.cos(phi), cy + d * math.sin(phi)
            if self.inside(x, y):
                if enter is None:
                    enter = d
                leave = d
            elif enter is not None:
                break
            d += step
        return enter, leave

    def ground(self, x, y):
        """The colour of the playing ground at (x, y)."""
        r = math.hypot(x, y)
        fair = x >= abs(y)
        white = (236, 236, 228)
        dirt = (176, 124, 76)
        g = self.grass
        stripe = int((x + 400) // 24) % 2
        grass = (58 + g, 140 + g + 14 * stripe, 54 + g // 2)
        # chalk lines and the bases
        if x > 0 and abs(abs(y) - x) < 1.6 and r <= self.fence(x, y) + 1:
            return white
        for bx, by in ((63.6, 63.6), (127.3, 0.0), (63.6, -63.6)):
            if abs(x - bx) < 2.2 and abs(y - by) < 2.2:
                return white
        if r < 1.6:
            return white
        if fair:
            f = self.fence(x, y)
            if r > f - 14:
                return (150, 110, 70)  # warning track
            if math.hypot(x - 60.5, y) < 9:
                return dirt            # the mound
            if r < 13:
                return dirt            # around home plate
            if math.hypot(x - 60.5, y) < 95 and not (abs(x - 63.6) + abs(y) < 56):
                return dirt            # the skinned infield
            if abs(abs(y) - x) < 3 and r < 90:
                return dirt            # base paths
            return grass
        if r < 13:
            return dirt
        return (grass[0] - 6, grass[1] - 12, grass[2] - 4)

    def sky_colour(self, t1):
        """The sky at angle t1 below the horizontal (negative: above it)."""
        up = min(1.0, max(0.0, -t1 / 0.35))
        low, high = [((150, 196, 235), (60, 120, 205)), ((222, 196, 150), (92, 132, 196)),
                     ((236, 132, 84), (70, 52, 120)), ((28, 34, 70), (8, 10, 32))][self.sky]
        return tuple(int(a + (b - a) * up) for a, b in zip(low, high))

    def stands(self, t1, d_face, px, py, near):
        """Seats with a crowd: rows of seats whose shade depends on the height
        of the ray, with spectators scattered over them."""
        band = int((t1 * 400) % 2)
        base = self.seats if not near else tuple(c * 3 // 4 for c in self.seats)
        shade = tuple(max(0, c - 22 * band) for c in base)
        rng = random.Random((px * 7349 + py * 131 + self.seed * 977) & 0xFFFFFF)
        if rng.random() < 0.2:
            return [(230, 200, 160), (200, 60, 60), (240, 240, 240), (60, 60, 200), (250, 210, 60)][rng.randint(0, 4)]
        return shade

    def colour(self, px, py, columns):
        row, col = screen_point(px, py, WIDTH, HEIGHT)
        t1, t2 = ray_angles(self.camera, row, col)
        enter, leave, phi = columns[px]
        cz = self.camera[2]
        if enter is None:  # looking past the playing ground: the stands beside it
            near_top = math.atan((cz - 75) / 180)
            return self.stands(t1, 180, px, py, True) if t1 >= near_top else self.sky_colour(t1)
        wall_top = math.atan((cz - 10) / leave)
        stands_top = math.atan((cz - 75) / (leave + 60))
        if t1 > 0:
            d = cz / math.tan(t1)
            if d < enter:
                return self.stands(t1, enter, px, py, True)
            if d <= leave:
                x = self.camera[0] + d * math.cos(phi)
                y = self.camera[1] + d * math.sin(phi)
                return self.ground(x, y)
        if t1 >= wall_top:
            return (30, 84, 52)  # the outfield wall
        if t1 >= stands_top:
            return self.stands(t1, leave, px, py, False)
        return self.sky_colour(t1)

    def draw(self):
        columns = []
        for px in range(WIDTH):
            row, col = screen_point(px, 0, WIDTH, HEIGHT)
            _, t2 = ray_angles(self.camera, row, col)
            side = max(-0.999, min(0.999, -math.tan(t2)))
            phi = math.asin(side)
            columns.append(self.boundary(phi) + (phi,))
        return [[self.colour(px, py, columns) for px in range(WIDTH)] for py in range(HEIGHT)]


# ---------------------------------------------------------------- logos

# A 5 x 7 letter shape per letter the team codes need, rows from the top.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
}


def draw_logo(code, colour):
    """A pennant-like badge: the team colour inside a light frame with the
    club's three letters."""
    back = COLOURS[colour]
    ink = (20, 20, 40) if colour in LIGHT else (250, 250, 250)
    frame = (40, 40, 40) if colour in LIGHT else (230, 230, 230)
    img = [[back for _ in range(LOGO_WIDTH)] for _ in range(LOGO_HEIGHT)]
    for y in range(LOGO_HEIGHT):
        for x in range(LOGO_WIDTH):
            if x < 2 or y < 2 or x >= LOGO_WIDTH - 2 or y >= LOGO_HEIGHT - 2:
                img[y][x] = frame
            elif (x + y) % 9 == 0 and y > LOGO_HEIGHT - 9:
                img[y][x] = tuple((c + f) // 2 for c, f in zip(back, frame))
    letters = code[5:8]
    scale = 2
    total = len(letters) * 5 * scale + (len(letters) - 1) * 2
    x0, y0 = (LOGO_WIDTH - total) // 2, (LOGO_HEIGHT - 7 * scale) // 2 - 2
    for i, ch in enumerate(letters):
        for r, bits in enumerate(FONT[ch]):
            for c, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            img[y0 + r * scale + dy][x0 + i * (5 * scale + 2) + c * scale + dx] = ink
    return img


# ---------------------------------------------------------------- files

def quantised(img):
    """The picture's colours, rounded until at most 256 remain."""
    for step in (1, 4, 8, 16, 32):
        q = [[tuple(min(255, (c // step) * step + step // 2) if step > 1 else c for c in p) for p in row]
             for row in img]
        palette = sorted({p for row in q for p in row})
        if len(palette) <= 256:
            return q, palette
    raise ValueError("too many colours")


def bmp_bytes(img):
    """An uncompressed 8-bit BMP (bottom row first, rows padded to 4 bytes)."""
    q, palette = quantised(img)
    height, width = len(q), len(q[0])
    index = {p: i for i, p in enumerate(palette)}
    row_bytes = (width + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(q):
        line = bytes(index[p] for p in row)
        pixels += line + b"\0" * (row_bytes - width)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
    offset = 14 + 40 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    return header + info + table + bytes(pixels)


def png_bytes(img):
    """A 24-bit PNG of the picture, for looking at it."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def stadium_lines():
    """(photo name, camera) of each park line of data/STADIUM.TXT."""
    parks = []
    with open(os.path.join(DATA, "STADIUM.TXT"), encoding="ascii") as f:
        for line in f.read().splitlines():
            if not line or line.startswith("*"):
                continue
            name = line[:20].strip()
            camera = tuple(float(line[i:i + 6]) for i in (20, 26, 32, 38, 44))
            parks.append((name, camera))
    return parks


def pictures():
    out = {}
    for i, (name, camera) in enumerate(stadium_lines()):
        out[name] = Park(i, camera).draw()
    for code, colour in TEAMS:
        out[logo_name(code)] = draw_logo(code, colour)
    return out


def main():
    args = sys.argv[1:]
    check = "--check" in args
    preview = args[args.index("--preview") + 1] if "--preview" in args else None
    bad = 0
    made = pictures()
    for name, img in sorted(made.items()):
        data = bmp_bytes(img)
        path = os.path.join(DATA, name)
        if not write_or_check(path, data, check, ROOT):
            bad += 1
        if check:
            continue
        if preview:
            os.makedirs(preview, exist_ok=True)
            with open(os.path.join(preview, os.path.splitext(name)[0] + ".png"), "wb") as f:
                f.write(png_bytes(img))
    if not check:
        print("wrote %d pictures" % len(made))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
