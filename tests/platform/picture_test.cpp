/*
 * Follows a picture from its file to the screen: decoding, stretching onto a canvas, mapping
 * between drawing units and character cells, turning pixels into coloured cells, and showing those
 * cells in a console. The test pictures are upright bands of plain colours, so the colour expected
 * at a point follows from its column alone. Nothing here needs a terminal, since the console tests
 * use one held in memory and ask it what each cell would show.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/console.h"
#include "platform/gfx_space.h"
#include "platform/picture_cells.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

namespace krv::platform {
namespace {

using testing::Bands;
using testing::Black;
using testing::Blue;
using testing::BmpOf;
using testing::Green;
using testing::Red;
using testing::ShowsOnly;

// JPEG does not keep colours exactly, so each channel may be off by up to 23.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24; }

TEST(PictureDecodeTest, BmpJpegAndPngFilesDecodeToTheirPixels) {
    testing::TempFolder dir;
    // Each band is 16 pixels wide. The points checked, in columns 2, 24 and 45, lie away from the
    // band edges, where JPEG mixes neighbouring colours.
    const Picture bands = Bands(48, 16, {Red, Blue, Green});
    dir.Write("BANDS.BMP", BmpOf(bands));
    dir.Write("BANDS.JPG", testing::JpegOf(bands));
    dir.Write("BANDS.PNG", testing::PngOf(bands));
    for (const char* name : {"BANDS.BMP", "BANDS.JPG", "BANDS.PNG"}) {
        const auto pic = LoadPicture(dir / name);
        ASSERT_TRUE(pic) << name;
        EXPECT_EQ(pic->width, 48);
        EXPECT_EQ(pic->height, 16);
        EXPECT_TRUE(Near(pic->At(2, 1), Red)) << name;
        EXPECT_TRUE(Near(pic->At(24, 14), Blue)) << name;
        EXPECT_TRUE(Near(pic->At(45, 8), Green)) << name;
    }
}

TEST(PictureDecodeTest, MissingDamagedTruncatedOrOversizedFilesGiveNoPicture) {
    testing::TempFolder dir;
    const std::string good = BmpOf(Bands(40, 30, {Red, Blue}));
    const std::string jpeg = testing::JpegOf(Bands(40, 30, {Red, Blue}));
    const std::string png = testing::PngOf(Bands(40, 30, {Red, Blue}));
    std::string huge = good; // the header claims 100000 x 100000 pixels
    // A BMP header holds the width at byte 18 and the height at byte 22, lowest byte first. A0 86
    // 01 00 is 0x186A0, or 100000; the fourth byte of each is already 0 because 40 and 30 fit in
    // one byte.
    huge[18] = huge[22] = static_cast<char>(0xA0);
    huge[19] = huge[23] = static_cast<char>(0x86);
    huge[20] = huge[24] = 0x01;
    // Each damaged file must give an empty result and not a partly filled picture, whether the
    // damage is in the header, in the pixels or in the kind of file.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"EMPTY.BMP", ""},
        {"TEXT.JPG", "this is not a picture at all"},
        {"CUT.BMP", good.substr(0, 20)},        // cut inside the header
        {"HALF.BMP", good.substr(0, good.size() / 2)}, // cut inside the pixels
        {"HUGE.BMP", huge},
        {"CUT.JPG", jpeg.substr(0, jpeg.size() - 40)},
        {"HEAD.JPG", jpeg.substr(0, 30)},
        {"CUT.PNG", png.substr(0, png.size() - 20)},
        {"PIC.GIF", "GIF89a" + good.substr(6)}, // a kind the program does not read
    };
    for (const auto& c : cases) {
        dir.Write(c.name, c.bytes);
        EXPECT_FALSE(LoadPicture(dir / c.name)) << c.name;
    }
    EXPECT_FALSE(LoadPicture(dir / "NOSUCH.JPG"));
    EXPECT_FALSE(LoadPicture(dir.Path().string())); // a folder
}

TEST(PictureStretchTest, StretchedOntoTheCanvasAndCutAtItsEdges) {
    Picture canvas(20, 10, Black);
    // Two pixels over 20 columns give 10 each: red covers columns -5 to 4 and blue 5 to 14, in
    // rows 2 to 5. The checks sit on both sides of these edges.
    StretchOnto(canvas, Bands(2, 1, {Red, Blue}), -5, 2, 20, 4); // half off the left edge
    EXPECT_EQ(canvas.At(0, 2), Red);
    EXPECT_EQ(canvas.At(4, 5), Red);
    EXPECT_EQ(canvas.At(5, 2), Blue);
    EXPECT_EQ(canvas.At(14, 5), Blue);
    EXPECT_EQ(canvas.At(15, 2), Black);
    EXPECT_EQ(canvas.At(3, 1), Black);
    EXPECT_EQ(canvas.At(3, 6), Black);
    // Only the two columns and two rows from (18, 8) to the corner are on the canvas.
    StretchOnto(canvas, Bands(1, 1, {Green}), 18, 8, 1000000, 1000000); // far past the corner
    EXPECT_EQ(canvas.At(19, 9), Green);
    EXPECT_EQ(canvas.At(17, 9), Black);
    StretchOnto(canvas, Bands(1, 1, {Green}), 30, 30, 5, 5); // wholly outside: nothing
    // A picture without pixels must leave the canvas alone as well.
    StretchOnto(canvas, Picture{}, 0, 0, 5, 5);
    EXPECT_EQ(canvas.At(0, 0), Black);
}

TEST(GfxSpaceTest, CellsAndUnitsMapBothWays) {
    // Cells count from 1 and units from 0: row 6 of 44 starts after five rows, at 5 * 512 / 44 =
    // 58.18, cut to 58.
    EXPECT_EQ(gfx::CellToY(6, 44), 58);
    EXPECT_EQ(gfx::CellToX(2, 102), 10);
    // A count of 0 rows gives 0 both ways instead of a division by zero.
    EXPECT_EQ(gfx::CellToY(1, 0), 0);
    EXPECT_EQ(gfx::YToCell(100, 0), 0);
    // Exact arithmetic: the last row of 49 starts at unit 480, and one past
    // the last row is the far edge.
    EXPECT_EQ(gfx::CellToY(50, 49), 512);
    // For every count up to 300, the first unit of a cell must map back to that cell; one rounding
    // slip would shift a row or column. The inner loop over units adds that each unit lies between
    // the start of its row and that of the next.
    for (int n = 1; n <= 300; ++n) {
        for (int c = 1; c <= n; ++c) {
            ASSERT_EQ(gfx::YToCell(gfx::CellToY(c, n), n), c) << c << " of " << n;
            ASSERT_EQ(gfx::XToCell(gfx::CellToX(c, n), n), c) << c << " of " << n;
        }
        for (int u = 0; u < gfx::Height; ++u) {
            const int r = gfx::YToCell(u, n);
            ASSERT_LE(gfx::CellToY(r, n), u);
            ASSERT_GT(gfx::CellToY(r + 1, n), u);
        }
    }
    // Points outside the drawing area go to the nearest edge cell.
    EXPECT_EQ(gfx::XToCell(-40, 102), 1);
    EXPECT_EQ(gfx::XToCell(5000, 102), 102);
}

TEST(GfxSpaceTest, CreditLinesFallInTheRowsBelowTheirPoint) {
    // The game photo's credit is drawn one unit above the last window row;
    // the menu photo's a little below the top of the console's second-last row.
    for (int rows : {44, 50, 60}) {
        const int window = rows - 6;
        EXPECT_EQ(gfx::TextRow(gfx::CellToY(window, window) - 1, 13, window), window) << rows;
        // The expected row is 43 of 44, but 50 of 50 and 60 of 60: from 50 rows on, the credit
        // falls one row lower.
        EXPECT_EQ(gfx::TextRow(gfx::CellToY(rows - 1, rows) + 4, 14, rows), rows - 1 + (rows >= 50 ? 1 : 0)) << rows;
    }
}

TEST(PictureCellsTest, TwoColoursBecomeCellsOfThoseColours) {
    // Each cell of an 8-column grid covers 8 pixels, so the colour edge at pixel 32 lies exactly
    // between the fourth and fifth columns and no cell has to mix the two.
    const Picture pic = Bands(64, 32, {Red, Blue});
    for (int colours : {16777216, 256}) {
        const auto cells = PictureToCells(pic, 8, 3, colours);
        ASSERT_EQ(cells.size(), 24u) << colours;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                EXPECT_TRUE(ShowsOnly(cells[static_cast<std::size_t>(r * 8 + c)], c < 4 ? Red : Blue))
                    << colours << " cell " << r << "," << c;
    }
    // No cells come back for a 16-colour terminal, for a grid without columns or for an empty
    // picture.
    EXPECT_TRUE(PictureToCells(pic, 8, 3, 16).empty());
    EXPECT_TRUE(PictureToCells(pic, 0, 3, 256).empty());
    EXPECT_TRUE(PictureToCells(Picture{}, 8, 3, 256).empty());
}

TEST(PictureCellsTest, PaletteColoursComeBackAsTheirOwnIndex) {
    // Starts at 16 because the first sixteen colours of a terminal can be set by its user. The
    // rest must all differ, or two would share an index.
    for (int i = 16; i < 256; ++i) EXPECT_EQ(Index256(Palette256(i)), i);
    // 196 is the palette's pure red, the nearest to this colour, and 244 is the grey of exactly
    // 128.
    EXPECT_EQ(Index256(Rgb{250, 10, 5}), 196);
    EXPECT_EQ(Index256(Rgb{128, 128, 128}), 244);
    // In 256 colours every cell colour is one of the palette's.
    const auto cells = PictureToCells(Bands(30, 30, {Rgb{12, 200, 77}, Rgb{180, 60, 220}}), 4, 4, 256);
    for (const auto& cell : cells) {
        EXPECT_EQ(Palette256(Index256(cell.fg)), cell.fg);
        EXPECT_EQ(Palette256(Index256(cell.bg)), cell.bg);
    }
}

TEST(ConsolePictureTest, PictureCellsShowOutsideHolesWhileVisible) {
    MemoryConsole con(10, 20);
    // Written from column 1, so column n shows the nth letter: D in column 4, H in column 8.
    con.Write(3, 1, "ABCDEFGHIJKLMNOPQRST", 0x1F);
    const CellRect area{2, 5, 4, 14}; // 3 rows of 10 columns
    // One cell for each place in the area, row by row; a different count clears the picture, as
    // tried further down.
    std::vector<PictureCell> cells(30, PictureCell{U'\u2580', Red, Blue});
    con.SetPicture(area, cells);
    EXPECT_FALSE(con.Composed(3, 6).picture); // not visible yet
    con.SetPictureVisible(true);
    con.SetPictureHoles({CellRect{3, 8, 3, 9}});
    EXPECT_EQ(con.Composed(3, 4), (ShownCell{false, Cell{'D', 0x1F}, {}}));  // left of the area
    EXPECT_EQ(con.Composed(3, 5), (ShownCell{true, Cell{}, cells[0]}));
    EXPECT_EQ(con.Composed(3, 8).text, (Cell{'H', 0x1F}));                  // in the hole
    EXPECT_TRUE(con.Composed(3, 10).picture);
    EXPECT_FALSE(con.Composed(5, 6).picture);                                // below the area
    con.SetPictureHoles({});
    EXPECT_TRUE(con.Composed(3, 8).picture);
    con.SetPictureVisible(false);
    EXPECT_FALSE(con.Composed(3, 8).picture);
    // A picture partly outside the console shows only its part inside; cells
    // of the wrong count clear it.
    con.SetPictureVisible(true);
    // Still 3 rows by 10 columns, so the 30 cells fit, but only rows 9 and 10 and columns 18 to 20
    // are on the console.
    con.SetPicture(CellRect{9, 18, 11, 27}, cells);
    EXPECT_TRUE(con.Composed(10, 20).picture);
    EXPECT_FALSE(con.Composed(10, 17).picture);
    con.SetPicture(area, std::vector<PictureCell>(7));
    EXPECT_TRUE(con.PictureArea().Empty());
    EXPECT_FALSE(con.Composed(3, 6).picture);
    // Set again so that there is a picture to lose: Resize drops it even when the size stays the
    // same.
    con.SetPicture(area, cells);
    con.Resize(10, 20);
    EXPECT_FALSE(con.Composed(3, 6).picture);
}

} // namespace
} // namespace krv::platform
