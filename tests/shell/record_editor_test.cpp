// The schedule editor on generated schedule files: scripted keys on the
// memory console, the file's bytes checked afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "shell/record_editor.h"
#include "support/console_fixture.h"
#include "support/peek_input.h"
#include "support/temp_folder.h"

namespace krv::shell {
namespace {

using console::KeyDel;
using console::KeyDown;
using console::KeyEsc;
using console::KeyF2;
using console::KeyIns;

// Builds a record as the editor stores it: the delete mark at byte 0, the date at 2 to 9, the
// games from 10 on. The date must have exactly eight characters and the games must fit behind it,
// or the record changes its length and shifts the ones after it.
std::string DayRecord(int recLen, const std::string& date, const std::string& games = "") {
    std::string rec(static_cast<std::size_t>(recLen), ' ');
    rec.replace(2, 8, date);
    rec.replace(10, games.size(), games);
    return rec;
}

// The header is record 1, so the first date is record 2 and starts at byte recLen.
std::string Schedule(int recLen, const std::vector<std::string>& dates) {
    std::string bytes = ScheduleHeaderRecord(recLen);
    for (const std::string& d : dates) bytes += DayRecord(recLen, d, "2041ABOR2041NTID");
    return bytes;
}

// The header's date field comes out as the first element, eight zero bytes. A partial record at
// the end is left out by the loop condition.
std::vector<std::string> Dates(const std::string& bytes, int recLen) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + static_cast<std::size_t>(recLen) <= bytes.size(); at += static_cast<std::size_t>(recLen))
        out.push_back(bytes.substr(at + 2, 8));
    return out;
}

// The leading colons are needed because plain testing means krv::testing here. The session
// reference is taken from f, so f has to be declared before s.
struct ScheduleEditor : ::testing::Test {
    testing::ConsoleFixture f;
    Session& s = *f.s;
    testing::TempFolder dir;

    // Keys must be queued before the editor is called, as it reads them while it runs.
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) f.in.PushKey(k);
    }
    // The listed dates as shown in the browser's first column (rows 6..20).
    std::vector<std::string> ShownDates(int left) const {
        std::vector<std::string> out;
        for (int r = 6; r <= 20; ++r) {
            // The text counts from 0 and the screen from 1: with left at 4, the date is read from
            // columns 6 to 13.
            const std::string t = f.con.RowText(r).substr(static_cast<std::size_t>(left + 1), 8);
            // Blank rows are dropped, so the result has one element per date shown and is empty
            // for an empty list.
            if (t != std::string(8, ' ')) out.push_back(t);
        }
        return out;
    }
};

TEST_F(ScheduleEditor, ANewFileGetsItsHeaderAndAnEmptyList) {
    for (const bool present : {false, true}) { // an empty file counts as absent
        const std::string path = dir / (present ? "EMPTY.SCH" : "NEW.SCH");
        if (present) dir.Write("EMPTY.SCH", "");
        Keys({KeyEsc});
        // The blanks behind the path must be trimmed, since the file is read back below under its
        // exact name.
        EditSchedule(s, path + "   ");
        const auto bytes = dir.Read(present ? "EMPTY.SCH" : "NEW.SCH");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, ScheduleHeaderRecord(430));
        // The header is also checked byte by byte, since the comparison above would accept
        // whatever ScheduleHeaderRecord builds.
        EXPECT_EQ((*bytes)[0], 'D');
        EXPECT_EQ(bytes->substr(2, 8), std::string(8, '\0'));
        EXPECT_TRUE(ShownDates(4).empty());
        EXPECT_NE(f.con.RowText(5).find("Highlight Record  F2=Sort By Date"), std::string::npos);
    }
}

