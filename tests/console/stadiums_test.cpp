/*
 * Checks the ballpark list, the camera and credit looked up for a park, the test for complete
 * picture files and the drawing of the park photo. The tests that need their own data write a
 * stadium.txt and small pictures to a temporary home folder and point the session's HomeFolder at
 * it. FindStadiumPhoto sets the camera, the credit and GraphicsOn, and ShowParkPhoto builds on
 * these, so the photo tests call them in that order. Drawing is checked through the log of
 * graphics calls, not through pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/keys.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "shared/le_bytes.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// The folder is named after the running test, so an object must be created inside a test:
// current_test_info() is null elsewhere. Two objects in the same test share one path, and creating
// the second empties the folder for both.
struct HomeFolder {
    HomeFolder() {
        path = std::filesystem::temp_directory_path() /
               ("krv-stadium-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~HomeFolder() { std::filesystem::remove_all(path); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps picture bytes from being changed by line-end translation.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    void Write(const std::vector<std::string>& lines) const {
        std::ofstream out(path / "stadium.txt", std::ios::binary);
        // The list is written with CR LF line ends, so the reader has to keep the CR out of the
        // last column.
        for (const auto& l : lines) out << l << "\r\n";
    }
    std::filesystem::path path;
};

// A park line laid out in the list's columns.
std::string ParkLine(const std::string& photo, const std::string& camera, const std::string& park,
                     const std::string& city, const std::string& credit) {
    std::string line = photo;
    // Resizing cuts as well as pads, so a field that is too long cannot shift the ones after it.
    // The park starts at column 53, the city at 80 and the credit at 100.
    line.resize(20, ' ');
    line += camera; // columns 21-50
    line.resize(52, ' ');
    line += park;
    line.resize(79, ' ');
    line += city;
    line.resize(99, ' ');
    return line + credit;
}

// Five numbers of six columns each. The fractions are there to test the rounding: 12.5 lies
// halfway between two whole numbers.
const std::string Camera = "-75.6  -35  40.4    -7  12.5";
constexpr int TrueColour = 16777216;

// A whole uncompressed 24-bit bitmap of width x height pixels.
std::string SmallBitmap(int width = 5, int height = 3) {
    // Bitmap rows are padded to a multiple of four bytes. Five pixels take 15 bytes and so 16 in
    // the file; with three rows and the 54 header bytes the whole file has 102.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string b(54 + rowBytes * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The declared size equals the real length, so a copy that is cut short no longer agrees with
    // its own header.
    PutLE32(b, 2, static_cast<int>(b.size()));
    PutLE32(b, 10, 54);
    PutLE32(b, 14, 40);
    PutLE32(b, 18, width);
    PutLE32(b, 22, height);
    PutLE16(b, 26, 1);
    PutLE16(b, 28, 24);
    for (std::size_t i = 54; i < b.size(); ++i) b[i] = static_cast<char>(i * 7);
    return b;
}

TEST(LoadStadiumsTest, ListLinesFromTheFile) {
    HomeFolder home;
    home.Write({"* a comment", ParkLine("park1.jpg", Camera, "Aurora Park", "Northmere", "J. Doe Photography Inc."),
                ParkLine("PARK2.BMP", Camera, "Comet Stadium", "A City Of Twenty Ch", "")});
    ConsoleFixture f;
    f.s->prefs.HomeFolder = home.path.string();
    std::vector<std::string> list;
    int count = 0;
    LoadStadiums(*f.s, list, count);
    // The count includes the "--NONE--" entry placed first; the line starting with "*" is skipped.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[0], "--NONE--");
    // An entry is upper case with the photo in 20 columns, the park and city joined by a comma in
    // 35, and the credit cut to 16 characters.
    EXPECT_EQ(list[1], "PARK1.JPG           AURORA PARK, NORTHMERE             J. DOE PHOTOGRAP");
    EXPECT_EQ(list[2], "PARK2.BMP           COMET STADIUM, A CITY OF TWENTY CH ");
}

TEST(LoadStadiumsTest, MissingFileAndTheLimitOfTwoHundredLines) {
    HomeFolder home;
    ConsoleFixture f;
    f.s->prefs.HomeFolder = home.path.string();
    // The old entry must be gone afterwards: the list is replaced, not added to.
    std::vector<std::string> list = {"old"};
    int count = 0;
    LoadStadiums(*f.s, list, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list, std::vector<std::string>{"--NONE--"});

    std::vector<std::string> lines;
    for (int i = 1; i <= 250; ++i) lines.push_back(ParkLine("P" + std::to_string(i), Camera, "Park", "City", "X"));
    home.Write(lines);
    LoadStadiums(*f.s, list, count);
    // The limit covers "--NONE--" too, so 199 parks are kept and the last index, 199, holds P199.
    EXPECT_EQ(count, 200);
    EXPECT_EQ(list[199].substr(0, 4), "P199");
}

TEST(LoadStadiumsTest, TheBundledList) {
    ConsoleFixture f;
    f.s->prefs.HomeFolder = std::string(KRV_SOURCE_DIR) + "/data";
    std::vector<std::string> list;
    int count = 0;
    LoadStadiums(*f.s, list, count);
    // Seventeen parks and "--NONE--"; a park added to or removed from the bundled list changes
    // this number.
    EXPECT_EQ(count, 18);
    EXPECT_EQ(list[1].substr(0, 55), "FIELD1.BMP          GENERIC BALL FIELD, ANYTOWN        ");
}

TEST(FindStadiumPhotoTest, CameraCreditAndGraphics) {
    HomeFolder home;
    // The line ends at column 45, inside the camera columns 21-50. Such a line gets defaults of
    // its own, -100 0 70 -10 0, and no credit, while a photo that is not in the list gets -75 -35
    // 40 -7 14.
    const std::string short45 = ParkLine("SHORT.JPG", Camera, "", "", "").substr(0, 45);
    ASSERT_EQ(short45.size(), 45u);
    home.Write({"* PARK1.JPG is not this comment", ParkLine("park1.jpg", Camera, "Aurora Park", "Northmere", "J. Doe"),
                ParkLine("BLANKS.JPG", "   abc     7     8     9    10", "Dust Bowl", "Red Mesa", ""), short45});
    struct Case {
        std::string photo;
        std::array<float, 5> camera;
        std::string credit;
    };
    // The photo name is matched without regard to case or trailing blanks. In the first case -75.6
    // becomes -76, 40.4 becomes 40 and 12.5 becomes 12; in the second the text "abc" reads as 0.
    const std::vector<Case> cases = {
        {"Park1.jpg  ", {-76, -35, 40, -7, 12}, "AURORA PARK - NORTHMERE:  J. DOE"}, // halves round to even
        {"BLANKS.JPG", {0, 7, 8, 9, 10}, "DUST BOWL - RED MESA:  "},
        {"SHORT.JPG", {-100, 0, 70, -10, 0}, ""},
        {"NOWHERE.JPG", {-75, -35, 40, -7, 14}, ""},
    };
    for (const Case& c : cases) {
        ConsoleFixture f(44, 102);
        // The console itself could show pictures, so only the missing photo file keeps graphics
        // off here.
        f.con.SetPictureColours(TrueColour);
        f.s->prefs.HomeFolder = home.path.string();
        f.s->g.tm.BackgroundPhoto = c.photo;
        // A leftover credit must be replaced even when the park has none.
        f.s->ui.PhotoCredit = "old";
        FindStadiumPhoto(*f.s);
        const ConsoleState& ui = f.s->ui;
        EXPECT_EQ((std::array<float, 5>{ui.FieldGeomA, ui.FieldGeomB, ui.FieldGeomC, ui.FieldGeomD, ui.FieldGeomE}),
                  c.camera)
            << c.photo;
        EXPECT_EQ(ui.PhotoCredit, c.credit) << c.photo;
        EXPECT_EQ(ui.GraphicsOn, FalseValue) << c.photo << ": no photo file";
    }
    // Graphics stay off on the small console and in retro mode; the camera is still set.
    home.WriteFile("park1.jpg", SmallBitmap());
    // The photo file now exists, so the console size in the first round and retro mode in the
    // second are each the only thing that keeps graphics off.
    for (auto [rows, cols, retro] : {std::tuple{25, 80, "N"}, std::tuple{44, 102, "Y"}}) {
        ConsoleFixture f(rows, cols);
        f.con.SetPictureColours(TrueColour);
        f.s->prefs.HomeFolder = home.path.string();
        f.s->prefs.RetroMode = retro;
        f.s->g.tm.BackgroundPhoto = "PARK1.JPG";
        FindStadiumPhoto(*f.s);
        EXPECT_EQ(f.s->ui.GraphicsOn, FalseValue);
        EXPECT_EQ(f.s->ui.FieldGeomA, -76);
        EXPECT_EQ(f.s->ui.PhotoCredit, "AURORA PARK - NORTHMERE:  J. DOE");
    }
    // Without the list: the first default.
    HomeFolder empty;
    ConsoleFixture f(44, 102);
    // The folder does not exist, so there is no list to read, and the camera gets the same values
    // as for a photo missing from the list.
    f.s->prefs.HomeFolder = empty.path.string() + "/none";
    f.s->g.tm.BackgroundPhoto = "PARK1.JPG";
    FindStadiumPhoto(*f.s);
    EXPECT_EQ(f.s->ui.FieldGeomA, -75);
    EXPECT_EQ(f.s->ui.FieldGeomE, 14);
}

TEST(PictureFileWholeTest, SignaturesAndCutOffFiles) {
    HomeFolder home;
    const std::string bmp = SmallBitmap();
    std::string undeclared = bmp;
    PutLE32(undeclared, 2, 0); // some writers leave the file size out
    // A JPEG opens with FF D8 and closes with FF D9, and a PNG closes with its IEND chunk. The
    // filler between is no real image data, so the check has to go by such marks and must not
    // decode the picture.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0") + std::string(40, 'j') + "\xFF\xD9";
    const std::string png = std::string("\x89PNG\r\n\x1A\n") + std::string(30, 'p') + "IEND\xAE\x42\x60\x82";
    // Zero bytes after the end mark of a JPEG are accepted, but losing the last eight bytes, end
    // mark included, makes it incomplete. A bitmap fails with a single byte missing, yet passes
    // when its header declares a size of 0.
    const struct {
        const char* name;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"whole.bmp", bmp, true},
        {"undeclared.bmp", undeclared, true},
        {"cut.bmp", bmp.substr(0, bmp.size() - 1), false},
        {"header-only.bmp", bmp.substr(0, 54), false},
        {"stub.bmp", "BM", false},
        {"whole.jpg", jpeg, true},
        {"padded.jpg", jpeg + std::string(10, '\0'), true},
        {"cut.jpg", jpeg.substr(0, jpeg.size() - 8), false},
        {"whole.png", png, true},
        {"cut.png", png.substr(0, 30), false},
        {"text.jpg", "this is not a picture at all", false},
        {"empty.jpg", "", false},
    };
    for (const auto& c : cases) {
        home.WriteFile(c.name, c.bytes);
        EXPECT_EQ(PictureFileWhole((home.path / c.name).string()), c.whole) << c.name;
    }
    EXPECT_FALSE(PictureFileWhole((home.path / "missing.bmp").string()));
    EXPECT_FALSE(PictureFileWhole(home.path.string())); // a folder
}

// A home folder with a ballpark list of two parks whose photos are there
// (one of them damaged), and a session on a console that shows pictures.
struct PhotoHome {
    explicit PhotoHome(int rows = 44, int cols = 102, int colours = TrueColour) : f(rows, cols) {
        home.Write({ParkLine("FIELD.BMP", "  -75   -35    40    -7    14", "Home Field", "Anytown", "KRV"),
                    ParkLine("park.jpg", "  -80   -30    45    -8    12", "Aurora Park", "Northmere", "J. Doe"),
                    ParkLine("BROKEN.BMP", "  -90   -20    55    -9    10", "Dust Bowl", "Red Mesa", "KRV")});
        home.WriteFile("FIELD.BMP", SmallBitmap());
        home.WriteFile("park.jpg", SmallBitmap(8, 4)); // the graphics library reads a picture by its bytes
        // 70 of the 102 bytes: the header is complete, but most of the pixels are missing.
        home.WriteFile("BROKEN.BMP", SmallBitmap().substr(0, 70));
        f.con.SetPictureColours(colours);
        f.s->prefs.HomeFolder = home.path.string();
        // ShowParkPhotoNoClear draws this photo, while ShowParkPhoto draws the game's own
        // BackgroundPhoto.
        f.s->prefs.FieldPhoto = "FIELD.BMP";
        SetLayoutOrigin(*f.s);
    }
    std::array<float, 5> Camera() const {
        const ConsoleState& ui = f.s->ui;
        return {ui.FieldGeomA, ui.FieldGeomB, ui.FieldGeomC, ui.FieldGeomD, ui.FieldGeomE};
    }
    // The graphics calls since the last Clear, one per line.
    std::string Calls() const {
        std::string out;
        for (const std::string& c : f.s->ui.gfx.calls) out += c + "\n";
        return out;
    }
    void Clear() { f.s->ui.gfx.calls.clear(); }
    std::string Path(const std::string& name) const { return (home.path / name).string(); }
    // Declared before the fixture, so the folder outlives the session that reads from it.
    HomeFolder home;
    ConsoleFixture f;
    // Holds what ChooseParkPhoto returned, for the checks made after the run.
    bool changed = false;
};

// The camera ShowParkPhoto sets when there is no photo to show, in place of the park's own from
// the list.
const std::array<float, 5> Overhead{-130, 0, 350, -50, 0};

TEST(ParkPhotoTest, GraphicsOnlyWhereAWholePhotoCanBeShown) {
    // Each row that expects graphics off differs from the first in one respect only, so a failure
    // points to one condition.
    const struct {
        const char* what;
        int rows, cols, colours;
        std::string photo, retro;
        bool on;
    } cases[] = {
        {"a park photo at 44 x 102", 44, 102, TrueColour, "park.jpg", "N", true},
        {"256 colours are enough", 44, 102, 256, "PARK.JPG", "N", true},
        {"a 16-colour terminal", 44, 102, 16, "park.jpg", "N", false},
        {"no pictures (headless)", 44, 102, 0, "park.jpg", "N", false},
        {"the small console", 25, 80, TrueColour, "park.jpg", "N", false},
        {"retro mode", 44, 102, TrueColour, "park.jpg", "Y", false},
        {"a missing photo", 44, 102, TrueColour, "GONE.JPG", "N", false},
        {"a damaged photo", 44, 102, TrueColour, "BROKEN.BMP", "N", false},
        {"no photo at all", 44, 102, TrueColour, "--NONE--", "N", false},
    };
    for (const auto& c : cases) {
        PhotoHome h(c.rows, c.cols, c.colours);
        h.f.s->prefs.RetroMode = c.retro;
        h.f.s->g.tm.BackgroundPhoto = c.photo;
        FindStadiumPhoto(*h.f.s);
        EXPECT_EQ(h.f.s->ui.GraphicsOn, c.on ? TrueValue : FalseValue) << c.what;
        ShowParkPhoto(*h.f.s);
        // FindStadiumPhoto takes the camera from the list even with graphics off; the overhead
        // values come from ShowParkPhoto.
        EXPECT_EQ(h.Camera(), c.on ? (std::array<float, 5>{-80, -30, 45, -8, 12}) : Overhead) << c.what;
        // The short word matches both StretchImage and StretchBitmap.
        EXPECT_EQ(h.Calls().find("Stretch") != std::string::npos, c.on) << c.what;
    }
}

TEST(ParkPhotoTest, TheGamePhotoFillsTheGameAreaWithItsCredit) {
    PhotoHome h;
    auto& s = *h.f.s;
    s.g.tm.BackgroundPhoto = "park.jpg";
    FindStadiumPhoto(s);
    // Marks two text holes as open. ShowParkPhoto has to fill both before it draws and set their
    // state back to 0.
    s.ui.TextHoleState[21] = s.ui.TextHoleState[32] = TrueValue;
    h.Clear();
    ShowParkPhoto(s);
    const std::string path = h.Path("park.jpg");
    // The order is part of the check: fill the holes, set the area, hide the window, stretch the
    // picture, then write the credit over it. The area is columns 1 to 102 and rows 6 to 43. The
    // file holds bitmap bytes yet goes to the image routines, so the choice follows its name.
    EXPECT_EQ(h.Calls(), "FillHole 21\nFillHole 32\nConsoleGfx 1,6,102,43\nGfxWindow 0\nImageParam " + path +
                             ",0\nStretchImage " + path + ",1024,512\nGfxFontName Arial\nGfxFontSize 13\n" +
                             "DrawFrom 10,497\nDrawTextRow Photo credit: AURORA PARK - NORTHMERE:  J. DOE,0\n");
    EXPECT_EQ(s.ui.TextHoleState[21], 0);

    // The photo behind the title and the menus covers the whole console; a bitmap goes to the
    // bitmap routines; the holes are left as they are.
    s.ui.TextHoleState[32] = TrueValue;
    h.Clear();
    ShowParkPhotoNoClear(s);
    const std::string field = h.Path("FIELD.BMP");
    EXPECT_EQ(h.Calls(), "ConsoleGfx 1,1,102,44\nBitmapParam " + field + ",0\nStretchBitmap " + field +
                             ",1024,512\nGfxFontName Arial\nGfxFontSize 14\nDrawFrom 10,492\n" +
                             "DrawTextRow Photo credit:  AURORA PARK - NORTHMERE:  J. DOE,0\n");
    EXPECT_EQ(s.ui.TextHoleState[32], TrueValue);
}

TEST(ParkPhotoTest, APhotoGoneSinceItWasFoundTurnsGraphicsOff) {
    PhotoHome h;
    auto& s = *h.f.s;
    s.g.tm.BackgroundPhoto = "park.jpg";
    FindStadiumPhoto(s);
    ShowParkPhoto(s);
    s.ui.TextHoleState[5] = TrueValue;
    h.home.WriteFile("park.jpg", SmallBitmap().substr(0, 60)); // cut short on disk
    h.Clear();
    // The file is checked again when it is shown, so the earlier result of FindStadiumPhoto is not
    // relied on.
    ShowParkPhoto(s);
    EXPECT_EQ(s.ui.GraphicsOn, FalseValue);
    EXPECT_EQ(h.Camera(), Overhead);
    EXPECT_EQ(h.Calls(), "FillHole 5\nGfxWindow 0\n"); // the window is hidden, nothing drawn
    h.Clear();
    // Nothing is drawn although FIELD.BMP is whole, because graphics were switched off above.
    ShowParkPhotoNoClear(s);
    EXPECT_EQ(h.Calls(), "");
}

TEST(ParkPhotoTest, TheBallparkChoiceDuringAGame) {
    // Plays one menu visit: d is the down key, e is Esc and any other letter is Enter. The home is
    // returned by pointer so that its session can be examined after the run.
    auto run = [](int rows, int cols, const std::string& keys, const std::string& before) {
        auto h = std::make_unique<PhotoHome>(rows, cols);
        auto& s = *h->f.s;
        s.g.tm.BackgroundPhoto = before;
        FindStadiumPhoto(s);
        ShowParkPhoto(s);
        s.prefs.ChoosePhotoRequest = "Y";
        for (char k : keys) h->f.in.PushKey(k == 'd' ? KeyDown : k == 'e' ? KeyEsc : KeyEnter);
        h->changed = ChooseParkPhoto(s);
        // The request is used up in every run, also after Esc and on the console without a menu.
        EXPECT_EQ(s.prefs.ChoosePhotoRequest, "N");
        return h;
    };
    // The second park of the list: its camera, credit and photo.
    auto park = run(44, 102, "ddE", "FIELD.BMP");
    EXPECT_TRUE(park->changed);
    // The name is stored in upper case as the list shows it, while the file on disk is park.jpg;
    // the lookup must ignore case to find it.
    EXPECT_EQ(park->f.s->g.tm.BackgroundPhoto, "PARK.JPG");
    EXPECT_EQ(park->f.s->ui.GraphicsOn, TrueValue);
    EXPECT_EQ(park->Camera(), (std::array<float, 5>{-80, -30, 45, -8, 12}));
    // Hole 30 is opened in the photo for the menu and is closed again by the end.
    EXPECT_NE(park->Calls().find("GfxTextHole 30,14,12,89,31\n"), std::string::npos) << park->Calls();
    EXPECT_NE(park->Calls().find("StretchImage " + park->Path("park.jpg") + ",1024,512"), std::string::npos);
    EXPECT_EQ(park->f.s->ui.TextHoleState[30], 0);

    // "--NONE--" switches graphics off and hides the photo.
    auto none = run(44, 102, "E", "park.jpg");
    EXPECT_TRUE(none->changed);
    EXPECT_EQ(none->f.s->ui.GraphicsOn, FalseValue);
    EXPECT_EQ(none->f.s->ui.PhotoCredit, "");
    EXPECT_EQ(none->Camera(), Overhead);
    EXPECT_NE(none->Calls().find("GfxWindow 0\n"), std::string::npos);

    // A damaged park photo leaves text mode.
    auto broken = run(44, 102, "dddE", "park.jpg");
    EXPECT_EQ(broken->f.s->g.tm.BackgroundPhoto, "BROKEN.BMP");
    EXPECT_EQ(broken->f.s->ui.GraphicsOn, FalseValue);
    // The park has a camera of its own in the list, but without a usable photo the overhead one
    // replaces it.
    EXPECT_EQ(broken->Camera(), Overhead);

    // Esc keeps the photo; the small console has no choice at all.
    auto esc = run(44, 102, "de", "park.jpg");
    EXPECT_FALSE(esc->changed);
    EXPECT_EQ(esc->f.s->g.tm.BackgroundPhoto, "park.jpg");
    EXPECT_EQ(esc->f.s->ui.GraphicsOn, TrueValue);
    auto small = run(25, 80, "dE", "park.jpg");
    EXPECT_FALSE(small->changed);
    EXPECT_EQ(small->f.s->g.tm.BackgroundPhoto, "park.jpg");
    // The keys are still waiting, which shows that the choice returned without reading any.
    EXPECT_TRUE(small->f.in.Pending()) << "no menu was shown";
}

} // namespace
} // namespace krv::console
