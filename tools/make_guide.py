#!/usr/bin/env python3
"""Makes the user guide's two bundled forms from docs/guide.md:
data/BASEBALL.RTF for the document program and data/BASEBALL.TXT, the plain
text shown in the viewer where no document program can run.

The source uses a small part of Markdown: "# " for the title, "## " for
section headings, paragraphs, "- " list items (continued on indented lines),
**bold** and `code`. Run it again after editing the guide and commit all three; with --check it
writes nothing and fails when the committed forms differ from the source.
"""
import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WIDTH = 76


def blocks(text):
    """(kind, text) for each heading, paragraph and list item of the source."""
    out, cur = [], None
    for line in text.splitlines():
        if not line.strip():
            if cur:
                out.append(cur)
            cur = None
        elif line.startswith("# ") or line.startswith("## "):
            if cur:
                out.append(cur)
            out.append(("title" if line.startswith("# ") else "heading", line.split(" ", 1)[1].strip()))
            cur = None
        elif line.startswith("- "):
            if cur:
                out.append(cur)
            cur = ("item", line[2:].strip())
        elif cur:
            cur = (cur[0], cur[1] + " " + line.strip())
        else:
            cur = ("para", line.strip())
    if cur:
        out.append(cur)
    return out


def plain(s):
    return re.sub(r"\*\*(.+?)\*\*|`(.+?)`", lambda m: m.group(1) or m.group(2), s)


def to_text(bs):
    lines = []
    for kind, s in bs:
        s = plain(s)
        if kind == "title":
            lines += [s.upper(), "=" * len(s), ""]
        elif kind == "heading":
            if lines and lines[-1] != "":
                lines.append("")
            lines += [s, "-" * len(s), ""]
        elif kind == "item":
            lines += textwrap.wrap(s, WIDTH, initial_indent="  - ", subsequent_indent="    ")
        else:
            if lines and lines[-1] != "":
                lines.append("")
            lines += textwrap.wrap(s, WIDTH) + [""]
    while lines and lines[-1] == "":
        lines.pop()
    return "".join(l + "\r\n" for l in lines)


def rtf_escape(s):
    out = []
    for ch in s:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 126:
            code = ord(ch)
            out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
        else:
            out.append(ch)
    return "".join(out)


def rtf_inline(s):
    parts = re.split(r"(\*\*.+?\*\*|`.+?`)", s)
    out = []
    for p in parts:
        if p.startswith("**") and p.endswith("**") and len(p) > 4:
            out.append("{\\b " + rtf_escape(p[2:-2]) + "}")
        elif p.startswith("`") and p.endswith("`") and len(p) > 2:
            out.append("{\\f1 " + rtf_escape(p[1:-1]) + "}")
        else:
            out.append(rtf_escape(p))
    return "".join(out)


def to_rtf(bs):
    out = ["{\\rtf1\\ansi\\deff0",
           "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}",
           "\\fs22"]
    for kind, s in bs:
        body = rtf_inline(s)
        if kind == "title":
            out.append("{\\pard\\qc\\sb0\\sa240\\b\\fs36 " + body + "\\par}")
        elif kind == "heading":
            out.append("{\\pard\\sb240\\sa120\\b\\fs28 " + body + "\\par}")
        elif kind == "item":
            out.append("{\\pard\\fi-240\\li480\\sa60 \\bullet\\tab " + body + "\\par}")
        else:
            out.append("{\\pard\\sa120 " + body + "\\par}")
    out.append("}")
    return "\r\n".join(out) + "\r\n"


def main():
    source = (ROOT / "docs" / "guide.md").read_text(encoding="utf-8")
    bs = blocks(source)
    forms = {ROOT / "data" / "BASEBALL.RTF": to_rtf(bs).encode("ascii"),
             ROOT / "data" / "BASEBALL.TXT": to_text(bs).encode("ascii", "replace")}
    if "--check" in sys.argv[1:]:
        stale = [p.name for p, b in forms.items() if not p.exists() or p.read_bytes() != b]
        for name in stale:
            print(f"data/{name} is out of date: run tools/make_guide.py", file=sys.stderr)
        return 1 if stale else 0
    for path, data in forms.items():
        path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
