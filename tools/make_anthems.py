#!/usr/bin/env python3
"""Writes the two anthems played before the first pitch, usan.mid (The
Star-Spangled Banner) and canada.mid (O Canada), into data/.

Both tunes are in the public domain; the sequencing here is our own: one
melody line on a brass section, written note by note below. The files are
plain Standard MIDI Files (format 0, one track) built with the standard
library only, and the same bytes come out on every run.

Usage: tools/make_anthems.py [output folder]   (default: data/ of the checkout)
"""
import os
import struct
import sys

TICKS_PER_QUARTER = 480
CHANNEL = 0
BRASS_SECTION = 61  # General MIDI program 62, counted from 0
VELOCITY = 96
# Each note sounds for this share of its length, so that repeated notes are
# heard as two.
LEGATO = 0.92

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# The tunes: (note, length in quarter notes); "R" is a rest. A dotted eighth
# is 0.75, a sixteenth 0.25.
STAR_SPANGLED_BANNER = {
    "name": "The Star-Spangled Banner",
    "tempo": 88,
    "time": (3, 4),
    "notes": [
        # O say can you see, by the dawn's early light,
        ("F4", 0.75), ("D4", 0.25),
        ("Bb3", 1), ("D4", 1), ("F4", 1), ("Bb4", 2), ("D5", 0.75), ("C5", 0.25),
        ("Bb4", 1), ("D4", 1), ("E4", 1), ("F4", 2), ("F4", 0.5), ("F4", 0.5),
        # what so proudly we hailed at the twilight's last gleaming?
        ("D5", 1.5), ("C5", 0.5), ("Bb4", 1), ("A4", 2), ("G4", 0.75), ("A4", 0.25),
        ("Bb4", 1), ("Bb4", 1), ("F4", 1), ("D4", 1), ("Bb3", 1),
        # Whose broad stripes and bright stars, through the perilous fight,
        ("F4", 0.75), ("D4", 0.25),
        ("Bb3", 1), ("D4", 1), ("F4", 1), ("Bb4", 2), ("D5", 0.75), ("C5", 0.25),
        ("Bb4", 1), ("D4", 1), ("E4", 1), ("F4", 2), ("F4", 0.5), ("F4", 0.5),
        # o'er the ramparts we watched, were so gallantly streaming?
        ("D5", 1.5), ("C5", 0.5), ("Bb4", 1), ("A4", 2), ("G4", 0.75), ("A4", 0.25),
        ("Bb4", 1), ("Bb4", 1), ("F4", 1), ("D4", 1), ("Bb3", 1),
        # And the rockets' red glare, the bombs bursting in air,
        ("D5", 0.5), ("D5", 0.5),
        ("D5", 1), ("Eb5", 1), ("F5", 1), ("F5", 2), ("Eb5", 0.5), ("D5", 0.5),
        ("C5", 1), ("D5", 1), ("Eb5", 1), ("Eb5", 2), ("Eb5", 1),
        # gave proof through the night that our flag was still there.
        ("D5", 1.5), ("C5", 0.5), ("Bb4", 1), ("A4", 2), ("G4", 0.75), ("A4", 0.25),
        ("Bb4", 1), ("D4", 1), ("E4", 1), ("F4", 2), ("F4", 1),
        # O say does that star-spangled banner yet wave
        ("Bb4", 1), ("Bb4", 1), ("Bb4", 0.5), ("A4", 0.5),
        ("G4", 1), ("G4", 1), ("G4", 1),
        ("C5", 1), ("Eb5", 0.5), ("D5", 0.5), ("C5", 0.5), ("Bb4", 0.5),
        ("Bb4", 1), ("A4", 1), ("F4", 0.5), ("F4", 0.5),
        # o'er the land of the free and the home of the brave?
        ("Bb4", 1.5), ("C5", 0.5), ("D5", 0.5), ("Eb5", 0.5),
        ("F5", 2), ("Bb4", 0.5), ("C5", 0.5),
        ("D5", 1.5), ("Eb5", 0.5), ("C5", 1),
        ("Bb4", 3),
    ],
}

