// The graphics window on the memory console: a picture drawn as the park
// photo is, seen cell by cell with text holes open and closed.
#include <gtest/gtest.h>

#include "console/libraries.h"
#include "console/screen.h"
#include "platform/gfx_space.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

namespace krv::console {
namespace {

using platform::Rgb;
using testing::Blue;
using testing::Green;
using testing::Red;
using testing::ShowsOnly;

class GraphicsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.s->prefs.HomeFolder = dir.Path().string();
        f.con.SetPictureColours(16777216);
        f.s->ui.GraphicsOn = TrueValue;
        dir.Write("PARK.BMP", testing::BmpOf(testing::Bands(64, 32, {Red, Blue})));
        dir.Write("LOGO.BMP", testing::BmpOf(testing::Bands(8, 8, {Green})));
        for (int r = 1; r <= 44; ++r) f.con.Write(r, 1, std::string(102, 'x'), 0x1F);
    }

    // The game photo: under the game area, stretched to the whole window,
    // with its credit on the window's last row.
    void DrawGamePhoto(const std::string& file) {
        Session& s = *f.s;
        ConsoleGfx(s, 1, 6, 102, 43);
        GfxWindowMode0(s);
        if (ImageParam(s, file, 0) == 0) StretchImage(s, file, 1024, 512);
        GfxFontName(s, "Arial");
        GfxFontSize(s, 13);
        DrawFrom(s, ColToGfxX(2, 102), RowToGfxY(38, 38) - 1);
        DrawTextRow(s, "Photo credit: Ours", 0);
        GfxWindowMode5(s);
        GfxRefreshAll(s);
    }

    bool Picture(int r, int c) const { return f.con.Composed(r, c).picture; }
    bool Shows(int r, int c, Rgb colour) const {
        const auto cell = f.con.Composed(r, c);
        return cell.picture && ShowsOnly(cell.pic, colour);
    }

    testing::ConsoleFixture f{44, 102};
    testing::TempFolder dir;
};

TEST_F(GraphicsWindowTest, ThePhotoShowsOutsideTheHolesAndTheConsoleInsideThem) {
    DrawGamePhoto("PARK.BMP");
    EXPECT_FALSE(Picture(5, 10)); // the scoreboard band stays text
    EXPECT_FALSE(Picture(44, 10)); // and the last row
    EXPECT_TRUE(Shows(6, 1, Red));
    EXPECT_TRUE(Shows(20, 40, Red));
    EXPECT_TRUE(Shows(20, 60, Blue));
    EXPECT_TRUE(Shows(42, 102, Blue));

    OpenTextHole(*f.s, 21, 10, 30, 12, 70);
    for (int r = 9; r <= 13; ++r)
        for (int c = 29; c <= 71; ++c) {
            const bool inside = r >= 10 && r <= 12 && c >= 30 && c <= 70;
            EXPECT_EQ(Picture(r, c), !inside) << r << "," << c;
            if (inside) {
                EXPECT_EQ(f.con.Composed(r, c).text, (platform::Cell{'x', 0x1F}));
            }
        }
    // Text written into the open hole is seen at once.
    PrintAt(*f.s, 11, 40, "Ruth", 0x4E);
    EXPECT_EQ(f.con.Composed(11, 41).text, (platform::Cell{'u', 0x4E}));

    CloseTextHole(*f.s, 21);
    EXPECT_TRUE(Shows(11, 41, Red));
    EXPECT_TRUE(Shows(11, 60, Blue));
}

TEST_F(GraphicsWindowTest, TheCreditAndALogoStandWhereTheirPointsFall) {
    DrawGamePhoto("PARK.BMP");
    // The credit: its letters on the window's last row from column 2, readable
    // over the red half.
    std::u32string credit;
    for (int c = 2; c <= 19; ++c) credit.push_back(f.con.Composed(43, c).pic.glyph);
    EXPECT_EQ(credit, U"Photo credit: Ours");
    const auto letter = f.con.Composed(43, 2).pic;
    EXPECT_EQ(letter.bg, Red);
    EXPECT_EQ(letter.fg, (Rgb{255, 255, 255}));
    EXPECT_TRUE(Shows(42, 2, Red));
    // A credit drawn again at its point replaces the old one.
    DrawTextRow(*f.s, "Photo credit: X", 0);
    GfxRefreshAll(*f.s);
    EXPECT_EQ(f.con.Composed(43, 16).pic.glyph, U'X');
    EXPECT_TRUE(Shows(43, 17, Red));

    // A logo of 96 x 64 units from the visitors' logo point.
    DrawFrom(*f.s, ColToGfxX(4, 102), RowToGfxY(44 - 24, 44 - 6));
    StretchImage(*f.s, "logo.bmp", 96, 64); // found whatever its case
    GfxRefreshAll(*f.s);
    const int top = 5 + platform::gfx::YToCell(RowToGfxY(20, 38), 38);
    EXPECT_EQ(top, 25);
    for (int c = 4; c <= 12; ++c) EXPECT_TRUE(Shows(top + 1, c, Green)) << c;
    EXPECT_TRUE(Shows(top + 1, 14, Red));
    EXPECT_TRUE(Shows(top - 1, 6, Red));
    EXPECT_TRUE(Shows(top + 6, 6, Red));
}