// Dates are ordered by month, then day, before the year: 12/31/40 lands behind 05/01/41 although
// it is the earlier day. F2 rewrites the file itself, not just the list.
TEST_F(ScheduleEditor, SortKeepsTheHeaderFirstAndOrdersDatesMonthFirst) {
    dir.Write("S.SCH", Schedule(430, {"05/01/41", "12/31/40", "04/02/41", "04/01/41"}));
    Keys({KeyF2, KeyEsc});
    EditSchedule(s, dir / "S.SCH");
    const auto bytes = dir.Read("S.SCH");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 430), ScheduleHeaderRecord(430));
    const std::vector<std::string> sorted{"04/01/41", "04/02/41", "05/01/41", "12/31/40"};
    EXPECT_EQ(Dates(*bytes, 430), (std::vector<std::string>{std::string(8, '\0'), sorted[0], sorted[1], sorted[2], sorted[3]}));
    EXPECT_EQ(ShownDates(4), sorted);
    // The games went with their dates.
    EXPECT_EQ(bytes->substr(430 + 10, 16), "2041ABOR2041NTID");
}

// Only Y deletes; N and Enter (13) leave the entry alone.
TEST_F(ScheduleEditor, DelHidesTheEntryButTheRecordStays) {
    struct Case {
        int answer;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{'y', {"04/01/41"}}, Case{'n', {"04/01/41", "04/02/41"}},
                          Case{13, {"04/01/41", "04/02/41"}}}) {
        const std::string original = Schedule(430, {"04/01/41", "04/02/41"});
        dir.Write("D.SCH", original);
        Keys({KeyDown, KeyDel, c.answer, KeyEsc});
        EditSchedule(s, dir / "D.SCH");
        const auto bytes = dir.Read("D.SCH");
        ASSERT_TRUE(bytes);
        ASSERT_EQ(bytes->size(), original.size());
        EXPECT_EQ(Dates(*bytes, 430), Dates(original, 430));
        // The cursor was moved to the second date, which is record 3 and starts at 2 * 430 = 860.
        // Deleting changes this one byte and nothing behind it.
        EXPECT_EQ((*bytes)[860], c.shown.size() == 1 ? 'D' : ' ') << c.answer;
        EXPECT_EQ(bytes->substr(861), original.substr(861));
        EXPECT_EQ(ShownDates(4), c.shown) << c.answer;
        // Once answered, the question gives way to the frame's line again. Code 196 does not fit a
        // signed char, hence the cast.
        EXPECT_EQ(f.con.RowText(21).substr(5, 21), std::string(21, static_cast<char>(196)));
    }
}

TEST_F(ScheduleEditor, TheFormShowsSevenOrFifteenGameRows) {
    // A game takes 28 bytes after the 10 of mark and date: (430 - 10) / 28 = 15 rows, and (210 -
    // 10) / 28 = 7 with 4 bytes left over.
    for (const int recLen : {210, 430}) {
        dir.Write("R.SCH", Schedule(recLen, {"04/01/41"}));
        // Otherwise rows left on the console by the form before would be counted with the new
        // ones.
        console::ClearScreen(s);
        Keys({KeyEsc});
        int recNo = 2;
        EditRecord(s, dir / "R.SCH", recNo, recLen, ScheduleLayout(recLen));
        int rows = 0;
        // "AT" stands at offset 30: the visitors start at 21, take eight characters, and a blank
        // follows.
        for (int r = 1; r <= 25; ++r) rows += f.con.RowText(r).substr(30, 2) == "AT";
        EXPECT_EQ(rows, recLen == 430 ? 15 : 7);
        EXPECT_EQ(f.con.RowText(5).substr(21, 15), "Date: 04/01/41 ");
        EXPECT_EQ(f.con.RowText(7).substr(21, 21), "2041ABOR AT 2041NTID ");
        EXPECT_EQ(dir.Read("R.SCH"), Schedule(recLen, {"04/01/41"})) << "left unchanged";
    }
}

TEST_F(ScheduleEditor, InsThenEscAppendsARecordWithBlankFields) {
    dir.Write("I.SCH", Schedule(430, {"04/01/41"}));
    Keys({KeyIns});
    f.in.PushKeys("04/09/41");
    // The first Esc closes the form and stores the record, the second leaves the list.
    Keys({KeyEsc, KeyEsc});
    EditSchedule(s, dir / "I.SCH");
    const auto bytes = dir.Read("I.SCH");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 3u * 430);
    EXPECT_EQ(bytes->substr(860), DayRecord(430, "04/09/41"));
    EXPECT_EQ(ShownDates(4), (std::vector<std::string>{"04/01/41", "04/09/41"}));
}

