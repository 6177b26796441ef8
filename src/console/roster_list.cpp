/*
 * Builds a team's roster as text lines with fixed columns. BuildRosterList walks the slots in
 * order, IsPitcherLine decides which kind of line and title each one gets, and the line builders
 * overwrite fields in a row of blanks. Column numbers count from 1 and have to agree with the
 * title strings, so a field and its heading must be moved together. The session is only read.
 */
#include "console/roster_list.h"

#include <algorithm>
#include <utility>

#include "console/text.h"

namespace krv::console {
namespace {

// Writes text into columns col..col + width - 1 (from 1) of a line.
void Put(std::string& line, int col, int width, const std::string& text) {
    // The later columns stay in place only while LeftAlign returns exactly width characters. The
    // line must already reach col - 1, as replace throws when it starts beyond the end.
    line.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width), LeftAlign(text, width));
}

// A whole number right-aligned in the mask's width.
void PutInt(std::string& line, int col, const std::string& mask, int n) {
    // The mask's length is also the field's width: "###" at column 24 fills columns 24 to 26.
    Put(line, col, static_cast<int>(mask.size()), FormatInt(n, mask));
}

// Slot, the "x" of a player who has left the game and the name.
std::string LineStart(const Session& s, int slot, int team, int width, int nameWidth) {
    std::string line(static_cast<std::size_t>(width), ' ');
    PutInt(line, 1, "##", slot);
    if (s.g.pl.UsedFlag(slot, team) != 0) line[3] = 'x';
    Put(line, 5, nameWidth, RosterName(s, slot, team, nameWidth));
    return line;
}

// Codes outside 0..11 give an empty text rather than an index outside the table.
std::string PositionAbbrev(const Session& s, int code) {
    return code >= 0 && code <= 11 ? s.g.k.PosAbbrev[code] : std::string();
}

} // namespace

std::string BatterTitle(const Session& s, int team) {
    std::string title = "~    Name           Pos AB Hit  2B 3B HR RBI  BB  SO B S  SB CS Def  Avg Games@Pos";
    // Index 64 is column 65, where "Def" stands in the title and where RosterBatterLine puts the
    // value. Both words have three letters, so the headings after it do not move.
    if (s.g.tm.ErrColumn(team) != 0) title.replace(64, 3, "ERR");
    return title;
}

bool IsPitcherLine(const Session& s, int slot, int team) {
    return s.g.pl.PosCode(slot, team) == 1 && slot > 9 && slot <= s.g.tm.LastPitcherSlot(team);
}

std::string RosterName(const Session& s, int slot, int team, int width) {
    const std::string name = RTrim(s.g.pl.PlayerName(slot, team));
    if (static_cast<int>(name.size()) <= width) return name;
    return ShortName(s.g, slot, team).substr(0, static_cast<std::size_t>(width));
}

// A pitcher's figures sit in the same season fields that hold a batter's, with other meanings:
// SeasonE is read as wins here but as defence or errors in RosterBatterLine. Check which kind of
// slot is meant before using these fields elsewhere.
std::string RosterPitcherLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line = LineStart(s, slot, team, 70, 17);
    Put(line, 24, 1, pl.PlayerHand(slot, team));
    PutInt(line, 28, "##", pl.SeasonE(slot, team));  // wins
    PutInt(line, 31, "##", pl.SeasonSB(slot, team)); // losses
    PutInt(line, 34, "##", pl.SeasonCS(slot, team)); // saves
    PutInt(line, 37, "##", pl.SeasonG(slot, team));
    PutInt(line, 41, "##", pl.PosGames(slot, team, 1)); // games started
    PutInt(line, 45, "####", pl.SeasonAB(slot, team)); // innings
    PutInt(line, 51, "####", pl.SeasonH(slot, team));
    PutInt(line, 56, "##", pl.SeasonHR(slot, team));
    PutInt(line, 59, "###", pl.SeasonBB(slot, team));
    PutInt(line, 63, "###", pl.SeasonSO(slot, team));
    // A stored 345 becomes 3.45. Columns 67 to 70 are the last of the 70-character line.
    Put(line, 67, 4, FormatDec(static_cast<float>(pl.SeasonRBI(slot, team)) / 100.0f, "#.##")); // ERA x 100
    return line;
}

