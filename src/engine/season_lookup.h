#pragma once
// Lookups in the three season tables (batters, pitchers, fielders), kept in
// ascending byte order of the 29-character player key: binary search giving
// the record of a key and, in every case, where the key belongs.
#include <array>
#include <string>
#include <string_view>

#include "shared/game_tables.h"
#include "shared/stats_data.h"

namespace krv::engine {

// The player key: league letter, the team name left-aligned in 12 and the
// roster name left-aligned in 16 characters, blank-padded.
std::string SeasonKey(const std::string& league, const std::string& teamName, const std::string& rosterName);
// The same key in a fixed buffer, for the look-ups of every game, which keep
// no string.
struct SeasonKeyBuffer {
    std::array<char, 29> bytes;
    SeasonKeyBuffer(const std::string& league, const std::string& teamName, const std::string& rosterName);
    // The key of another player of the same team: the league letter and team
    // name of `team` with rosterName.
    SeasonKeyBuffer(const SeasonKeyBuffer& team, const std::string& rosterName);
    // The league letter and team name that begin the keys of a team's players.
    std::string_view TeamPart() const { return {bytes.data(), 13}; }
    std::string_view View() const { return {bytes.data(), bytes.size()}; }
};

// Searches records lo..hi of table for key, comparing the keyLen characters
// starting at keyStart (1-based) of each record, byte by byte unsigned (a
// shorter text that is a prefix is less).
//  found: the record of the key, 0 when absent.
//  pos:   when absent, the first record in lo..hi+1 whose key is greater;
//         when present, the lower bound the search had reached (<= found).
// Records beyond the table's storage are never read: hi is cut to it.
void FindBatStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos);
void FindPitStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos);
void FindFldStat(const SeasonTable& table, int keyStart, int keyLen, int lo, int hi, std::string_view key,
                 int& found, int& pos);

} // namespace krv::engine
