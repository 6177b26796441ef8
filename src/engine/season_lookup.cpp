#include "engine/season_lookup.h"

#include <algorithm>
#include <cstring>

#include "console/text.h"

namespace krv::engine {
namespace {

// The one binary search behind the three lookups; the tables differ only in
// their record length, which the table carries.
void FindStatRecord(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                    int& found, int& pos) {
    found = 0;
    pos = lo;
    if (table.Empty() || keyStart < 1 || keyLen < 0 || keyStart - 1 + keyLen > table.recLen) return;
    int high = std::min(hi, table.capacity);
    pos = std::max(pos, 0);
    while (pos <= high) {
        const int mid = (pos + high) / 2;
        const std::string_view k(reinterpret_cast<const char*>(table.Rec(mid)) + keyStart - 1,
                                 static_cast<std::size_t>(keyLen));
        const int c = k.compare(key); // char_traits<char> compares as unsigned bytes
        if (c == 0) {
            found = mid;
            return;
        }
        if (c < 0) {
            pos = mid + 1;
        } else {
            high = mid - 1;
        }
    }
}

} // namespace

SeasonKeyBuffer::SeasonKeyBuffer(const std::string& league, const std::string& teamName,
                                 const std::string& rosterName) {
    // Each field is cut to its width; a shorter one leaves blanks after it.
    bytes.fill(' ');
    auto put = [this](std::size_t at, const std::string& field, std::size_t width) {
        field.copy(bytes.data() + at, std::min(field.size(), width));
    };
    put(0, league, 1);
    put(1, teamName, 12);
    put(13, rosterName, 16);
}

SeasonKeyBuffer::SeasonKeyBuffer(const SeasonKeyBuffer& team, const std::string& rosterName) : bytes(team.bytes) {
    std::fill(bytes.begin() + 13, bytes.end(), ' ');
    // The name's first 16 bytes at most, in two fixed-size copies that
    // overlap (a name is copied for every look-up of every game).
    char* out = bytes.data() + 13;
    const char* in = rosterName.data();
    const std::size_t n = std::min<std::size_t>(rosterName.size(), 16);
    if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
    }
}

std::string SeasonKey(const std::string& league, const std::string& teamName, const std::string& rosterName) {
    return std::string(SeasonKeyBuffer(league, teamName, rosterName).View());
}

void FindBatStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos) {
    FindStatRecord(table, keyStart, keyLen, lo, hi, key, found, pos);
}

void FindPitStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos) {
    FindStatRecord(table, keyStart, keyLen, lo, hi, key, found, pos);
}

void FindFldStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos) {
    FindStatRecord(table, keyStart, keyLen, lo, hi, key, found, pos);
}

} // namespace krv::engine
