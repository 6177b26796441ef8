#pragma once
// Small pictures made by the tests: 24-bit BMP files of coloured bands, and
// a look at which colours a picture cell shows.
#include <cstdint>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/picture.h"
#include "platform/picture_cells.h"

namespace krv::testing {

inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BMP file (24 bits, bottom-up rows padded to four bytes) of `pic`.
inline std::string BmpOf(const platform::Picture& pic) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(pic.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(pic.height);
    std::string out = "BM";
    PutLe(out, 54 + dataBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(pic.width), 4);
    PutLe(out, static_cast<std::uint32_t>(pic.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, dataBytes, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = pic.height - 1; y >= 0; --y) {
        for (int x = 0; x < pic.width; ++x) {
            const platform::Rgb c = pic.At(x, y);
            out.push_back(static_cast<char>(c.b));
            out.push_back(static_cast<char>(c.g));
            out.push_back(static_cast<char>(c.r));
        }
        out.append(rowBytes - static_cast<std::uint32_t>(pic.width) * 3, '\0');
    }
    return out;
}

// The same as a JPEG (quality 95) or PNG file.
inline void AppendTo(void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
inline std::string JpegOf(const platform::Picture& pic) {
    std::string out;
    stbi_write_jpg_to_func(AppendTo, &out, pic.width, pic.height, 3, pic.rgb.data(), 95);
    return out;
}
inline std::string PngOf(const platform::Picture& pic) {
    std::string out;
    stbi_write_png_to_func(AppendTo, &out, pic.width, pic.height, 3, pic.rgb.data(), pic.width * 3);
    return out;
}

// A picture of vertical bands of equal width, one per colour.
inline platform::Picture Bands(int width, int height, const std::vector<platform::Rgb>& colours) {
    platform::Picture pic(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            pic.Set(x, y, colours[static_cast<std::size_t>(x) * colours.size() / static_cast<std::size_t>(width)]);
    return pic;
}

// True when every colour the cell shows is `c`: its background unless the
// cell is a full block, its foreground unless it is a blank.
inline bool ShowsOnly(const platform::PictureCell& cell, platform::Rgb c) {
    const bool fgShows = cell.glyph != U' ', bgShows = cell.glyph != U'\u2588';
    return (!fgShows || cell.fg == c) && (!bgShows || cell.bg == c);
}

constexpr platform::Rgb Red{255, 0, 0}, Blue{0, 0, 255}, Green{0, 255, 0}, Black{0, 0, 0};

} // namespace krv::testing