std::string RosterBatterLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line = LineStart(s, slot, team, 72, 15);
    Put(line, 21, 2, PositionAbbrev(s, pl.PosCode(slot, team)));
    PutInt(line, 24, "###", pl.SeasonAB(slot, team));
    PutInt(line, 28, "###", pl.SeasonH(slot, team));
    PutInt(line, 32, "###", pl.Season2B(slot, team));
    PutInt(line, 36, "##", pl.Season3B(slot, team));
    PutInt(line, 39, "##", pl.SeasonHR(slot, team));
    PutInt(line, 42, "###", pl.SeasonRBI(slot, team));
    PutInt(line, 46, "###", pl.SeasonBB(slot, team));
    PutInt(line, 50, "###", pl.SeasonSO(slot, team));
    Put(line, 54, 1, pl.PlayerHand(slot, team));
    PutInt(line, 56, "#", pl.SpeedRating(slot, team));
    PutInt(line, 58, "###", pl.SeasonSB(slot, team));
    PutInt(line, 62, "##", pl.SeasonCS(slot, team));
    PutInt(line, 65, "###", pl.SeasonE(slot, team)); // defence value or errors
    const int ab = pl.SeasonAB(slot, team);
    // A batter without at-bats gets 0 instead of a division by zero; 30 hits in 100 at-bats give
    // 0.3 before formatting.
    const float avg = ab > 0 ? static_cast<float>(pl.SeasonH(slot, team)) / static_cast<float>(ab) : 0.0f;
    Put(line, 69, 4, FormatDec(avg, ".###"));
    // These entries are appended after column 72 instead of being put at fixed columns. A position
    // without games is skipped and the later ones still follow. " DH" is three characters wide,
    // like the "###" mask used for the other codes.
    for (int k = 1; k <= 4; ++k) {
        const int games = pl.PosGames(slot, team, k);
        if (games <= 0) continue;
        const int code = pl.PosCodeList(slot, team, k);
        line += FormatInt(games, "####") + " at" + (code == 10 ? std::string(" DH") : FormatInt(code, "###"));
    }
    return line;
}

std::vector<std::string> BuildRosterList(const Session& s, int team, int fromSlot, int toSlot, bool header,
                                         int& lastShown) {
    std::vector<std::string> lines;
    const auto add = [&lines](std::string line) {
        // The limit is MaxPlayerSlot + 4 lines: slots 0 to MaxPlayerSlot need MaxPlayerSlot + 1,
        // which leaves three for titles.
        if (static_cast<int>(lines.size()) >= RosterListLines) return;
        line.resize(RosterLineWidth, ' ');
        lines.push_back(std::move(line));
    };
    lastShown = toSlot;
    int titleShown = 0; // 0 none, 1 pitchers, 2 batters
    for (int slot = std::max(fromSlot, 0); slot <= toSlot && slot <= MaxPlayerSlot; ++slot) {
        // A blank sorts before "!", so an empty name or one starting with a blank ends the list.
        // If slot 15 is the first such slot, lastShown becomes 14; if it is fromSlot itself,
        // lastShown ends up one below fromSlot.
        if (s.g.pl.PlayerName(slot, team) < std::string("!")) {
            lastShown = slot - 1;
            break;
        }
        const bool pitcher = IsPitcherLine(s, slot, team);
        const int kind = pitcher ? 1 : 2;
        // The title is repeated at each change of kind, so batters, then pitchers, then batters
        // again produce three titles.
        if (header && kind != titleShown) {
            add(pitcher ? PitcherTitle : BatterTitle(s, team));
            titleShown = kind;
        }
        add(pitcher ? RosterPitcherLine(s, slot, team) : RosterBatterLine(s, slot, team));
    }
    // Filling up with blank lines gives the result the same number of lines for every team.
    lines.resize(static_cast<std::size_t>(RosterListLines), std::string(RosterLineWidth, ' '));
    return lines;
}

} // namespace krv::console
