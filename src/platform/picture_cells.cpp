// The conversion goes through libchafa: it scales the picture to the cells'
// pixels and, for each cell, picks the block symbol and the two colours that
// show that cell's pixels best.
#include "platform/picture_cells.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>

#include <chafa.h>

namespace krv::platform {
namespace {

// One count for each 24-bit value; PictureToCells takes anything smaller as a palette terminal.
constexpr int TrueColours = 16777216;
// Shared by Palette256 and NearestLevel, so both directions agree. The first gap is 95 and the
// others 40, so plain division would not find a level.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

struct SymbolMapFree {
    void operator()(ChafaSymbolMap* m) const { chafa_symbol_map_unref(m); }
};
struct ConfigFree {
    void operator()(ChafaCanvasConfig* c) const { chafa_canvas_config_unref(c); }
};
struct CanvasFree {
    void operator()(ChafaCanvas* c) const { chafa_canvas_unref(c); }
};

// Red sits in bits 16 to 23, green in 8 to 15, blue in the lowest 8; the narrowing casts drop
// everything higher. 0x5F87AF gives 95, 135, 175.
Rgb Unpack(gint packed) {
    const auto v = static_cast<std::uint32_t>(packed);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Half blocks, quarter blocks and the other block elements, and the blank:
// one-column symbols that every terminal font has.
std::unique_ptr<ChafaSymbolMap, SymbolMapFree> BlockSymbols() {
    std::unique_ptr<ChafaSymbolMap, SymbolMapFree> map(chafa_symbol_map_new());
    chafa_symbol_map_add_by_tags(map.get(), static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    // Removal must follow the adding, since it takes symbols out of the set chosen so far; a wide
    // one would cover two columns.
    chafa_symbol_map_remove_by_tags(map.get(), static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
    return map;
}

// The strict comparison keeps the lower level on a tie: 115 is 20 away from both 95 and 135 and
// gives index 1.
int NearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CubeLevels[static_cast<std::size_t>(i)] - v) < std::abs(CubeLevels[static_cast<std::size_t>(best)] - v))
            best = i;
    return best;
}

// Squared, because Index256 only compares distances and needs no root; the largest, 195075, fits
// an int.
int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

std::vector<PictureCell> PictureToCells(const Picture& pic, int cols, int rows, int colours) {
    if (pic.Empty() || cols <= 0 || rows <= 0 || colours < 256) return {};
    auto symbols = BlockSymbols();
    std::unique_ptr<ChafaCanvasConfig, ConfigFree> config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), cols, rows);
    chafa_canvas_config_set_canvas_mode(config.get(),
                                        colours >= TrueColours ? CHAFA_CANVAS_MODE_TRUECOLOR : CHAFA_CANVAS_MODE_INDEXED_240);
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
    std::unique_ptr<ChafaCanvas, CanvasFree> canvas(chafa_canvas_new(config.get()));
    if (!canvas) return {};
    // The row stride is width * 3, so rows must lie in rgb without padding and the vector must
    // hold all height rows.
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, pic.rgb.data(), pic.width, pic.height, pic.width * 3);
    std::vector<PictureCell> cells;
    cells.reserve(static_cast<std::size_t>(cols) * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            gint fg = 0, bg = 0;
            chafa_canvas_get_colors_at(canvas.get(), x, y, &fg, &bg);
            const gunichar ch = chafa_canvas_get_char_at(canvas.get(), x, y);
            // A zero character becomes a blank, so each cell has a glyph to print.
            cells.push_back({ch ? static_cast<char32_t>(ch) : U' ', Unpack(fg), Unpack(bg)});
        }
    return cells;
}

Rgb Palette256(int index) {
    static constexpr std::array<Rgb, 16> System = {{{0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
                                                    {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
                                                    {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                                    {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};
    if (index < 0 || index > 255) return {};
    if (index < 16) return System[static_cast<std::size_t>(index)];
    if (index < 232) {
        // The cube index is read as three base-6 digits, red first: 110 gives 94, digits 2, 3, 4
        // and the colour 135, 175, 215.
        const int i = index - 16;
        auto level = [](int l) { return static_cast<std::uint8_t>(CubeLevels[static_cast<std::size_t>(l)]); };
        return {level(i / 36), level(i / 6 % 6), level(i % 6)};
    }
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

int Index256(Rgb c) {
    const int cube = 16 + 36 * NearestLevel(c.r) + 6 * NearestLevel(c.g) + NearestLevel(c.b);
    const int mean = (c.r + c.g + c.b) / 3;
    // Greys run from 8 to 238 in steps of 10, so subtracting 3 before dividing rounds the mean to
    // the nearest one; the clamp holds means beyond either end.
    const int grey = 232 + std::clamp((mean - 3) / 10, 0, 23);
    // A tie goes to the cube. For 100, 100, 100 the cube offers 95 (distance 75) and the ramp 98
    // (distance 12), so the result is grey 241.
    return Distance(Palette256(grey), c) < Distance(Palette256(cube), c) ? grey : cube;
}

} // namespace krv::platform
