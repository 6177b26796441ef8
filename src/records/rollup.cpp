#include "records/rollup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"
#include "records/highlights.h"
#include "records/season_tables.h"
#include "records/stats_files.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

char FirstChar(const std::string& v) { return v.empty() ? ' ' : v[0]; }

char BatterHand(const std::string& rosterHand) {
    const char c = FirstChar(rosterHand);
    if (c == 'r') return 'L';
    if (c == 'l') return 'R';
    return c;
}

char UpperHand(const std::string& rosterHand) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(FirstChar(rosterHand))));
}

// Names whose game has already been counted in this roll-up (one list per
// team and table): a short list of views of the roster names, which stay in
// place while the roll-up runs.
class CountedNames {
public:
    // True when the name was not counted yet (it is now).
    bool Add(std::string_view name) {
        const auto end = names_.begin() + static_cast<std::ptrdiff_t>(n_);
        if (std::find(names_.begin(), end, name) != end || std::find(more_.begin(), more_.end(), name) != more_.end())
            return false;
        if (n_ < names_.size()) names_[n_++] = name;
        else more_.push_back(name);
        return true;
    }

private:
    // A team's roll-up counts at most one name per roster slot: they fit
    // here, and the list costs no allocation.
    std::array<std::string_view, MaxPlayerSlot + 1> names_;
    std::size_t n_ = 0;
    std::vector<std::string_view> more_;
};

// The roll-up of one team into one season table: the table (created when
// missing) and the look-ups of the team's players in it.
struct TeamRollup {
    Session& s;
    int t;
    SeasonTable& tab;
    engine::SeasonKeyBuffer team;
    SlotRecordHints::Team& hints;
    TeamLookup lookup;
    // The team's season-to-date figures kept from game to game, for the
    // batter and pitcher tables (they read nothing else).
    SimSnapshot* sim = nullptr;

    TeamRollup(Session& session, int teamIndex, SeasonTable& table)
        : s(session), t(teamIndex), tab(Created(table)), team(TeamKeyBuffer(session.g, teamIndex)),
          hints(session.stats.hints.TeamOf(team.TeamPart())), lookup(session.stats, table, team, hints) {
        if (&table == &session.stats.FielderStatTable) return;
        SyncSimSnapshots(session.stats);
        sim = &hints.sim;
    }
    // Roster place ref's record e changed (for the last time in this roll-up)
    // in a field the kept figures hold.
    void Changed(int ref, int e) {
        if (sim != nullptr) SimRecordChanged(*sim, ref, s.g.pl.RosterName(ref, t), tab, e);
    }
    // Every change of this roll-up to the table was passed on.
    void Finish() { SimRecordsWritten(s.stats, tab); }

    static SeasonTable& Created(SeasonTable& table) {
        if (table.Empty()) CreateEmptyTable(table);
        return table;
    }
    // The season records of the roster slots, records[i] that of refs[i]:
    // the players who have none yet get one each (in the order the slots
    // are rolled up), with the hand letter of the table.
    using Records = std::array<int, MaxPlayerSlot + 1>;
    Records RecordsOf(const std::vector<int>& refs, char (*hand)(const std::string&)) {
        std::array<TeamLookup::Wanted, MaxPlayerSlot + 1> players; // the slots are distinct
        const std::size_t n = CheckIndex(static_cast<int>(refs.size()), 0, static_cast<int>(players.size()));
        for (std::size_t i = 0; i < n; ++i)
            players[i] = {&s.g.pl.RosterName(refs[i], t), refs[i], hand(s.g.pl.RosterHand(refs[i], t))};
        Records records{};
        lookup.InsertMissing(tab, std::span<const TeamLookup::Wanted>(players.data(), n), std::span<int>(records.data(), n));
        return records;
    }
};

// One player's game, into his record e.
void AccumulateBatterStats(TeamRollup& r, int ref, int e, CountedNames& counted);
void AccumulateFielderStats(TeamRollup& r, int ref, int e, int pos, CountedNames& counted);

