/*
 * Keeps the won-lost table in the shell state, from adding a game to drawing the table and packing
 * its entries as fixed records. A game finds or adds both teams and counts a win and a loss;
 * percentages are not kept up to date then, but worked out when the table is sorted. Drawing sorts
 * first, because the grouping into leagues and divisions depends on that order. Entries run from
 * index 1 to StandingsCount, and index 0 means no entry.
 */
#include "shared/le_bytes.h"
#include "shell/text_util.h"
#include "shell/standings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "console/screen.h"

namespace krv::shell {
namespace {


// Cuts as well as fills: a longer value loses its end, which keeps screen columns and record
// fields in place.
std::string Pad(std::string v, std::size_t n) {
    v.resize(n, ' ');
    return v;
}



const char* LeagueName(char l) {
    switch (l) {
    case 'A': return "A.L.";
    case 'N': return "N.L.";
    case 'F': return "Federal";
    default: return "League";
    }
}

const char* DivisionName(char d) {
    switch (d) {
    case 'N': return "North";
    case 'S': return "South";
    case 'E': return "East";
    case 'C': return "Central";
    case 'W': return "West";
    default: return "";
    }
}

// A number wider than the column comes back whole and pushes the rest of the line to the right.
std::string RightNum(int v, int width) {
    std::string t = std::to_string(v);
    return t.size() >= static_cast<std::size_t>(width) ? t : std::string(width - t.size(), ' ') + t;
}

} // namespace

int SearchSta(Session& s, const std::string& league, const std::string& division, const std::string& team) {
    ShellState& st = s.shell;
    char lg = league.empty() ? ' ' : league[0];
    std::string want = RTrim(team);
    // League and name alone decide a match, so a team keeps the division it was first added with.
    for (int i = 1; i <= st.StandingsCount; ++i)
        if (st.StandingsTable[i].league == lg && RTrim(st.StandingsTable[i].team) == want) return i;
    if (st.StandingsCount >= MaxStandings) return 0; // full: the game is not counted in the standings
    StandingsRecord r;
    r.team = Pad(team, 12);
    r.league = lg;
    r.division = division.empty() ? ' ' : division[0];
    // Index 0 is unused, so the size must exceed the highest index: with 5 teams the sixth goes to
    // index 6 and the table needs 7 elements.
    if (static_cast<int>(st.StandingsTable.size()) <= st.StandingsCount + 1) st.StandingsTable.resize(st.StandingsCount + 2);
    st.StandingsTable[++st.StandingsCount] = r;
    return st.StandingsCount;
}

void RecordStandings(Session& s, int visitorRuns, int homeRuns) {
    const TeamTables& tm = s.g.tm;
    int v = SearchSta(s, tm.LeagueLetter[1], tm.TeamCol10[1], tm.TeamName[1]);
    // This call may grow the table and move its entries, so both teams are held by index and not
    // by reference.
    int h = SearchSta(s, tm.LeagueLetter[2], tm.TeamCol10[2], tm.TeamName[2]);
    auto& t = s.shell.StandingsTable;
    bool homeWins = visitorRuns < homeRuns;
    auto countOne = [](int& n) { n = SaturatingAdd(n, 1); };
    // When the table has no room for one team, the other still gets its result.
    if (v > 0) countOne(homeWins ? t[v].losses : t[v].wins);
    if (h > 0) countOne(homeWins ? t[h].wins : t[h].losses);
}

// Moves entries about, so an index obtained from SearchSta before the sort may point to another
// team afterwards.
void SortStandings(Session& s) {
    ShellState& st = s.shell;
    for (int i = 1; i <= st.StandingsCount; ++i) {
        StandingsRecord& r = st.StandingsTable[i];
        const double games = static_cast<double>(r.wins) + r.losses;
        char buf[8];
        if (games > 0) {
            // The small addition lifts exact halves, which nearbyint would by default round to the
            // even number: 1 win in 16 games gives 62.5 + 0.05 = 62.55, so the key is "0063" and
            // not "0062". Two wins in three games give "0667".
            int key = static_cast<int>(std::nearbyint(1000.0 * (static_cast<double>(r.wins) / games + 0.00005)));
            std::snprintf(buf, sizeof buf, "%04d", key);
            r.key = buf;
        } else {
            r.key = "0000";
        }
    }
    auto first = st.StandingsTable.begin() + 1;
    // Four digits with leading zeros make text order agree with number order. The larger text
    // comes first, so league N stands before A and division W before E; equal records keep the
    // order they had.
    std::stable_sort(first, first + st.StandingsCount, [](const StandingsRecord& a, const StandingsRecord& b) {
        std::string ka = std::string(1, a.league) + a.division + a.key;
        std::string kb = std::string(1, b.league) + b.division + b.key;
        return ka > kb;
    });
}

std::string StandingsPct(const std::string& key) {
    // The key is compared as text, which works because it has four digits: "1000" and "0999" show
    // as "1.00", while "0998" shows as ".998". The result has four characters either way.
    if (key > "0998") return "1.00";
    return "." + key.substr(key.size() >= 3 ? key.size() - 3 : 0);
}

void Standings(Session& s, bool interactive) {
    ShellState& st = s.shell;
    if (st.StandingsCount < 1) return;
    // Shown at a person's request, the standings cover the screen only until
    // Esc: what stood there (the game screen, a menu) comes back whole.
    std::optional<ScreenImage> covered;
    if (interactive) covered = console::SaveScreenBlock(s);
    SortStandings(s);
    platform::Console& con = s.con;
    const std::uint8_t text = 0x1F, head = 0x1E;
    bool twoTeam = s.prefs.Mode == "T";

    // Leagues in sorted order (at most 3) and their divisions (at most 3 each).
    struct Group { char league; std::vector<char> divisions; };
    std::vector<Group> groups;
    // Sorting has put equal leagues and divisions side by side, so comparing with the last group
    // is enough. A fourth league ends the scan; a fourth division in a league is passed over.
    for (int i = 1; i <= st.StandingsCount; ++i) {
        const StandingsRecord& r = st.StandingsTable[i];
        if (groups.empty() || groups.back().league != r.league) {
            if (groups.size() == 3) break;
            groups.push_back({r.league, {}});
        }
        auto& d = groups.back().divisions;
        if ((d.empty() || d.back() != r.division) && d.size() < 3) d.push_back(r.division);
    }
    int divisions = 0;
    bool threeDivisions = false;
    for (const auto& g : groups) {
        divisions += static_cast<int>(g.divisions.size());
        threeDivisions = threeDivisions || g.divisions.size() == 3;
    }
    // An unattended redraw writes over the last picture and clears only when the number of leagues
    // or divisions has changed, so these counts must be kept between calls.
    if (interactive || static_cast<int>(groups.size()) != st.StandingsTmpA || divisions != st.StandingsTmpB) {
        for (int r = 1; r < con.Rows(); ++r) con.Write(r, 1, std::string(con.Cols(), ' '), text);
        st.StandingsTmpA = static_cast<int>(groups.size());
        st.StandingsTmpB = divisions;
    }
    con.Write(1, con.Cols() / 2 - 4, "Standings", head);
    const std::string colHead = twoTeam ? "              Won   Lost  Pct" : "            Won Lost Pct";
    // A block that would start at column 56 or beyond is not shown; one that
    // starts before it is shown whole (up to the console's edge), so the
    // second league's percentages keep their last digit.
    const int maxCol = 55;
    int lastRow = 1;
    auto clip = [&](int row, int col, const std::string& t, std::uint8_t a) {
        if (col > maxCol) return;
        // The max keeps a negative room from turning into a huge unsigned length. At column 55 of
        // an 80-column console, 26 characters fit.
        con.Write(row, col, t.substr(0, static_cast<std::size_t>(std::max(0, con.Cols() - col + 1))), a);
        lastRow = std::max(lastRow, row);
    };
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        // With three divisions in a league, the leagues go one below the other and their divisions
        // side by side at columns 1, 28 and 55. Otherwise the leagues go side by side at columns 1
        // and 32, a third falling at 63 and so not shown, with divisions headed at rows 3 and 12.
        int lRow = threeDivisions ? (gi == 0 ? 2 : 12) : 2;
        int lCol = threeDivisions ? 1 : 1 + 31 * static_cast<int>(gi);
        if (threeDivisions && gi > 1) break;
        clip(lRow, lCol, LeagueName(g.league), head);
        for (std::size_t di = 0; di < g.divisions.size(); ++di) {
            int row = threeDivisions ? lRow + 1 : 3 + 9 * static_cast<int>(di);
            int col = threeDivisions ? 1 + 27 * static_cast<int>(di) : lCol;
            std::string dn = DivisionName(g.divisions[di]);
            // The name takes the place of as many leading blanks of the heading, so "Won" stays in
            // its column whatever the name's length.
            clip(row, col, dn + colHead.substr(std::min(dn.size(), colHead.size())), head);
            int line = row + 1;
            for (int i = 1; i <= st.StandingsCount; ++i) {
                const StandingsRecord& r = st.StandingsTable[i];
                if (r.league != g.league || r.division != g.divisions[di]) continue;
                std::string l = Pad(r.team, 12) + RightNum(r.wins, twoTeam ? 6 : 4) +
                                RightNum(r.losses, twoTeam ? 6 : 4) + " " + StandingsPct(r.key);
                clip(line++, col, l, text);
            }
        }
    }
    con.Present();
    if (interactive) {
        for (;;) {
            platform::InputEvent e = s.in.Wait();
            if (e.IsKey() && e.key == 27) break;
        }
        console::RestoreScreenBlock(s, *covered);
        // The standings are gone from the screen: the next drawing of them
        // starts on a cleared screen.
        st.StandingsTmpA = st.StandingsTmpB = 0;
        s.con.Present();
    }
}

// Layout by offset: team 0 to 11, wins 12 to 15, losses 16 to 19, league 20, division 21, key 22
// to 25. UnpackStandings reads the same offsets, so both must change together.
std::string PackStandings(const StandingsRecord& r) {
    std::string b(26, ' ');
    b.replace(0, 12, Pad(r.team, 12));
    PutLE32(b, 12, r.wins);
    PutLE32(b, 16, r.losses);
    b[20] = r.league;
    b[21] = r.division;
    b.replace(22, 4, Pad(r.key, 4));
    return b;
}

StandingsRecord UnpackStandings(const std::string& bytes) {
    std::string b = bytes;
    // Bringing the record to exactly 26 bytes keeps the fixed offsets below within the string when
    // the input is short.
    b.resize(26, ' ');
    StandingsRecord r;
    r.team = b.substr(0, 12);
    r.wins = GetLE32(b, 12);
    r.losses = GetLE32(b, 16);
    r.league = b[20];
    r.division = b[21];
    r.key = b.substr(22, 4);
    return r;
}

} // namespace krv::shell