O_CANADA = {
    "name": "O Canada",
    "tempo": 84,
    "time": (4, 4),
    "notes": [
        # O Canada! Our home and native land!
        ("A4", 2), ("C5", 1.5), ("C5", 0.5),
        ("F4", 3), ("G4", 1),
        ("A4", 1), ("Bb4", 1), ("C5", 1), ("D5", 1),
        ("G4", 3), ("R", 1),
        # True patriot love in all thy sons command.
        ("A4", 1.5), ("B4", 0.5), ("C5", 2),
        ("D5", 1), ("E5", 1), ("F5", 1), ("G5", 1),
        ("C5", 3), ("R", 1),
        # With glowing hearts we see thee rise,
        ("C5", 1.5), ("D5", 0.5), ("Bb4", 2),
        ("A4", 1), ("Bb4", 1), ("C5", 2),
        # The True North strong and free!
        ("D5", 1.5), ("E5", 0.5), ("F5", 1), ("D5", 1),
        ("C5", 3), ("R", 1),
        # From far and wide, O Canada, we stand on guard for thee.
        ("C5", 1.5), ("D5", 0.5), ("C5", 2),
        ("Bb4", 1), ("A4", 1), ("G4", 2),
        ("A4", 1.5), ("Bb4", 0.5), ("C5", 1), ("A4", 1),
        ("G4", 3), ("R", 1),
        # God keep our land glorious and free!
        ("F4", 1.5), ("G4", 0.5), ("A4", 2),
        ("Bb4", 1), ("C5", 1), ("D5", 2),
        ("C5", 1), ("A4", 1), ("G4", 2),
        # O Canada, we stand on guard for thee.
        ("A4", 2), ("C5", 1.5), ("C5", 0.5),
        ("F5", 3), ("D5", 1),
        ("C5", 1), ("A4", 1), ("G4", 1.5), ("A4", 0.5),
        ("F4", 3), ("R", 1),
        # O Canada, we stand on guard for thee.
        ("C5", 2), ("F5", 1.5), ("F5", 0.5),
        ("F5", 2), ("E5", 1), ("D5", 1),
        ("C5", 1), ("D5", 1), ("G4", 1.5), ("A4", 0.5),
        ("F4", 4),
    ],
}


def note_number(name):
    """MIDI note number of a name such as "Bb3", "F#4" or "C5" (C4 is 60)."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def variable_length(value):
    """A delta time as a MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_events(tune):
    """The events of the single track, each (delta ticks, event bytes)."""
    numerator, denominator = tune["time"]
    microseconds = round(60_000_000 / tune["tempo"])
    name = tune["name"].encode("ascii")
    events = [
        (0, b"\xff\x03" + variable_length(len(name)) + name),
        (0, b"\xff\x51\x03" + microseconds.to_bytes(3, "big")),
        (0, bytes([0xFF, 0x58, 0x04, numerator, denominator.bit_length() - 1, 24, 8])),
        (0, bytes([0xC0 | CHANNEL, BRASS_SECTION])),
    ]
    pending = 0  # ticks since the last event
    for note, quarters in tune["notes"]:
        length = round(quarters * TICKS_PER_QUARTER)
        if note == "R":
            pending += length
            continue
        key = note_number(note)
        sounding = round(length * LEGATO)
        events.append((pending, bytes([0x90 | CHANNEL, key, VELOCITY])))
        events.append((sounding, bytes([0x80 | CHANNEL, key, 0])))
        pending = length - sounding
    events.append((pending + TICKS_PER_QUARTER, b"\xff\x2f\x00"))
    return events


def midi_file(tune):
    """The bytes of a format 0 Standard MIDI File of the tune."""
    body = b"".join(variable_length(delta) + event for delta, event in track_events(tune))
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(body)) + body


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    for file, tune in (("usan.mid", STAR_SPANGLED_BANNER), ("canada.mid", O_CANADA)):
        with open(os.path.join(folder, file), "wb") as out:
            out.write(midi_file(tune))


if __name__ == "__main__":
    main()
