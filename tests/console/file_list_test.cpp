/*
 * Lists real files in a temporary folder through ListFiles and checks which names a mask selects,
 * how they are added to a list and what happens when the list is full. The fixture copies the
 * screen whenever the code under test waits for input, so a message can be checked after its key
 * has been taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/file_list.h"
#include "support/peek_input.h"
#include "support/temp_folder.h"

namespace krv::console {
namespace {

using krv::testing::PeekFixture;
using krv::testing::TempFolder;
using Names = std::vector<std::string>;

// A folder of team files, a document or two and a subfolder.
class FileListTest : public ::testing::Test {
protected:
    FileListTest() {
        // This folder's name matches *.DAT, which lets the tests show that matching folders are
        // left out. The call creates Teams on the way.
        std::filesystem::create_directories(dir.Path() / "Teams" / "old.dat");
        for (const char* name : {"Yankees.dat", "REDSOX.DAT", "notes", "box.html", "A.B", "SEASON.SCH"})
            dir.Write(std::string("Teams/") + name, "x");
        f.in.onWait = [this] { screen = f.Screen(); };
    }
    Names List(const std::string& mask) {
        Names list;
        int count = 0;
        ListFiles(*f.s, mask, list, 100, count);
        EXPECT_EQ(count, static_cast<int>(list.size()));
        return list;
    }

    TempFolder dir;
    PeekFixture f;
    std::string screen;
};

TEST_F(FileListTest, MasksSelectNamesUpperCasedWithoutTheirFolder) {
    // Spelled in lower case although the folder is created as "Teams", so the lookup has to ignore
    // case in folder names too.
    const std::string teams = dir / "teams";
    const std::vector<std::pair<std::string, Names>> cases = {
        {teams + "/*.DAT", {"REDSOX.DAT", "YANKEES.DAT"}}, // a folder is never listed
        {teams + "\\*.dat", {"REDSOX.DAT", "YANKEES.DAT"}},
        {teams + "/*.*", {"A.B", "BOX.HTML", "NOTES", "REDSOX.DAT", "SEASON.SCH", "YANKEES.DAT"}},
        {teams + "/*.", {"NOTES"}},
        // "*. " leaves out only the names with a three-character extension.
        {teams + "/*. ", {"A.B", "BOX.HTML", "NOTES"}},
        {teams + "/?EDSOX.*", {"REDSOX.DAT"}},
        {teams + "/*.SCH  ", {"SEASON.SCH"}},
        {teams + "/*.RTF", {}},
        {dir / "missing/*.*", {}},
    };
    for (const auto& [mask, names] : cases) EXPECT_EQ(List(mask), names) << "'" << mask << "'";
    EXPECT_EQ(screen, "") << "no message for an ordinary listing";
}

TEST_F(FileListTest, NamesFollowTheItemsAlreadyInTheList) {
    Names list{"~Teams", "X.DAT"};
    int count = 2;
    ListFiles(*f.s, dir / "Teams/*.DAT", list, 10, count);
    ListFiles(*f.s, dir / "Teams/*.SCH", list, 10, count);
    // The count goes in as 2 and comes out as 5. Each call sorts only its own names, which is why
    // SEASON.SCH follows YANKEES.DAT.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(list, (Names{"~Teams", "X.DAT", "REDSOX.DAT", "YANKEES.DAT", "SEASON.SCH"}));
}

TEST_F(FileListTest, AFullListStopsWithTheLimitMessage) {
    // Room for two more names; the folder holds six.
    for (const int max : {3, 1}) {
        Names list{"FIRST"};
        int count = 1;
        // Cleared for each round, or the message of the first round would satisfy the check of the
        // second.
        screen.clear();
        // Answers the limit message; the Pending check below proves that the key was taken.
        f.in.keys.PushKey(13);
        ListFiles(*f.s, dir / "Teams/*.*", list, max, count);
        EXPECT_EQ(count, max);
        EXPECT_EQ(static_cast<int>(list.size()), max);
        EXPECT_EQ(list[0], "FIRST");
        if (max == 3) {
            // The two names kept are the first two in sorted order. With a limit of 1 the list is
            // already full, so nothing is added and the message still appears.
            EXPECT_EQ(list, (Names{"FIRST", "A.B", "BOX.HTML"}));
        }
        EXPECT_NE(screen.find("Exceeded program limits on number of files"), std::string::npos) << screen;
        EXPECT_EQ(f.in.keys.Pending(), 0u);
    }
}

} // namespace
} // namespace krv::console
