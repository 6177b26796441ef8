/*
 * Decides from raw bytes whether a season file or a game-result file can be used, and gives the
 * reason as text, with an empty string for a pass. SeasonFileProblem goes from the whole to the
 * parts: record size, header, closing record, then the counters and key order of each record,
 * stopping at the first problem. The order matters, since the later steps rely on whole records
 * and on a header count that the earlier ones have confirmed.
 */
#include "records/stats_checks.h"

#include <algorithm>
#include <cstring>

#include "shared/stats_data.h"

namespace krv::records {

namespace {

constexpr int FirstCounter = 30; // every counter of a season record lies after the key and hand letter
constexpr int DaysInYear = 366;

std::string Range(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

// "record 7 (A41 Borealis   Fengren, Bram)": file records count from 1, the header first.
std::string RecordName(const unsigned char* rec, long number) {
    std::string key(reinterpret_cast<const char*>(rec), StatKeyLen);
    // Zero bytes become blanks and are then trimmed at the end, so a key with nothing else in it
    // yields just "record 7".
    std::replace(key.begin(), key.end(), '\0', ' ');
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return "record " + std::to_string(number) + (key.empty() ? "" : " (" + key + ")");
}

bool IsSentinelKey(const unsigned char* rec) {
    return std::all_of(rec, rec + StatKeyLen, [](unsigned char c) { return c == 'Z'; });
}

// The highest value the counter at this offset may hold.
int CounterLimit(int recLen, int offset) {
    // The record length is what tells the pitcher table from the others here, since an offset
    // alone does not say which table it belongs to.
    if (recLen == PitcherRecLen && offset == pit::LastDay) return DaysInYear;
    return MaxSeasonCounter;
}

std::string CounterProblem(const unsigned char* rec, int recLen, long number) {
    for (int off = FirstCounter; off + 4 <= recLen; off += 4) {
        const int v = GetLE32(rec + off);
        const int limit = CounterLimit(recLen, off);
        if (v < 0 || v > limit)
            return RecordName(rec, number) + " holds " + std::to_string(v) + " at offset " + std::to_string(off) +
                   ", outside " + Range(0, limit);
    }
    return "";
}

std::string HeaderProblem(const unsigned char* header, int recLen, long records) {
    if (std::any_of(header, header + FirstCounter, [](unsigned char c) { return c != 0; }))
        return "its header record (record 1) does not begin with zero bytes";
    const long n = GetLE32(header + StatCountOffset);
    // The count leaves out the header but includes the closing record: ten players give n = 11 and
    // records = 12. Passing also means at least two records, so the last one is never the header.
    if (n < 1 || n + 1 != records)
        return "its header counts " + std::to_string(n) + " records but the file holds " +
               std::to_string(records - 1) + " after the header";
    if (recLen == BatterRecLen) {
        const int games = GetLE32(header + StatGamesOffset);
        if (games < 0 || games > MaxSeasonCounter)
            return "its header counts " + std::to_string(games) + " games played, outside " +
                   Range(0, MaxSeasonCounter);
    }
    return "";
}

} // namespace

std::string SeasonFileProblem(const std::vector<unsigned char>& bytes, int recLen) {
    const auto len = static_cast<std::size_t>(recLen);
    if (bytes.size() % len != 0)
        return "it ends in a partial record (" + std::to_string(bytes.size()) + " bytes, records of " +
               std::to_string(recLen) + ")";
    const long records = static_cast<long>(bytes.size() / len);
    // Zero bytes pass the remainder test above, so this must come before the header is read.
    if (records == 0) return "it holds no header record";
    if (std::string why = HeaderProblem(bytes.data(), recLen, records); !why.empty()) return why;
    // Records 2..records-1 hold players in strictly ascending key order; the
    // last one is the sentinel, whose key sorts after every player's.
    const unsigned char* last = bytes.data() + (records - 1) * len;
    if (!IsSentinelKey(last))
        return "its last record (record " + std::to_string(records) + ") is not the closing record of \"Z\" keys";
    for (long r = 2; r <= records; ++r) {
        const unsigned char* rec = bytes.data() + (r - 1) * len;
        if (std::string why = CounterProblem(rec, recLen, r); !why.empty()) return why;
        // Record 2 follows the header and has no earlier key to compare with. Equal keys are
        // refused too. The closing record takes part, so a key starting with a lower-case "a"
        // fails there, as it sorts after "Z".
        if (r > 2 && std::memcmp(rec - len, rec, StatKeyLen) >= 0)
            return RecordName(rec, r) + " is out of key order: it does not sort after record " +
                   std::to_string(r - 1);
    }
    return "";
}

std::string GameResultsProblem(const std::vector<unsigned char>& bytes) {
    const auto len = static_cast<std::size_t>(GameResultRecLen);
    // An empty file passes, unlike an empty season file: it simply holds no games yet.
    if (bytes.size() % len != 0)
        return "the file ends in a partial record (" + std::to_string(bytes.size()) + " bytes, records of " +
               std::to_string(GameResultRecLen) + ")";
    // The five counts of each team: runs, hits, errors, left on base, double plays.
    constexpr int TeamCounts[] = {14, 18, 22, 26, 30, 48, 52, 56, 60, 64};
    // Both teams share one record, the second team's counts lying 34 bytes after the first's, such
    // as runs at 14 and 48.
    for (std::size_t at = 0; at < bytes.size(); at += len) {
        for (int off : TeamCounts) {
            const int v = GetLE32(bytes.data() + at + static_cast<std::size_t>(off));
            if (v < 0 || v > MaxGameCounter)
                return "game " + std::to_string(at / len + 1) + " holds " + std::to_string(v) + " at offset " +
                       std::to_string(off) + ", outside " + Range(0, MaxGameCounter);
        }
    }
    return "";
}

} // namespace krv::records