// Adds a game's figure to a field of a season record. Adding 0 changes no
// byte (the sum cannot overflow), so it is not done: most of a player's
// game figures are 0.
void AddFigure(unsigned char* rec, int offset, int v) {
    if (v != 0) PutLE32(rec + offset, SaturatingAdd(GetLE32(rec + offset), v));
}

// The roster slots of a batting position's line-up history, in order; pairs
// that are not two digits naming a slot 1..51 are skipped.
std::vector<int> SlotCodeRefs(const std::string& codes) {
    std::vector<int> refs;
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        const char a = codes[i], b = codes[i + 1];
        if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b))) continue;
        const int r = (a - '0') * 10 + (b - '0');
        if (r >= 1 && r <= MaxPlayerSlot) refs.push_back(r);
    }
    return refs;
}


std::string PitcherName(const Session& s, int team, int slot) {
    if (team < 1 || team > 2 || slot < 1 || slot > MaxPlayerSlot) return "";
    return s.g.pl.PlayerName(slot, team);
}

void PutTeam(unsigned char* r, const Session& s, int t) {
    const auto& tm = s.g.tm;
    PutText(r, tm.LeagueLetter[t], 1);
    PutText(r + 1, tm.TeamCol10[t], 1);
    PutText(r + 2, tm.TeamName[t], 12);
    PutLE32(r + 14, tm.Runs[t]);
    PutLE32(r + 18, tm.Hits[t]);
    PutLE32(r + 22, tm.Errors[t]);
    PutLE32(r + 26, tm.TeamLOB[t]);
    PutLE32(r + 30, tm.DoublePlays[t]);
}

void BattersOfTeam(Session& s, int t) {
    std::vector<int> refs; // each roster slot's batting line is added once
    auto add = [&](int ref) {
        if (std::find(refs.begin(), refs.end(), ref) == refs.end()) refs.push_back(ref);
    };
    for (int slot = 1; slot <= 9; ++slot)
        for (int ref : SlotCodeRefs(s.g.pl.SlotCodes(slot, t))) add(ref);
    if (s.g.gs.DHInEffect)
        for (int p : PitchersUsed(s, t)) add(p);
    CountedNames counted;
    TeamRollup r(s, t, s.stats.BatterStatTable);
    const TeamRollup::Records records = r.RecordsOf(refs, BatterHand);
    for (std::size_t i = 0; i < refs.size(); ++i) {
        AccumulateBatterStats(r, refs[i], records[i], counted);
        r.Changed(refs[i], records[i]);
    }
    r.Finish();
}

int StarterRest(float ip) { return static_cast<int>(std::floor(1.0f + std::sqrt(ip * 3.0f / 4.0f))); }
int RelieverRest(float ip) { return std::max(0, static_cast<int>(std::floor(std::sqrt(ip * 4.0f) - 1.6f))); }