TEST_F(GraphicsWindowTest, AMissingDamagedOrTruncatedPhotoDrawsNothing) {
    const std::string good = testing::BmpOf(testing::Bands(64, 32, {Red, Blue}));
    dir.Write("DAMAGED.JPG", "\xFF\xD8\xFF\xE0 not really a picture \xFF\xD9");
    dir.Write("CUT.BMP", good.substr(0, good.size() / 3));
    for (const char* file : {"NOSUCH.JPG", "DAMAGED.JPG", "CUT.BMP"}) {
        EXPECT_EQ(ImageParam(*f.s, file, 0), 1) << file;
        EXPECT_EQ(BitmapParam(*f.s, file, 0), 1) << file;
        ConsoleGfx(*f.s, 1, 6, 102, 43);
        StretchImage(*f.s, file, 1024, 512);
        StretchBitmap(*f.s, file, 1024, 512);
        GfxRefreshAll(*f.s);
        EXPECT_TRUE(Shows(20, 20, testing::Black)) << file; // the blank window
    }
    EXPECT_EQ(ImageParam(*f.s, "PARK.BMP", 0), 0);
    // A file that turns bad after it was read is read again.
    dir.Write("PARK.BMP", "BM");
    EXPECT_EQ(BitmapParam(*f.s, "PARK.BMP", 0), 1);
}

TEST_F(GraphicsWindowTest, HolesAndTheWindowAreClippedToTheConsole) {
    Session& s = *f.s;
    EXPECT_EQ(GfxTextHole(s, 33, 1, 6, 10, 10), 1);    // no such hole
    EXPECT_EQ(GfxTextHole(s, -1, 1, 6, 10, 10), 1);
    EXPECT_EQ(GfxTextHole(s, 4, 103, 6, 200, 10), 2);  // wholly right of the console
    EXPECT_EQ(GfxTextHole(s, 4, 10, 6, 5, 10), 2);     // empty
    EXPECT_EQ(FillHole(s, 40), 1);
    EXPECT_EQ(GfxTextHole(s, 4, 90, 40, 500, 500), 0); // cut at the console's edges
    EXPECT_EQ(s.ui.canvas.holes[4], (platform::CellRect{40, 90, 44, 102}));

    ConsoleGfx(s, -5, -5, 300, 300);
    EXPECT_EQ(s.ui.canvas.area, (platform::CellRect{1, 1, 44, 102}));
    StretchImage(s, "PARK.BMP", 1024, 512);
    GfxRefreshAll(s);
    EXPECT_TRUE(Shows(1, 1, Red));
    EXPECT_TRUE(Shows(39, 89, Blue));
    EXPECT_FALSE(Picture(40, 90));
    EXPECT_FALSE(Picture(44, 102));
    EXPECT_EQ(FillHole(s, 4), 0);
    EXPECT_TRUE(Picture(44, 102));
    ConsoleGfx(s, 50, 1, 60, 20); // beyond the console: nothing to show
    GfxRefreshAll(s);
    EXPECT_FALSE(Picture(10, 10));
}

TEST_F(GraphicsWindowTest, OnlyWithGraphicsOnTheWindowShownAndAConsoleThatShowsPictures) {
    DrawGamePhoto("PARK.BMP");
    ASSERT_TRUE(Picture(20, 20));
    GfxWindowMode0(*f.s);
    EXPECT_FALSE(Picture(20, 20));
    GfxWindow(*f.s, -3); // before a refresh: still hidden
    EXPECT_FALSE(Picture(20, 20));
    GfxRefreshAll(*f.s);
    EXPECT_TRUE(Picture(20, 20));

    SwitchGraphicsOff(*f.s);
    EXPECT_EQ(f.s->ui.GraphicsOn, FalseValue);
    EXPECT_FALSE(Picture(20, 20));

    // Graphics cleared by hand: the next hole call takes the picture away.
    f.s->ui.GraphicsOn = TrueValue;
    GfxRefreshAll(*f.s);
    ASSERT_TRUE(Picture(20, 20));
    f.s->ui.GraphicsOn = FalseValue;
    CloseTextHole(*f.s, 30);
    EXPECT_FALSE(Picture(20, 20));

    // The headless console shows no pictures: the screen stays text.
    f.s->ui.GraphicsOn = TrueValue;
    f.con.SetPictureColours(0);
    DrawGamePhoto("PARK.BMP");
    EXPECT_FALSE(Picture(20, 20));
    EXPECT_EQ(f.con.Composed(20, 20).text, (platform::Cell{'x', 0x1F}));
}

TEST_F(GraphicsWindowTest, InTwoHundredAndFiftySixColoursThePhotoUsesThePalette) {
    f.con.SetPictureColours(256);
    DrawGamePhoto("PARK.BMP");
    EXPECT_TRUE(Shows(20, 20, Red));
    EXPECT_TRUE(Shows(20, 80, Blue));
}

} // namespace
} // namespace krv::console
