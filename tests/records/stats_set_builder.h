/*
 * Gathers records in memory and turns them into files in a single step. Game results are appended
 * to one byte buffer as they arrive, while batters, pitchers and fielders share one path that lays
 * out a record and files it in a map under its key. Write then dumps the buffer as it stands and
 * wraps each map in a header and a closing record. RestartRecord stands apart from the builder and
 * returns one record as a string.
 */
#pragma once
// Builds a statistics set on disk from figures a test gives: game results in
// order, and batter, pitcher and fielder records that are sorted by their
// key, headed and closed by the sentinel as the season files are.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shared/le_bytes.h"
#include "shared/stats_data.h"

namespace krv::records::testing {

struct GameSide {
    std::string league, division, team;
    int runs = 0, hits = 0, errors = 0, lob = 0, dp = 0;
};

// The 30-byte record of a restart file: schedule name, date, slot, game in
// the slot, games in the slot and the schedule's game.
inline std::string RestartRecord(const std::string& schedule, const std::string& date, int slot, int slotGame,
                                 int slotGames, int scheduleGame) {
    std::string rec(30, ' ');
    // Padding first and cutting after gives exactly 12 characters for a name of any length: "ABC"
    // gains nine blanks, a 15-letter name loses three. The replacement keeps the string at 30
    // bytes, so the offsets below stay right.
    rec.replace(0, 12, (schedule + std::string(12, ' ')).substr(0, 12));
    rec.replace(12, 8, (date + std::string(8, ' ')).substr(0, 8));
    PutLE16(rec, 20, slot);
    PutLE16(rec, 22, slotGame);
    PutLE16(rec, 24, slotGames);
    PutLE32(rec, 26, scheduleGame);
    return rec;
}

class StatsSetBuilder {
public:
    using Fields = std::vector<std::pair<int, int>>; // (offset, value)

    // Calls set the order of the games in the file, since each record goes on the end. Each side
    // takes 34 bytes, so the home side starts at 34 and the three 14-byte names at 68, 82 and 96.
    // The pitcher names are fixed, the third one empty.
    void Game(const GameSide& vis, const GameSide& home) {
        std::vector<unsigned char> r(GameResultRecLen, 0);
        Side(r.data(), vis);
        Side(r.data() + 34, home);
        PutText(r.data() + 68, "Winner, W", 14);
        PutText(r.data() + 82, "Loser, L", 14);
        PutText(r.data() + 96, "", 14);
        sts_.insert(sts_.end(), r.begin(), r.end());
    }
    void Batter(const std::string& league, const std::string& team, const std::string& name, char hand,
                const Fields& f) {
        Add(batters_, BatterRecLen, league, team, name, hand, f);
    }
    void Pitcher(const std::string& league, const std::string& team, const std::string& name, char hand,
                 const Fields& f) {
        Add(pitchers_, PitcherRecLen, league, team, name, hand, f);
    }
    void Fielder(const std::string& league, const std::string& team, const std::string& name, char hand,
                 const Fields& f) {
        Add(fielders_, FielderRecLen, league, team, name, hand, f);
    }
    // Lines are passed without an ending; Write adds the CR and LF.
    void Highlight(const std::string& line) { sth_.push_back(line); }

    // Writes <dir>/<stem>.STS, .STB, .STP, .STF and, with highlights, .STH.
    void Write(const std::filesystem::path& dir, const std::string& stem) const {
        WriteFile(dir / (stem + ".STS"), sts_);
        WriteFile(dir / (stem + ".STB"), SeasonBytes(batters_, BatterRecLen));
        WriteFile(dir / (stem + ".STP"), SeasonBytes(pitchers_, PitcherRecLen));
        WriteFile(dir / (stem + ".STF"), SeasonBytes(fielders_, FielderRecLen));
        // Without highlights no .STH is created, and one left in the directory by an earlier call
        // stays as it was.
        if (!sth_.empty()) {
            std::ofstream out(dir / (stem + ".STH"), std::ios::binary);
            for (const auto& l : sth_) out << l << "\r\n";
        }
    }

private:
    using Records = std::map<std::string, std::vector<unsigned char>>; // by key

    static void Side(unsigned char* p, const GameSide& s) {
        PutText(p, s.league, 1);
        PutText(p + 1, s.division, 1);
        PutText(p + 2, s.team, 12);
        const int v[] = {s.runs, s.hits, s.errors, s.lob, s.dp};
        // The numbers land at offsets 14, 18, 22, 26 and 30, so the last ends at byte 34, where
        // the next part of the game record begins.
        for (int i = 0; i < 5; ++i) PutLE32(p + 14 + 4 * i, v[i]);
    }
    static void Add(Records& recs, int len, const std::string& league, const std::string& team,
                    const std::string& name, char hand, const Fields& f) {
        std::vector<unsigned char> r(static_cast<std::size_t>(len), 0);
        PutText(r.data(), league, 1);
        PutText(r.data() + 1, team, 12);
        PutText(r.data() + 13, name, 16);
        r[29] = static_cast<unsigned char>(hand);
        // Offsets count from the start of the record, not from the end of the key, and each value
        // takes four bytes, so an offset may be at most len - 4.
        for (auto [off, v] : f) PutLE32(r.data() + off, v);
        // The key is cut from the finished bytes, so the map sorts by just what the file holds. A
        // second record with the same key replaces the first.
        recs[std::string(reinterpret_cast<const char*>(r.data()), StatKeyLen)] = r;
    }
    // Three records give five blocks of len bytes: header, the three in key order, sentinel. An
    // empty map still gives header and sentinel.
    static std::vector<unsigned char> SeasonBytes(const Records& recs, int len) {
        std::vector<unsigned char> out(static_cast<std::size_t>(len), 0);
        // The count is one more than the records held, so three records store 4.
        PutLE32(out.data() + StatCountOffset, static_cast<int>(recs.size()) + 1);
        for (const auto& [key, r] : recs) out.insert(out.end(), r.begin(), r.end());
        std::vector<unsigned char> sentinel(static_cast<std::size_t>(len), 0);
        // A key of Z's sorts behind keys that begin with an earlier capital, which keeps the
        // sentinel last in key order.
        PutText(sentinel.data(), std::string(StatKeyLen, 'Z'), StatKeyLen);
        out.insert(out.end(), sentinel.begin(), sentinel.end());
        return out;
    }
    static void WriteFile(const std::filesystem::path& p, const std::vector<unsigned char>& b) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    std::vector<unsigned char> sts_;
    Records batters_, pitchers_, fielders_;
    std::vector<std::string> sth_;
};

} // namespace krv::records::testing
