#include "console/roster_list.h"

#include "console/text.h"

namespace krv::console {

namespace {

std::string Mark(const Session& s, int slot, int team) { return s.g.pl.UsedFlag(slot, team) != 0 ? "x" : " "; }

} // namespace

std::string RosterPitcherLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line(70, ' ');
    PlaceField(line, 1, 2, FormatInt(slot, "##"));
    PlaceField(line, 4, 1, Mark(s, slot, team));
    PlaceField(line, 5, 17, pl.PlayerName(slot, team));
    PlaceField(line, 24, 1, pl.PlayerHand(slot, team));
    PlaceField(line, 28, 2, FormatInt(pl.SeasonE(slot, team), "##"));
    PlaceField(line, 31, 2, FormatInt(pl.SeasonSB(slot, team), "##"));
    PlaceField(line, 34, 2, FormatInt(pl.SeasonCS(slot, team), "##"));
    PlaceField(line, 37, 2, FormatInt(pl.SeasonG(slot, team), "##"));
    PlaceField(line, 41, 2, FormatInt(pl.PosGames(slot, team, 1), "##"));
    PlaceField(line, 45, 4, FormatInt(pl.SeasonAB(slot, team), "####"));
    PlaceField(line, 51, 4, FormatInt(pl.SeasonH(slot, team), "####"));
    PlaceField(line, 56, 2, FormatInt(pl.SeasonHR(slot, team), "##"));
    PlaceField(line, 59, 3, FormatInt(pl.SeasonBB(slot, team), "###"));
    PlaceField(line, 63, 3, FormatInt(pl.SeasonSO(slot, team), "###"));
    PlaceField(line, 67, 4, FormatDec(static_cast<float>(pl.SeasonRBI(slot, team)) / 100.0f, "#.##"));
    return line;
}

std::string RosterBatterLine(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    std::string line(72, ' ');
    PlaceField(line, 1, 2, FormatInt(slot, "##"));
    PlaceField(line, 4, 1, Mark(s, slot, team));
    PlaceField(line, 5, 15, pl.PlayerName(slot, team));
    const int pos = pl.PosCode(slot, team);
    PlaceField(line, 21, 2, pos >= 0 && pos <= 11 ? s.g.k.PosAbbrev[pos] : "");
    PlaceField(line, 24, 3, FormatInt(pl.SeasonAB(slot, team), "###"));
    PlaceField(line, 28, 3, FormatInt(pl.SeasonH(slot, team), "###"));
    PlaceField(line, 32, 3, FormatInt(pl.Season2B(slot, team), "###"));
    PlaceField(line, 36, 2, FormatInt(pl.Season3B(slot, team), "##"));
    PlaceField(line, 39, 2, FormatInt(pl.SeasonHR(slot, team), "##"));
    PlaceField(line, 42, 3, FormatInt(pl.SeasonRBI(slot, team), "###"));
    PlaceField(line, 46, 3, FormatInt(pl.SeasonBB(slot, team), "###"));
    PlaceField(line, 50, 3, FormatInt(pl.SeasonSO(slot, team), "###"));
    PlaceField(line, 54, 1, pl.PlayerHand(slot, team));
    PlaceField(line, 56, 1, FormatInt(pl.SpeedRating(slot, team), "#"));
    PlaceField(line, 58, 3, FormatInt(pl.SeasonSB(slot, team), "###"));
    PlaceField(line, 62, 2, FormatInt(pl.SeasonCS(slot, team), "##"));
    PlaceField(line, 65, 3, FormatInt(pl.SeasonE(slot, team), "###"));
    const int ab = pl.SeasonAB(slot, team);
    PlaceField(line, 69, 4, FormatDec(ab > 0 ? static_cast<float>(pl.SeasonH(slot, team)) / static_cast<float>(ab) : 0.0f, ".###"));
    for (int k = 1; k <= 4; ++k) {
        const int g = pl.PosGames(slot, team, k);
        if (g <= 0) continue;
        const int code = pl.PosCodeList(slot, team, k);
        line += FormatInt(g, "####") + " at" + (code == 10 ? std::string(" DH") : FormatInt(code, "###"));
    }
    return line;
}

std::vector<std::string> BuildRosterList(const Session& s, int team, int fromSlot, int toSlot, bool header,
                                         int& lastShown) {
    std::vector<std::string> lines;
    lastShown = toSlot;
    enum class Kind { None, Pitcher, Batter } shown = Kind::None;
    std::string batterTitle = "~    Name           Pos AB Hit  2B 3B HR RBI  BB  SO B S  SB CS Def  Avg Games@Pos";
    if (s.g.tm.ErrColumn(team) != 0) batterTitle.replace(64, 3, "ERR");
    auto add = [&](const std::string& l) {
        if (static_cast<int>(lines.size()) < RosterListLines) lines.push_back(l);
    };
    for (int slot = fromSlot; slot <= toSlot && slot <= MaxPlayerSlot; ++slot) {
        if (!(s.g.pl.PlayerName(slot, team) >= "!")) {
            lastShown = slot - 1;
            break;
        }
        const bool pitcher = s.g.pl.PosCode(slot, team) == 1 && slot > 9 && slot <= s.g.tm.LastPitcherSlot(team);
        const Kind kind = pitcher ? Kind::Pitcher : Kind::Batter;
        if (header && kind != shown) {
            add(pitcher ? "~    Name             L/R   W  L  S  G  St   Inn  Hits HR  BB  SO  ERA" : batterTitle);
            shown = kind;
        }
        add(pitcher ? RosterPitcherLine(s, slot, team) : RosterBatterLine(s, slot, team));
    }
    // Fixed lines of 140 characters, all 55 of them.
    for (auto& l : lines) l.resize(RosterLineWidth, ' ');
    lines.resize(RosterListLines, std::string(RosterLineWidth, ' '));
    return lines;
}

} // namespace krv::console