TEST_F(ScheduleEditor, AnEditedGameIsWrittenIntoItsSlot) {
    dir.Write("G.SCH", Schedule(210, {"04/01/41"}));
    // Enter edits the selected date; Tab past the date and the first slot.
    Keys({console::KeyEnter, console::KeyTab, console::KeyTab, console::KeyTab, console::KeyTab});
    f.in.PushKeys("2041NTID2041ABOR/N:2");
    Keys({KeyEsc, KeyEsc});
    EditSchedule(s, dir / "G.SCH");
    const auto bytes = dir.Read("G.SCH");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 2u * 210);
    // Slots are 28 bytes: the first runs from 10 to 37, the second from 38. The first must come
    // back unchanged.
    EXPECT_EQ(bytes->substr(210 + 10, 28), "2041ABOR2041NTID            ");
    EXPECT_EQ(bytes->substr(210 + 38, 28), "2041NTID2041ABOR/N:2        ");
}

TEST(ScheduleEditorFile, AFileOfBrokenRecordsIsRefusedUntouched) {
    testing::TempFolder dir;
    // None of these sizes is a multiple of 210 or 430: 500 is 430 + 70, 211 is 210 + 1 and 431 is
    // 430 + 1.
    for (const std::size_t size : {500u, 211u, 431u}) {
        testing::PeekFixture f;
        const std::string odd(size, 'x');
        dir.Write("BAD.SCH", odd);
        std::string shown;
        // The screen is copied while the editor waits for a key, since the message box may be gone
        // once Esc has closed it.
        f.in.onWait = [&] { shown = f.Screen(); };
        f.in.keys.PushKey(console::KeyEsc); // the message box
        EditSchedule(*f.s, dir / "BAD.SCH");
        EXPECT_EQ(dir.Read("BAD.SCH"), odd) << size;
        EXPECT_NE(shown.find("BAD.SCH"), std::string::npos) << size;
        EXPECT_NE(shown.find("whole number"), std::string::npos) << shown;
        // The single Esc answers the box, and the editor returns without opening a list that would
        // need another key.
        EXPECT_EQ(f.in.keys.Pending(), 0u);
    }
}

TEST_F(ScheduleEditor, ARecordPastTheEndOnlyBeeps) {
    const std::string original = Schedule(430, {"04/01/41"});
    dir.Write("P.SCH", original);
    const int beeps = f.con.Beeps();
    // The file has two records, the header and one date, so 3 is the first number past its end. No
    // key is queued: the form must not open.
    int recNo = 3;
    EditRecord(s, dir / "P.SCH", recNo, 430, ScheduleLayout(430));
    EXPECT_EQ(f.con.Beeps(), beeps + 1);
    EXPECT_EQ(dir.Read("P.SCH"), original);
}

TEST_F(ScheduleEditor, PagingShowsTheNextDatesAndBack) {
    // The 430-byte list holds 7 columns of 15 dates a page.
    std::vector<std::string> dates;
    // Day d becomes month 4 + d / 31 and day d % 31 + 1, so 1 gives 04/02/41, 31 gives 05/01/41
    // and 110 gives 07/18/41. The dates rise without repeating, though some, such as 04/31, are
    // not in the calendar.
    for (int d = 1; d <= 110; ++d) dates.push_back("0" + std::to_string(4 + d / 31) + "/" + (d % 31 < 9 ? "0" : "") +
                                                   std::to_string(d % 31 + 1) + "/41");
    dir.Write("L.SCH", Schedule(430, dates));
    Keys({console::KeyPgDn, KeyEsc});
    EditSchedule(s, dir / "L.SCH");
    // 7 * 15 = 105 dates fill the first page, which leaves five for the first column of the
    // second.
    EXPECT_EQ(ShownDates(4), (std::vector<std::string>(dates.begin() + 105, dates.begin() + 110)));
    Keys({console::KeyPgDn, console::KeyPgUp, KeyEsc});
    EditSchedule(s, dir / "L.SCH");
    EXPECT_EQ(ShownDates(4), (std::vector<std::string>(dates.begin(), dates.begin() + 15)));
}

} // namespace
} // namespace krv::shell
