#pragma once
// A picture turned into character cells: each cell a block symbol (or a
// blank) with a foreground and a background colour, so that a terminal shows
// the picture at the size of a rectangle of cells.
#include <vector>

#include "platform/picture.h"

namespace krv::platform {

struct PictureCell {
    char32_t glyph = U' ';
    Rgb fg, bg;
    bool operator==(const PictureCell&) const = default;
};

// The picture stretched to cols x rows cells, row after row. `colours` is
// what the terminal shows: 16777216 gives 24-bit colours, 256 (or anything
// from 256 below that) the 240 colours of the 256-colour palette that
// terminals do not redefine. Nothing for an empty picture or size, or fewer
// than 256 colours.
std::vector<PictureCell> PictureToCells(const Picture& pic, int cols, int rows, int colours);

// The 256-colour palette of xterm and its kin: 0..15 the system colours,
// 16..231 a 6 x 6 x 6 cube, 232..255 greys. Index256 gives the nearest
// entry from 16 on (the system colours vary between terminals).
Rgb Palette256(int index);
int Index256(Rgb c);

} // namespace krv::platform
