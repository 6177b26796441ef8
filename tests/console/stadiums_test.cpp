#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/stadiums.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

struct HomeFolder {
    HomeFolder() {
        path = std::filesystem::temp_directory_path() /
               ("krv-stadium-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~HomeFolder() { std::filesystem::remove_all(path); }
    void Write(const std::vector<std::string>& lines) const {
        std::ofstream out(path / "stadium.txt", std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    std::filesystem::path path;
};

// A park line laid out in the list's columns.
std::string ParkLine(const std::string& photo, const std::string& camera, const std::string& park,
                     const std::string& city, const std::string& credit) {
    std::string line = photo;
    line.resize(20, ' ');
    line += camera; // columns 21-50
    line.resize(52, ' ');
    line += park;
    line.resize(79, ' ');
    line += city;
    line.resize(99, ' ');
    return line + credit;
}

const std::string Camera = "-75.6  -35  40.4    -7  12.5";

TEST(LoadStadiumsTest, ListLinesFromTheFile) {
    HomeFolder home;
    home.Write({"* a comment", ParkLine("park1.jpg", Camera, "Aurora Park", "Northmere", "J. Doe Photography Inc."),
                ParkLine("PARK2.BMP", Camera, "Comet Stadium", "A City Of Twenty Ch", "")});
    ConsoleFixture f;
    f.s->prefs.HomeFolder = home.path.string();
    std::vector<std::string> list;
    int count = 0;
    LoadStadiums(*f.s, list, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[0], "--NONE--");
    EXPECT_EQ(list[1], "PARK1.JPG           AURORA PARK, NORTHMERE             J. DOE PHOTOGRAP");
    EXPECT_EQ(list[2], "PARK2.BMP           COMET STADIUM, A CITY OF TWENTY CH ");
}

TEST(LoadStadiumsTest, MissingFileAndTheLimitOfTwoHundredLines) {
    HomeFolder home;
    ConsoleFixture f;
    f.s->prefs.HomeFolder = home.path.string();
    std::vector<std::string> list = {"old"};
    int count = 0;
    LoadStadiums(*f.s, list, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list, std::vector<std::string>{"--NONE--"});

    std::vector<std::string> lines;
    for (int i = 1; i <= 250; ++i) lines.push_back(ParkLine("P" + std::to_string(i), Camera, "Park", "City", "X"));
    home.Write(lines);
    LoadStadiums(*f.s, list, count);
    EXPECT_EQ(count, 200);
    EXPECT_EQ(list[199].substr(0, 4), "P199");
}

TEST(LoadStadiumsTest, TheBundledList) {
    ConsoleFixture f;
    f.s->prefs.HomeFolder = std::string(KRV_SOURCE_DIR) + "/data";
    std::vector<std::string> list;
    int count = 0;
    LoadStadiums(*f.s, list, count);
    EXPECT_EQ(count, 18);
    EXPECT_EQ(list[1].substr(0, 55), "FIELD1.JPG          GENERIC BALL FIELD, ANYTOWN        ");
}

TEST(FindStadiumPhotoTest, CameraCreditAndGraphics) {
    HomeFolder home;
    const std::string short45 = ParkLine("SHORT.JPG", Camera, "", "", "").substr(0, 45);
    ASSERT_EQ(short45.size(), 45u);
    home.Write({"* PARK1.JPG is not this comment", ParkLine("park1.jpg", Camera, "Aurora Park", "Northmere", "J. Doe"),
                ParkLine("BLANKS.JPG", "   abc     7     8     9    10", "Dust Bowl", "Red Mesa", ""), short45});
    struct Case {
        std::string photo;
        std::array<float, 5> camera;
        std::string credit;
    };
    const std::vector<Case> cases = {
        {"Park1.jpg  ", {-76, -35, 40, -7, 12}, "AURORA PARK - NORTHMERE:  J. DOE"}, // halves round to even
        {"BLANKS.JPG", {0, 7, 8, 9, 10}, "DUST BOWL - RED MESA:  "},
        {"SHORT.JPG", {-100, 0, 70, -10, 0}, ""},
        {"NOWHERE.JPG", {-75, -35, 40, -7, 14}, ""},
    };
    for (const Case& c : cases) {
        ConsoleFixture f(44, 102);
        f.s->prefs.HomeFolder = home.path.string();
        f.s->g.tm.BackgroundPhoto = c.photo;
        f.s->ui.PhotoCredit = "old";
        FindStadiumPhoto(*f.s);
        const ConsoleState& ui = f.s->ui;
        EXPECT_EQ((std::array<float, 5>{ui.FieldGeomA, ui.FieldGeomB, ui.FieldGeomC, ui.FieldGeomD, ui.FieldGeomE}),
                  c.camera)
            << c.photo;
        EXPECT_EQ(ui.PhotoCredit, c.credit) << c.photo;
        EXPECT_EQ(ui.GraphicsOn, TrueValue) << c.photo;
    }
    // Graphics stay off on the small console and in retro mode; the camera is still set.
    for (auto [rows, cols, retro] : {std::tuple{25, 80, "N"}, std::tuple{44, 102, "Y"}}) {
        ConsoleFixture f(rows, cols);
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
    f.s->prefs.HomeFolder = empty.path.string() + "/none";
    f.s->g.tm.BackgroundPhoto = "PARK1.JPG";
    FindStadiumPhoto(*f.s);
    EXPECT_EQ(f.s->ui.FieldGeomA, -75);
    EXPECT_EQ(f.s->ui.FieldGeomE, 14);
}

} // namespace
} // namespace krv::console
