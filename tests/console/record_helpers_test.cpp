/*
 * Checks the helpers that sort, measure, read and search files made of fixed-length records or
 * text lines. Each test writes a small file into a temporary folder, calls one helper and compares
 * the result, and often the file's bytes, with what is expected. Record numbers, key columns and
 * offsets count from 1. Tests of failures also check the message or beep and that the file was
 * left alone; those that meet a message box push a key first so that the wait can end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/record_helpers.h"
#include "support/peek_input.h"
#include "support/temp_folder.h"

namespace krv::console {
namespace {

using krv::testing::PeekFixture;
using krv::testing::TempFolder;

std::string Join(const std::vector<std::string>& v) {
    std::string t;
    for (const auto& x : v) t += x;
    return t;
}

class RecordFileTest : public ::testing::Test {
protected:
    // The screen is copied whenever the code waits for a key, so a test can examine the message
    // after the call has returned.
    RecordFileTest() { f.in.onWait = [this] { screen = f.Screen(); }; }
    TempFolder dir;
    PeekFixture f;
    std::string screen;
};

TEST_F(RecordFileTest, SortFileOrdersRecordsByTheKeyField) {
    // 4-byte records keyed on bytes 1-2. Equal keys come out in the order the
    // quicksort leaves them (AA4, AA6, AA2), and keys compare as unsigned
    // bytes, so 0xE9 sorts after "a".
    struct Case {
        std::vector<std::string> records, sorted;
    };
    // The literal "\xE9" is kept apart from "E7;" because a hex escape takes in all hex digits
    // that follow, and E and 7 are hex digits.
    const std::vector<Case> cases = {
        {{"BB1;"}, {"BB1;"}},
        {{"DD1;", "AA2;", "CC3;", "AA4;", "BB5;", "AA6;", "\xE9" "E7;", "aa8;"},
         {"AA4;", "AA6;", "AA2;", "BB5;", "CC3;", "DD1;", "aa8;", "\xE9" "E7;"}},
        {{"AA1;", "BB2;", "CC3;"}, {"AA1;", "BB2;", "CC3;"}},
    };
    for (const Case& c : cases) {
        dir.Write("TEAMS.IDX", Join(c.records));
        EXPECT_TRUE(SortFile(*f.s, dir / "TEAMS.IDX", 4, 1, 2));
        EXPECT_EQ(dir.Read("TEAMS.IDX"), Join(c.sorted));
    }
    EXPECT_EQ(f.con.Beeps(), 0);
    // SortFile must not leave its temporary file next to the sorted one.
    EXPECT_FALSE(dir.Exists("TEAMS.IDX.~new"));
}

TEST_F(RecordFileTest, SortFileKeepsEveryRecordOfALargeFile) {
    // 3000 records of 10 bytes keyed on bytes 4-6, many keys repeated.
    std::vector<std::string> records;
    // The running number in the last four bytes makes each record unique, while 503 possible keys
    // for 3000 records force repeats. For i = 1 the key is 7919 % 503 = 374 and the record is
    // "0013740001".
    for (int i = 0; i < 3000; ++i) {
        char rec[32];
        std::snprintf(rec, sizeof rec, "%03d%03d%04d", i % 7, (i * 7919) % 503, i);
        records.push_back(rec);
    }
    dir.Write("BIG.DAT", Join(records));
    ASSERT_TRUE(SortFile(*f.s, dir / "big.dat", 10, 4, 3)); // found without regard to case
    const std::string out = *dir.Read("BIG.DAT");
    std::vector<std::string> got;
    for (std::size_t at = 0; at < out.size(); at += 10) got.push_back(out.substr(at, 10));
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [](const std::string& a, const std::string& b) { return a.substr(3, 3) < b.substr(3, 3); }));
    // Sorting both sides by the whole record removes the order among equal keys from the
    // comparison, so a lost, doubled or damaged record shows up.
    std::sort(got.begin(), got.end());
    std::sort(records.begin(), records.end());
    EXPECT_EQ(got, records);
}

TEST_F(RecordFileTest, EmptyFileBeepsAndPrintsSortError) {
    dir.Write("EMPTY.DAT", "");
    // The error text appears at the cursor: column 10 is index 9 in the row read back below.
    f.con.SetCursor(5, 10);
    EXPECT_FALSE(SortFile(*f.s, dir / "EMPTY.DAT", 4, 1, 2));
    EXPECT_EQ(f.con.Beeps(), 1);
    EXPECT_EQ(f.Row(5).substr(9, 12), " Sort Error ");
    EXPECT_EQ(dir.Read("EMPTY.DAT"), "");
}

TEST_F(RecordFileTest, FileThatIsNotWholeRecordsIsRefusedAndLeftAsItWas) {
    const std::string bytes = "DD1;AA2;C"; // two records and a stray byte
    dir.Write("ODD.DAT", bytes);
    f.in.keys.PushKey(13);
    EXPECT_FALSE(SortFile(*f.s, dir / "ODD.DAT", 4, 1, 2));
    EXPECT_NE(screen.find("9 bytes are not"), std::string::npos) << screen;
    EXPECT_NE(screen.find("4-byte records"), std::string::npos) << screen;
    EXPECT_NE(screen.find("ODD.DAT"), std::string::npos) << screen;
    EXPECT_EQ(dir.Read("ODD.DAT"), bytes);
    EXPECT_EQ(f.in.keys.Pending(), 0u);
}

TEST_F(RecordFileTest, MissingFileIsReportedAndNotCreated) {
    f.in.keys.PushKey(13);
    // Unlike CheckFileSize, which creates a missing file, SortFile must leave the folder as it
    // was.
    EXPECT_FALSE(SortFile(*f.s, dir / "NONE.DAT", 4, 1, 2));
    EXPECT_NE(screen.find("could not be read"), std::string::npos) << screen;
    EXPECT_FALSE(dir.Exists("NONE.DAT"));
}

TEST_F(RecordFileTest, CheckFileSizeWantsWholeRecords) {
    // 324 bytes are two records of 162, and 325 leave one byte over. A record length of 0 must
    // give false rather than a division by zero.
    const std::vector<std::tuple<std::size_t, int, bool>> cases = {
        {324, 162, true}, {325, 162, false}, {0, 162, true}, {162, 162, true}, {161, 162, false}, {10, 0, false},
    };
    for (const auto& [size, recLen, ok] : cases) {
        dir.Write("SCH.DAT", std::string(size, 'x'));
        EXPECT_EQ(CheckFileSize(dir / "SCH.DAT", recLen), ok) << size << " / " << recLen;
    }
    // A missing file is created empty, and an empty file is whole.
    EXPECT_TRUE(CheckFileSize(dir / "NEW.SCH", 162));
    EXPECT_EQ(dir.Read("NEW.SCH"), "");
}

TEST_F(RecordFileTest, ReadRecFieldReadsFromTheRecordStart) {
    dir.Write("R.DAT", "abcdefghijKLMNOPQRST");
    const std::string file = dir / "R.DAT";
    struct Case {
        int recNo, offset, count;
        std::string field;
    };
    // Record 2, offset 3 starts at byte (2 - 1) * 10 + 3 = 13, which gives "MNOP". A field may run
    // on into the next record, as "hijKL" does; at the end of the file it is cut short, and beyond
    // it the result is empty.
    for (const Case& c : {Case{1, 1, 3, "abc"}, Case{2, 3, 4, "MNOP"}, Case{2, 9, 5, "ST"}, Case{3, 1, 2, ""},
                          Case{1, 8, 5, "hijKL"}}) {
        EXPECT_EQ(ReadRecField(file, c.recNo, 10, c.offset, c.count), c.field) << c.recNo << "," << c.offset;
        EXPECT_EQ(RecField(*dir.Read("R.DAT"), c.recNo, 10, c.offset, c.count), c.field);
    }
    // A missing file gives nullopt, which callers can tell from the empty string of a record past
    // the end.
    EXPECT_EQ(ReadRecField(dir / "MISSING.DAT", 1, 10, 1, 3), std::nullopt);
}

TEST_F(RecordFileTest, FindLineInFileMatchesKeyColumnsWithoutCaseOrTrailingBlanks) {
    dir.Write("TEAMS.LST", "* header nyy\r\nabc  nyy   rest  \r\nDEF  BOS\nghi  Sea1\r\n");
    const std::string file = dir / "teams.lst";
    struct Case {
        std::string key;
        int start, length;
        std::string result;
    };
    // A match returns the whole line in upper case without trailing blanks. "SEA" over 4 columns
    // fails because the file has "SEA1" there, and "header" fails although it stands in columns
    // 3-8, since its line starts with "*". "1" means no match and "0" below means no file.
    for (const Case& c : {Case{"nyy  ", 6, 5, "ABC  NYY   REST"}, Case{"BOS", 6, 3, "DEF  BOS"},
                          Case{"sea", 6, 3, "GHI  SEA1"}, Case{"SEA", 6, 4, "1"}, Case{"header", 3, 6, "1"},
                          Case{"XYZ", 6, 3, "1"}})
        EXPECT_EQ(FindLineInFile(file, c.key, c.start, c.length), c.result) << c.key;
    EXPECT_EQ(FindLineInFile(dir / "NONE.LST", "NYY", 6, 3), "0");
}

} // namespace
} // namespace krv::console