// today: the day of the year of the schedule date (0 outside a schedule).
void PitchersOfTeam(Session& s, int t, int today) {
    TeamRollup r(s, t, s.stats.PitcherStatTable);
    SeasonTable& tab = r.tab;
    const auto& gc = s.g.gc;
    const auto& gs = s.g.gs;
    const std::vector<int> used = PitchersUsed(s, t);
    const bool schedule = IsSet(s.shell.SchFile);
    const int firstSlot = s.g.tm.np[t] >= 1 ? s.g.tm.iyp(1, t) : 0;
    const TeamRollup::Records records = r.RecordsOf(used, UpperHand);
    for (std::size_t i = 0; i < used.size(); ++i) {
        const int p = used[i], e = records[i];
        unsigned char* rec = tab.Rec(e);
        PutLE32(rec + pit::LastGame, s.shell.SchGamesPlayed);
        AddFigure(rec, pit::G, 1);
        const int outs = gc.GamePitOuts(p, t);
        AddFigure(rec, pit::IPWhole, outs / 3);
        AddFigure(rec, pit::IPOuts, outs % 3);
        AddFigure(rec, pit::R, gc.GamePitR(p, t));
        AddFigure(rec, pit::ER, gc.GamePitER(p, t));
        AddFigure(rec, pit::H, gc.GamePitH(p, t));
        AddFigure(rec, pit::D2, gc.GamePit2B(p, t));
        AddFigure(rec, pit::T3, gc.GamePit3B(p, t));
        AddFigure(rec, pit::HR, gc.GamePitHR(p, t));
        AddFigure(rec, pit::BB, gc.GamePitBB(p, t));
        AddFigure(rec, pit::HB, gc.GamePitHB(p, t));
        AddFigure(rec, pit::SO, gc.GamePitSO(p, t));
        AddFigure(rec, pit::BS, gc.GamePitBS(p, t));
        AddFigure(rec, pit::BF, gc.GamePitBF(p, t));
        AddFigure(rec, pit::Consecutive, 1);
        if (t == gs.WinTeam && p == gs.WinPitcher) AddFigure(rec, pit::W, 1);
        else if (t == gs.LoseTeam && p == gs.LosePitcher) AddFigure(rec, pit::L, 1);
        else if (t == gs.SaveTeam && p == gs.SavePitcher) AddFigure(rec, pit::S, 1);
        const float ip = static_cast<float>(outs) / 3.0f;
        int rest = 0;
        if (p == firstSlot) {
            AddFigure(rec, pit::GS, 1);
            rest = StarterRest(ip);
        } else {
            rest = RelieverRest(ip);
        }
        PutLE32(rec + pit::RestDays, std::max(GetLE32(rec + pit::RestDays), rest));
        if (GetLE32(rec + pit::Consecutive) == 3) AddFigure(rec, pit::RestDays, 1);
        if (schedule) PutLE32(rec + pit::LastDay, today);
        if (s.g.tm.np[t] == 1) {
            AddFigure(rec, pit::CG, 1);
            if (gc.GamePitR(p, t) == 0) AddFigure(rec, pit::ShO, 1);
        }
        r.Changed(p, e);
    }
    r.Finish();
}

void RestOfIdlePitchers(Session& s, int t, int today) {
    TeamRollup r(s, t, s.stats.PitcherStatTable);
    const SeasonTable& tab = r.tab;
    const bool schedule = IsSet(s.shell.SchFile);
    const int last = std::min(s.g.tm.LastPitcherSlot[t], MaxPitcherSlot);
    // The team's rows, each checked once: this runs over the whole staff.
    const int* used = s.g.pl.UsedFlag.Row(t);
    const std::string* names = s.g.pl.RosterName.Row(t);
    for (int p = FirstPitcherSlot; p <= last; ++p) {
        if (used[p] != FalseValue) continue;
        const int e = r.lookup.Find(names[p], p);
        if (e == 0) continue;
        // Most of a staff has pitched neither in the last game nor recently:
        // their records are read, and left as they are.
        const unsigned char* seen = tab.Rec(e);
        const int rest = GetLE32(seen + pit::RestDays);
        if (rest <= 0 && GetLE32(seen + pit::Consecutive) == 0) continue;
        unsigned char* rec = r.tab.Rec(e);
        PutLE32(rec + pit::Consecutive, 0);
        // Consecutive is no season-to-date figure: only a change of the rest
        // days or the last day is passed on.
        if (rest <= 0) continue;
        if (schedule) {
            const int days = std::clamp(today - GetLE32(rec + pit::LastDay), 0, 5);
            PutLE32(rec + pit::RestDays, std::max(0, rest - days));
            PutLE32(rec + pit::LastDay, today);
        } else {
            PutLE32(rec + pit::RestDays, rest - 1);
        }
        r.Changed(p, e);
    }
    r.Finish();
}

