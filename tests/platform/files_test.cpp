/*
 * Checks on a real disk how file names are resolved, how files are appended to and rewritten, how
 * text lines are read and written, and how wildcards match. Each FilesTest case works in a
 * temporary folder of its own with the same four one-byte files, whose mixed letter case is what
 * the lookups are tried against. The sizes, contents and listings expected below follow from those
 * files. The last test looks only at the spelling of names and needs no folder.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace krv::platform {
namespace {

// Builds the folder before each test and removes it with everything in it afterwards, so a test
// may add or change files freely.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("krv-files-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Teams");
        Touch("Teams/Yankees.dat");
        Touch("BASEBALL.CFG");
        Touch("readme");
        Touch("Season.SCH");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes the single byte "x". The folder must already exist, since a stream does not create
    // one; the temporary stream closes the file at the end of the statement.
    void Touch(const std::string& rel) { std::ofstream(dir_ / rel) << "x"; }
    fs::path dir_;
};

// Both the folder part and the file part of a name are matched, and the result carries the
// spelling on disk, not the one asked for.
TEST_F(FilesTest, NamesResolveWithoutRegardToCaseAndWithBackslashes) {
    const std::string d = dir_.string();
    EXPECT_EQ(ResolvePath(d, "TEAMS\\YANKEES.DAT"), (dir_ / "Teams/Yankees.dat").string());
    EXPECT_EQ(ResolvePath(d, "baseball.cfg"), (dir_ / "BASEBALL.CFG").string());
    // A new file keeps the name as given.
    EXPECT_EQ(ResolvePath(d, "TEAMS\\NEW.STS"), (dir_ / "Teams/NEW.STS").string());
    EXPECT_TRUE(FileExists(ResolvePath(d, "teams/yankees.DAT")));
    EXPECT_EQ(FileSize(ResolvePath(d, "readme")), 1);
    // -1 tells a missing file from an empty one, whose size would be 0.
    EXPECT_EQ(FileSize(ResolvePath(d, "missing")), -1);
}

// Folder settings arrive upper-cased ("DATA-PATH=", "/P:"): a folder with
// lower-case letters on disk is still found, with or without its last "\".
TEST_F(FilesTest, UpperCasedFolderSettingsFindTheFolderOnDisk) {
    std::string upper = (dir_ / "Teams").string();
    // The whole path is upper-cased, with the temporary folder's own parts, so every part with
    // lower-case letters has to be found by the walk. The cast is needed because toupper is
    // undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ResolvePath(upper, "YANKEES.DAT"), (dir_ / "Teams/Yankees.dat").string());
    EXPECT_TRUE(FileExists(ResolvePath(upper + "\\", "YANKEES.DAT")));
    EXPECT_TRUE(FileExists(ResolvePath(upper + "/", "yankees.dat")));
}

// A name that exists as written is found with one look at the disk; the
// path it gives is spelt exactly as the walk part by part spells it (the
// folder as given, one "/" between parts, "./" dropped for the current
// folder), and FindFile's stamp is that of the regular file found there.
TEST_F(FilesTest, PathsAreSpeltAlikeWhetherFoundAsWrittenOrByTheWalk) {
    const std::string d = dir_.string();
    const fs::path old = fs::current_path();
    // The cases with an empty or relative folder depend on the current folder. It belongs to the
    // whole process, so it is put back at the end, before TearDown removes this one.
    fs::current_path(dir_);
    struct Case { std::string folder, name, path; bool file; };
    // The last field is false for folders and missing names: they still get a path but no stamp. A
    // relative folder that needs the walk comes back with "./" in front, as "TEAMS" does, whereas
    // the same file reached through an empty folder does not.
    const Case cases[] = {
        {d, "BASEBALL.CFG", d + "/BASEBALL.CFG", true},
        {d + "/", "BASEBALL.CFG", d + "/BASEBALL.CFG", true},
        {d + "\\", "Teams\\Yankees.dat", d + "/Teams/Yankees.dat", true},
        {d, "Teams//Yankees.dat", d + "/Teams/Yankees.dat", true},
        {d, "Teams/./Yankees.dat", d + "/Teams/./Yankees.dat", true},
        {d, "", d, false},
        {d, "Teams", d + "/Teams", false},
        {d, "baseball.cfg", d + "/BASEBALL.CFG", true},
        {d, "MISSING.DAT", d + "/MISSING.DAT", false},
        {"", "BASEBALL.CFG", "BASEBALL.CFG", true},
        {".", "BASEBALL.CFG", "./BASEBALL.CFG", true},
        {"", "Teams\\Yankees.dat", "Teams/Yankees.dat", true},
        {"", "teams\\YANKEES.DAT", "Teams/Yankees.dat", true},
        {"Teams", "Yankees.dat", "Teams/Yankees.dat", true},
        {"TEAMS", "YANKEES.DAT", "./Teams/Yankees.dat", true},
        {"", "missing", "missing", false},
        {"", d + "/readme", d + "/readme", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolvePath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
        const FoundFile f = FindFile(c.folder, c.name);
        EXPECT_EQ(f.path, c.path) << c.folder << " + " << c.name;
        EXPECT_EQ(f.stamp.has_value(), c.file) << c.folder << " + " << c.name;
        if (c.file) {
            EXPECT_EQ(f.stamp, StampOf(c.path)) << c.folder << " + " << c.name;
        }
    }
    fs::current_path(old);
}

// Appending by folder and name reaches the file ResolvePath finds: one that
// exists as written, one of another letter case, or a new one of the name given.
TEST_F(FilesTest, AppendingByNameReachesTheFileTheNameResolvesTo) {
    const std::string d = dir_.string();
    // The length is passed apart from the text, so the closing zero of the literal is not written.
    const auto bytes = [](const char* text) { return reinterpret_cast<const unsigned char*>(text); };
    const auto content = [&](const char* rel) {
        std::ifstream in(dir_ / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(AppendToFile(d, "Teams\\Yankees.dat", bytes("ab"), 2));
    ASSERT_TRUE(AppendToFile(d, "TEAMS\\YANKEES.DAT", bytes("cd"), 2));
    // The "x" from SetUp comes first, then both appends, which shows that the two spellings
    // reached one file and made no second one.
    EXPECT_EQ(content("Teams/Yankees.dat"), "xabcd");
    ASSERT_TRUE(AppendToFile(d + "/Teams", "NEW.STS", bytes("ef"), 2));
    EXPECT_EQ(content("Teams/NEW.STS"), "ef");
    EXPECT_FALSE(AppendToFile(d, "Teams", bytes("gh"), 2)); // a folder is not a file
}

TEST_F(FilesTest, TextLinesAreWrittenWithCrLfAndReadWithEither) {
    const std::string p = (dir_ / "out.txt").string();
    ASSERT_TRUE(WriteTextLines(p, {"one", "", "three"}));
    // The last argument asks for appending; without it the three lines would be replaced.
    ASSERT_TRUE(WriteTextLines(p, {"four"}, true));
    std::ifstream in(p, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Read in binary so that the line ends are seen as stored; the empty line is a bare CR LF.
    EXPECT_EQ(raw, "one\r\n\r\nthree\r\nfour\r\n");
    std::ofstream(dir_ / "lf.txt", std::ios::binary) << "a\nb\r\nc";
    // Both kinds of line end may be mixed in one file, and a last line without any still counts.
    EXPECT_EQ(*ReadTextLines((dir_ / "lf.txt").string()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(ReadTextLines((dir_ / "none.txt").string()).has_value());
}

TEST_F(FilesTest, RewrittenLinesLeaveNoTailOfALongerFileAndStampsFollowTheFile) {
    const std::string p = (dir_ / "work.prn").string();
    EXPECT_FALSE(StampOf(p).has_value());
    ASSERT_TRUE(RewriteTextLines(p, {"a much longer first version", "of two lines"}));
    // Shorter than the first version on purpose: text written over the old without cutting the
    // file would leave its tail behind.
    ASSERT_TRUE(RewriteTextLines(p, {"short"}));
    std::ifstream in(p, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "short\r\n");
    const auto stamp = StampOf(p);
    ASSERT_TRUE(stamp.has_value());
    // Five letters and CR LF.
    EXPECT_EQ(stamp->size, 7);
    // Only the time changes, not the size, so the stamp must take in both. Setting the time back
    // an hour avoids relying on how finely the disk records it.
    fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(1));
    EXPECT_NE(StampOf(p), stamp);
    EXPECT_FALSE(StampOf(dir_.string()).has_value()); // a folder is no file
    // The folder "no" does not exist, so the write fails and says so.
    EXPECT_FALSE(RewriteTextLines((dir_ / "no" / "such.prn").string(), {"x"}));
}

TEST_F(FilesTest, WildcardsMatchLikeDos) {
    struct Case { const char* pattern; const char* name; bool match; };
    // "*.*" also takes names without a dot, "*." takes only those, "?" stands for exactly one
    // character, and an empty name does not match "*.DAT".
    const Case cases[] = {
        {"*.SCH", "season.sch", true},  {"*.SCH", "season.sch.bak", false}, {"*.*", "readme", true},
        {"*.", "readme", true},         {"*.", "Season.SCH", false},        {"S?ASON.*", "Season.SCH", true},
        {"?", "ab", false},             {"*", "anything.x", true},          {"A*B*C", "aXbYc", true},
        {"A*B*C", "aXbYd", false},      {"*.DAT", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
    EXPECT_EQ(ListFiles(dir_.string(), "*.sch"), (std::vector<std::string>{"Season.SCH"}));
    EXPECT_EQ(ListFiles(dir_.string(), "*."), (std::vector<std::string>{"readme"}));
    EXPECT_EQ(ListFiles(dir_.string(), "*.*").size(), 3u); // the folder is not a file
}

TEST(PlainNameTest, AbsolutePathsAndParentFoldersRefused) {
    struct Case { const char* name; bool plain; };
    // Both kinds of slash count, at the start as well as between parts, and so does a drive
    // letter. Only a part that is exactly ".." is refused, so "..x" passes.
    const Case cases[] = {{"TEAM.DAT", true}, {"SUB\\TEAM.DAT", true}, {"..\\TEAM.DAT", false},
                          {"a/../b", false},  {"/etc/passwd", false},  {"\\TEAM.DAT", false},
                          {"C:TEAM.DAT", false}, {"", false},          {"..x", true}};
    for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

} // namespace
} // namespace krv::platform
