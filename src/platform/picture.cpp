// Decoding goes through stb_image (Debian's build of it, linked as a shared
// library) for the three formats the program reads: JPEG, BMP and PNG. The
// header is read first, so a file that claims an absurd size is refused
// before any memory is taken for it. stb_image fills a file that ends too
// early with black rather than failing, so a file is first checked to be
// whole: a BMP holds every row its header promises, a JPEG ends with its
// end-of-image marker, a PNG with its closing chunk.
#include "platform/picture.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <stb_image.h>

#include "platform/files.h"

namespace krv::platform {
namespace {

// No picture file worth showing is larger than this; a larger one is refused
// unread.
constexpr long MaxPictureFileBytes = 64L * 1024 * 1024;

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::uint32_t Le32(std::string_view b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t Le16(std::string_view b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// A BMP must hold its whole header, and an uncompressed one (or one with bit
// fields) all its rows; the compressed kinds stb_image does not read anyway.
bool WholeBmp(std::string_view b) {
    constexpr std::size_t InfoEnd = 54;
    if (b.size() < InfoEnd) return false;
    const std::uint32_t offset = Le32(b, 10), compression = Le32(b, 30);
    const auto width = static_cast<std::int32_t>(Le32(b, 18)), height = static_cast<std::int32_t>(Le32(b, 22));
    const std::uint16_t bits = Le16(b, 28);
    if (width <= 0 || height == 0 || bits == 0 || offset >= b.size()) return false;
    if (compression != 0 && compression != 3) return true;
    const long long h = height < 0 ? -static_cast<long long>(height) : height;
    const long long rowBytes = (static_cast<long long>(width) * bits + 31) / 32 * 4;
    return static_cast<long long>(b.size()) >= static_cast<long long>(offset) + rowBytes * h;
}

bool EndsWith(std::string_view b, std::string_view tail) {
    // Some writers pad a file with zero bytes after its last marker.
    const auto last = b.find_last_not_of('\0');
    if (last == std::string_view::npos) return false;
    b = b.substr(0, last + 1);
    return b.size() >= tail.size() && b.substr(b.size() - tail.size()) == tail;
}

} // namespace

bool PictureBytesWhole(std::string_view b) {
    if (b.substr(0, 2) == "BM") return WholeBmp(b);
    if (b.substr(0, 3) == "\xFF\xD8\xFF") return EndsWith(b, "\xFF\xD9");
    if (b.substr(0, 8) == "\x89PNG\r\n\x1A\n") return EndsWith(b, std::string_view("IEND\xAE\x42\x60\x82", 8));
    return false;
}

namespace {

// A picture file's bytes, unless it is missing, not a file, empty or too large
// to be a picture worth showing.
std::optional<std::string> PictureFileBytes(const std::string& path) {
    const long size = FileSize(path);
    if (size <= 0 || size > MaxPictureFileBytes) return std::nullopt;
    return ReadWholeFile(path);
}

} // namespace

bool PictureFileWhole(const std::string& path) {
    const auto bytes = PictureFileBytes(path);
    return bytes && PictureBytesWhole(*bytes);
}

Picture::Picture(int w, int h, Rgb fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    Fill(fill);
}

Rgb Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Picture::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    rgb[i] = c.r;
    rgb[i + 1] = c.g;
    rgb[i + 2] = c.b;
}

void Picture::Fill(Rgb c) {
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
    }
}

std::optional<Picture> DecodePicture(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) || !PictureBytesWhole(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide ||
        static_cast<long long>(w) * h > MaxPicturePixels)
        return std::nullopt;
    std::unique_ptr<unsigned char, StbFree> pixels(stbi_load_from_memory(data, len, &w, &h, &comp, 3));
    if (!pixels || w <= 0 || h <= 0) return std::nullopt;
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 3);
    return pic;
}

std::optional<Picture> LoadPicture(const std::string& path) {
    const auto bytes = PictureFileBytes(path);
    if (!bytes) return std::nullopt;
    return DecodePicture(*bytes);
}

void StretchOnto(Picture& canvas, const Picture& pic, int x, int y, int width, int height) {
    if (canvas.Empty() || pic.Empty() || width <= 0 || height <= 0) return;
    // Only the rows and columns that land on the canvas are computed; each
    // takes the source pixel under its centre.
    const int x0 = std::max(x, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, canvas.width));
    const int y0 = std::max(y, 0);
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, canvas.height));
    for (int cy = y0; cy < y1; ++cy) {
        const long long sy = ((2LL * (cy - y) + 1) * pic.height) / (2LL * height);
        for (int cx = x0; cx < x1; ++cx) {
            const long long sx = ((2LL * (cx - x) + 1) * pic.width) / (2LL * width);
            canvas.Set(cx, cy, pic.At(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

} // namespace krv::platform
