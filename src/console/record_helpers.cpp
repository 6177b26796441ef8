/*
 * Reads, sorts and checks files of fixed-length records, and looks up keyed lines in text files.
 * SortFile loads the whole file into memory, QSortRecs reorders the records there, taking its keys
 * through RecField, and the file is replaced only after the sort has finished. QSortRecs does not
 * check the record length or the key position itself, so SortFile tests them before calling it.
 */
#include "console/record_helpers.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "console/printing.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"

namespace krv::console {
namespace {

std::string UpperTrimmed(const std::string& text) {
    std::string s = RTrim(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Record and offset both count from 1: record 3 of 20-byte records at offset 5 gives 20 x 2 + 4 =
// index 44. Both must be at least 1, because a smaller value would wrap round in the unsigned
// arithmetic; the two field readers test for that first.
std::size_t RecordStart(int recNo, int recLen, int offset) {
    return static_cast<std::size_t>(recLen) * static_cast<std::size_t>(recNo - 1) + static_cast<std::size_t>(offset - 1);
}

// Both records must lie wholly inside bytes and must differ, since swap_ranges needs ranges that
// do not overlap.
void SwapRecords(std::string& bytes, int a, int b, int recLen) {
    std::swap_ranges(bytes.begin() + static_cast<long>(RecordStart(a, recLen, 1)),
                     bytes.begin() + static_cast<long>(RecordStart(a + 1, recLen, 1)),
                     bytes.begin() + static_cast<long>(RecordStart(b, recLen, 1)));
}

} // namespace

std::string RecField(const std::string& bytes, int recNo, int recLen, int offset, int count) {
    if (recNo < 1 || offset < 1 || count < 1) return {};
    const std::size_t at = RecordStart(recNo, recLen, offset);
    // substr stops at the end of the bytes, so a field running past it comes back short. The field
    // is not held to its record: a count larger than what is left of the record runs on into the
    // next one.
    return at < bytes.size() ? bytes.substr(at, static_cast<std::size_t>(count)) : std::string();
}

std::optional<std::string> ReadRecField(const std::string& path, int recNo, int recLen, int offset, int count) {
    std::ifstream in(platform::ResolvePath("", path), std::ios::binary);
    if (!in) return std::nullopt;
    // Tested after the open, so a file that cannot be opened gives nullopt whatever the numbers
    // are, while bad numbers on a readable file give an empty field.
    if (recNo < 1 || offset < 1 || count < 1) return std::string();
    in.seekg(static_cast<std::streamoff>(RecordStart(recNo, recLen, offset)));
    std::string field(static_cast<std::size_t>(count), '\0');
    in.read(field.data(), count);
    // A short read sets the stream's fail state, but gcount still tells how many bytes arrived;
    // the resize drops the zero filler behind them.
    field.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return field;
}

bool QSortRecs(std::string& bytes, int lo, int hi, int recLen, int keyOffset, int keyLen) {
    // An empty file arrives as lo 1, hi 0, and (1 + 0) / 2 is 0, so it is refused. A single record
    // gives 1, skips the loop and counts as sorted.
    if ((lo + hi) / 2 < 1) return false;
    auto key = [&](int r) { return RecField(bytes, r, recLen, keyOffset, keyLen); };
    // Each pass partitions lo..hi; the smaller side is sorted by recursion and
    // the larger by the loop, so the depth stays small on any file. The
    // ranges are disjoint, so the order of the two sorts changes nothing.
    while (lo < hi) {
        // The pivot key is a copy because the swaps below may move the record it came from.
        const std::string pivot = key((lo + hi) / 2);
        int i = lo, j = hi;
        while (i <= j) {
            while (key(i) < pivot) ++i;
            while (pivot < key(j)) --j;
            if (i <= j) {
                if (i != j) SwapRecords(bytes, i, j, recLen);
                ++i;
                --j;
            }
        }
        // Here j < i, and a record left between them has a key equal to the pivot and is already
        // in place. With lo 1, hi 10, j 3 and i 5, the sides measure 2 and 5, so 1..3 is sorted by
        // recursion and the loop goes on with 5..10.
        if (j - lo < hi - i) {
            if (j > lo) QSortRecs(bytes, lo, j, recLen, keyOffset, keyLen);
            lo = i;
        } else {
            if (i < hi) QSortRecs(bytes, i, hi, recLen, keyOffset, keyLen);
            hi = j;
        }
    }
    return true;
}

bool SortFile(Session& s, const std::string& path, int recLen, int keyOffset, int keyLen) {
    const std::string file = platform::ResolvePath("", path);
    if (recLen < 1 || keyOffset < 1 || keyLen < 1) {
        ShowMessageBox(s, "The sort key lies outside the records of:|" + BoxLines(file));
        return false;
    }
    std::optional<std::string> bytes = platform::ReadWholeFile(file);
    if (!bytes) {
        ShowMessageBox(s, "This file could not be read, so it was not sorted:|" + BoxLines(file));
        return false;
    }
    const std::size_t size = bytes->size(), len = static_cast<std::size_t>(recLen);
    // An empty file passes this test, as 0 is a multiple of every length; QSortRecs turns it away
    // below.
    if (size % len != 0) {
        ShowMessageBox(s, "This file was not sorted: its " + std::to_string(size) + " bytes are not|a whole number of " +
                              std::to_string(recLen) + "-byte records:|" + BoxLines(file));
        return false;
    }
    const int n = static_cast<int>(size / len);
    if (!QSortRecs(*bytes, 1, n, recLen, keyOffset, keyLen)) {
        s.con.Beep();
        PrintAt(s, s.con.CursorRow(), s.con.CursorCol(), " Sort Error ", s.ui.CurrentFg + 16 * s.ui.CurrentBg);
        return false;
    }
    if (!platform::ReplaceFile(file, *bytes)) {
        ShowMessageBox(s, "The sorted records could not be written; this file|was left as it was:|" + BoxLines(file));
        return false;
    }
    return true;
}

std::string FindLineInFile(const std::string& path, const std::string& key, int start, int length) {
    const std::string file = platform::ResolvePath("", path);
    if (!platform::FileExists(file)) return "0";
    const std::optional<std::vector<std::string>> lines = platform::ReadTextLines(file);
    if (!lines) return "0";
    const std::string want = UpperTrimmed(key);
    const std::size_t from = static_cast<std::size_t>(std::max(start, 1) - 1);
    const std::size_t count = static_cast<std::size_t>(std::max(length, 0));
    for (const std::string& raw : *lines) {
        if (!raw.empty() && raw[0] == '*') continue;
        const std::string line = UpperTrimmed(raw);
        // With start 3 and length 4, the line "01AB  XYZ" gives "AB  ", which is trimmed to "AB"
        // before the comparison. A line too short to reach start gives an empty part, so it
        // matches a blank key.
        const std::string part = from < line.size() ? line.substr(from, count) : std::string();
        if (UpperTrimmed(part) == want) return line;
    }
    return "1";
}

bool CheckFileSize(const std::string& path, int recLen) {
    const std::string file = platform::ResolvePath("", path);
    // Append mode creates the file without emptying one that already exists, and the temporary
    // stream closes at once, before the size is taken.
    if (!platform::FileExists(file)) std::ofstream(file, std::ios::binary | std::ios::app);
    const long size = platform::FileSize(file);
    // recLen is tested first so that the remainder is never taken by zero; a negative size makes
    // the result false.
    return recLen > 0 && size >= 0 && size % recLen == 0;
}

} // namespace krv::console