void FieldersOfTeam(Session& s, int t) {
    CountedNames counted;
    TeamRollup r(s, t, s.stats.FielderStatTable);
    // Each position's counts of the team side by side, by roster slot.
    std::array<const unsigned char*, 13> appearances{};
    for (int pos = 1; pos <= 12; ++pos) appearances[static_cast<std::size_t>(pos)] = s.g.gc.GameFieldE.Row(t, pos);
    const auto counts = [&](int ref, int pos) { return (pos > 1 || ref > 9) && appearances[static_cast<std::size_t>(pos)][ref] > 0; };
    std::vector<int> refs; // the roster slots that fielded, in order
    for (int ref = 1; ref <= MaxPlayerSlot; ++ref)
        for (int pos = 1; pos <= 12; ++pos)
            if (counts(ref, pos)) {
                refs.push_back(ref);
                break;
            }
    const TeamRollup::Records records = r.RecordsOf(refs, UpperHand);
    for (std::size_t i = 0; i < refs.size(); ++i)
        for (int pos = 1; pos <= 12; ++pos)
            if (counts(refs[i], pos)) AccumulateFielderStats(r, refs[i], records[i], pos, counted);
}

} // namespace

// The pitcher slots a team used, in order, each once; slots outside the
// staff range are skipped.
std::vector<int> PitchersUsed(const Session& s, int t) {
    std::vector<int> out;
    const int n = std::clamp(s.g.tm.np[t], 0, MaxPitchersPerGame);
    for (int k = 1; k <= n; ++k) {
        const int p = s.g.tm.iyp(k, t);
        if (p < FirstPitcherSlot || p > MaxPitcherSlot) continue;
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

void FillGameResult(Session& s) {
    auto& rec = s.stats.GameResultRec;
    rec.assign(GameResultRecLen, 0);
    unsigned char* r = rec.data();
    PutTeam(r, s, 1);
    PutTeam(r + 34, s, 2);
    const auto& gs = s.g.gs;
    PutText(r + 68, PitcherName(s, gs.WinTeam, gs.WinPitcher), 14);
    PutText(r + 82, PitcherName(s, gs.LoseTeam, gs.LosePitcher), 14);
    const bool save = gs.SavePitcher >= 1 && gs.SavePitcher <= MaxPitcherSlot && gs.SaveTeam > 0;
    PutText(r + 96, save ? PitcherName(s, gs.SaveTeam, gs.SavePitcher) : "", 14);
}

bool AccumulateGameStats(Session& s) {
    // The set must be in memory before a game is added to it; otherwise the
    // next save would replace the season on disk with this one game.
    const auto& st = s.stats;
    if (st.BatterStatTable.Empty() || st.PitcherStatTable.Empty() || st.FielderStatTable.Empty())
        if (LoadStatsFiles(s) != LoadResult::Loaded) return false;
    FillGameResult(s);
    const bool written = platform::AppendToFile(s.prefs.WritePath, StatFileName(s, ".STS"), s.stats.GameResultRec.data(),
                                                GameResultRecLen);
    if (!written)
        console::ShowMessageBox(s, StatFileName(s, ".STS") + ": the result of this game could not be written.");
    for (int t = 1; t <= 2; ++t) BattersOfTeam(s, t);
    const int today = IsSet(s.shell.SchFile) ? ScheduleDay(s) : 0;
    for (int t = 1; t <= 2; ++t) PitchersOfTeam(s, t, today);
    for (int t = 1; t <= 2; ++t) RestOfIdlePitchers(s, t, today);
    for (int t = 1; t <= 2; ++t) FieldersOfTeam(s, t);
    return written;
}

namespace {

// One batter's game (roster slot ref).
void AccumulateBatterStats(TeamRollup& r, int ref, int e, CountedNames& counted) {
    Session& s = r.s;
    const int t = r.t;
    SeasonTable& tab = r.tab;
    const auto& gc = s.g.gc;
    tab.Set(e, bat::LastGame, s.shell.SchGamesPlayed);
    if (counted.Add(s.g.pl.RosterName(ref, t))) tab.Add(e, bat::G, 1);
    // The season field of each game counter of a batter.
    static constexpr std::pair<int, PlayerTable<int> GameCounters::*> adds[] = {
        {bat::AB, &GameCounters::GameAB},       {bat::ABvsR, &GameCounters::GameABvsR},
        {bat::ABvsL, &GameCounters::GameABvsL}, {bat::R, &GameCounters::GameR},
        {bat::H, &GameCounters::GameH},         {bat::HvsR, &GameCounters::GameHvsR},
        {bat::HvsL, &GameCounters::GameHvsL},   {bat::RBI, &GameCounters::GameRBI},
        {bat::D2, &GameCounters::Game2B},       {bat::D2vsR, &GameCounters::Game2BvsR},
        {bat::D2vsL, &GameCounters::Game2BvsL}, {bat::T3, &GameCounters::Game3B},
        {bat::T3vsR, &GameCounters::Game3BvsR}, {bat::T3vsL, &GameCounters::Game3BvsL},
        {bat::HR, &GameCounters::GameHR},       {bat::HRvsR, &GameCounters::GameHRvsR},
        {bat::HRvsL, &GameCounters::GameHRvsL}, {bat::SB, &GameCounters::GameSB},
        {bat::CS, &GameCounters::GameCS},       {bat::BB, &GameCounters::GameBB},
        {bat::BBvsR, &GameCounters::GameBBvsR}, {bat::BBvsL, &GameCounters::GameBBvsL},
        {bat::SO, &GameCounters::GameSO},       {bat::SOvsR, &GameCounters::GameSOvsR},
        {bat::SOvsL, &GameCounters::GameSOvsL}, {bat::E, &GameCounters::GameE},
        {bat::HBP, &GameCounters::GameHBP},     {bat::GIDP, &GameCounters::GameGIDP},
        {bat::SF, &GameCounters::GameSF},       {bat::SH, &GameCounters::GameSH}};
    unsigned char* rec = tab.Rec(e);
    // ref is a roster slot 1..MaxPlayerSlot (SlotCodeRefs, PitchersUsed).
    for (const auto& [offset, counter] : adds) AddFigure(rec, offset, (gc.*counter).Row(t)[ref]);
    if (gc.GameH(ref, t) > 0) {
        AddFigure(rec, bat::Streak, 1);
    } else if (gc.GameAB(ref, t) > 0) {
        const int streak = GetLE32(rec + bat::Streak);
        if (streak >= s.prefs.HiliteThresholds[7]) {
            AddHighlightText(s, t, ref, console::NumText(streak) + "-game streak ends");
            WriteHighlight(s);
        }
        PutLE32(rec + bat::Streak, 0);
    }
}

// One player's game at one position 1..12.
void AccumulateFielderStats(TeamRollup& r, int ref, int e, int pos, CountedNames& counted) {
    Session& s = r.s;
    const int t = r.t;
    SeasonTable& tab = r.tab;
    unsigned char* rec = tab.Rec(e);
    AddFigure(rec, fld::Apps(pos), 1);
    if (pos > 10) return;
    AddFigure(rec, fld::Errors(pos), s.g.gc.GameFieldE(ref, t, pos) - 1);
    if (counted.Add(s.g.pl.RosterName(ref, t))) AddFigure(rec, fld::G, 1);
    AddFigure(rec, fld::Putouts(pos), s.g.gc.GameFieldPO(ref, t, pos));
    AddFigure(rec, fld::Assists(pos), s.g.gc.GameFieldA(ref, t, pos));
}

} // namespace

void ResetSimCounters(Session& s) { s.tuning = TuningCounters{}; }

} // namespace krv::records
