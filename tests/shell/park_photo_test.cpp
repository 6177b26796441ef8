// The park photos of a watched game, from the command line on a copy of the
// bundled home folder: the home team's photo under the game area with its
// credit, the logos over the line-up panels, and text mode with the overhead
// camera wherever no photo can be shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "shell/startup.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

constexpr int TrueColour = 16777216;

struct PhotoRun {
    explicit PhotoRun(const std::string& name) {
        dir = fs::temp_directory_path() / ("krv_photo_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~PhotoRun() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // A setting of the copied BASEBALL.CFG replaced.
    void Setting(const std::string& key, const std::string& value) const {
        auto lines = *platform::ReadTextLines((dir / "BASEBALL.CFG").string());
        for (auto& l : lines)
            if (l.rfind(key, 0) == 0) l = key + value;
        platform::WriteTextLines((dir / "BASEBALL.CFG").string(), lines);
    }
    // Starts a watched game between two computer managers and quits it at the first pitch
    // ("Q", then "Q" again at the question).
    void Play(int rows, int cols, int colours) {
        f = std::make_unique<testing::ConsoleFixture>(rows, cols);
        f->con.SetPictureColours(colours);
        f->in.PushTypedAheadKey('Q');
        f->in.PushKey('Q');
        StartupEnv env;
        env.headless = true;
        status = Startup(*f->s, {"/V:2041ABOR", "/H:2041NTID", "/VAM:Y", "/HAM:Y", "/DEL:1"}, env);
    }
    std::string Calls() const {
        std::string out;
        for (const std::string& c : f->s->ui.gfx.calls) out += c + "\n";
        return out;
    }
    bool Called(const std::string& call) const { return Calls().find(call + "\n") != std::string::npos; }
    std::array<float, 5> Camera() const {
        const ConsoleState& ui = f->s->ui;
        return {ui.FieldGeomA, ui.FieldGeomB, ui.FieldGeomC, ui.FieldGeomD, ui.FieldGeomE};
    }
    std::string Path(const std::string& name) const { return platform::ResolvePath(f->s->prefs.HomeFolder, name); }
    fs::path dir, old;
    std::unique_ptr<testing::ConsoleFixture> f;
    int status = -1;
};

const std::array<float, 5> Overhead{-130, 0, 350, -50, 0};

TEST(ParkPhotos, AWatchedGameShowsTheHomeParkBehindTheField) {
    PhotoRun run("watched");
    run.Play(44, 102, TrueColour);
    ASSERT_EQ(run.status, ExitOk);
    const Session& s = *run.f->s;
    EXPECT_EQ(s.ui.GraphicsOn, TrueValue);
    EXPECT_EQ(s.g.tm.BackgroundPhoto, "2041NTID.BMP"); // the home team's PH=
    EXPECT_EQ(run.Camera(), (std::array<float, 5>{-73, -37, 39, -6, 15}));
    EXPECT_TRUE(run.Called("ConsoleGfx 1,6,102,43")) << run.Calls();
    EXPECT_TRUE(run.Called("StretchBitmap " + run.Path("2041NTID.BMP") + ",1024,512"));
    EXPECT_TRUE(run.Called("DrawTextRow Photo credit: HARBOR FIELD - TIDEWATER:  KRV,0"));
    // The logos over the two line-up panels, and the fielders in their holes.
    EXPECT_TRUE(run.Called("StretchImage " + run.Path("2041ABOR-LOGO.BMP") + ",96,64"));
    EXPECT_TRUE(run.Called("StretchImage " + run.Path("2041NTID-LOGO.BMP") + ",96,64"));
    EXPECT_NE(run.Calls().find("GfxTextHole 21,"), std::string::npos);
}

TEST(ParkPhotos, TextModeAndTheOverheadCameraWhereNoPhotoCanBeShown) {
    const struct {
        const char* name;
        int rows, cols, colours;
        std::string setting, value, photo; // a BASEBALL.CFG change; a photo file damaged
    } cases[] = {
        {"headless", 44, 102, 0, "", "", ""},
        {"small", 25, 80, TrueColour, "TEXT-MODE=", "Y", ""},
        {"retro", 25, 80, TrueColour, "RETRO-MODE=", "Y", ""}, // retro mode is the small console too
        {"damaged", 44, 102, TrueColour, "", "", "2041NTID.BMP"},
        {"missing", 44, 102, TrueColour, "", "", "-"},
    };
    for (const auto& c : cases) {
        PhotoRun run(c.name);
        if (!c.setting.empty()) run.Setting(c.setting, c.value);
        if (c.photo == "-") { // neither the home park's photo nor the field photo in its place
            fs::remove(run.dir / "2041NTID.BMP");
            fs::remove(run.dir / "FIELD1.BMP");
        } else if (!c.photo.empty()) {
            std::ifstream in(run.dir / c.photo, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(run.dir / c.photo, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        }
        run.Play(c.rows, c.cols, c.colours);
        ASSERT_EQ(run.status, ExitOk) << c.name;
        EXPECT_EQ(run.f->con.Rows() == 25, c.rows == 25) << c.name;
        EXPECT_EQ(run.f->s->ui.GraphicsOn, FalseValue) << c.name;
        EXPECT_EQ(run.Camera(), Overhead) << c.name;
        EXPECT_FALSE(run.Called("StretchBitmap " + run.Path("2041NTID.BMP") + ",1024,512")) << c.name;
        EXPECT_EQ(run.Calls().find("GfxTextHole"), std::string::npos) << c.name << ": no hole opened";
    }
}

} // namespace
} // namespace krv::shell
