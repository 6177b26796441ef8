#pragma once
// Pictures: decoded from JPEG, BMP or PNG files into plain 8-bit RGB pixels,
// and stretched onto a larger picture (the graphics window's canvas).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Pixels row after row from the top, three bytes (R, G, B) each.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    Picture() = default;
    Picture(int w, int h, Rgb fill = {});
    bool Empty() const { return width <= 0 || height <= 0; }
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb c);
    void Fill(Rgb c);
};

// The largest picture that is decoded at all: a side of 16384 pixels and 40
// million pixels (a file that claims more is refused before it is decoded).
constexpr int MaxPictureSide = 16384;
constexpr long long MaxPicturePixels = 40'000'000;

// True when the bytes are a whole picture of a kind the program reads: a BMP
// holds its header and every row it promises, a JPEG ends with its
// end-of-image marker, a PNG with its closing chunk (zero bytes after the end
// are allowed). A cut-off file is not whole.
bool PictureBytesWhole(std::string_view bytes);
// The same for a file; false for a missing, empty or oversized one.
bool PictureFileWhole(const std::string& path);

// The picture in a file's bytes or in a file; nullopt for a missing, damaged,
// truncated or oversized picture, or one in a format we do not read.
std::optional<Picture> DecodePicture(std::string_view bytes);
std::optional<Picture> LoadPicture(const std::string& path);

// Draws `pic` stretched to width x height with its top-left corner at (x, y)
// of `canvas`; the part outside the canvas is cut off.
void StretchOnto(Picture& canvas, const Picture& pic, int x, int y, int width, int height);

} // namespace krv::platform
