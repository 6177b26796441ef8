#include "records/stats_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"
#include "records/record_file.h"
#include "records/season_tables.h"
#include "records/stats_checks.h"
#include "records/set_generation.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

constexpr const char* OldFormatText =
    " Hmmm. The stat file you selected appears to have been | generated from "
    "an older version of KRV and cannot be used | with this version. "
    "Returning to the main menu.";

struct TableFile {
    SeasonTable StatsData::*table;
    const char* ext;
    int recLen;
};
constexpr const char* RestartExtensions[] = {".RES", ".ROT", ".STD"};
constexpr TableFile TableFiles[] = {{&StatsData::BatterStatTable, ".STB", BatterRecLen},
                                    {&StatsData::PitcherStatTable, ".STP", PitcherRecLen},
                                    {&StatsData::FielderStatTable, ".STF", FielderRecLen}};

// The file's length; a file of length 0 counts as absent.
long PresentLength(const std::string& path) {
    const long n = platform::FileSize(path);
    return n > 0 ? n : 0;
}

LoadResult Refuse(Session& s, const std::string& text, LoadResult r = LoadResult::Unusable) {
    s.con.Beep();
    console::ShowMessageBox(s, text);
    s.prefs.StatsStem.clear();
    s.stats.GameResultOpen = FalseValue;
    return r;
}

std::string GenerationPath(const Session& s) { return StatPath(s, ".GEN"); }

// The saved generation of the set; nullopt with no problem when the set has
// none yet (a new set, or one saved before generations were kept).
std::optional<SetGeneration> ReadGeneration(const Session& s, std::string& problem) {
    problem.clear();
    const std::string path = GenerationPath(s);
    if (!platform::FileExists(path)) return std::nullopt;
    const auto text = platform::ReadWholeFile(path);
    if (!text) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    return ParseGeneration(*text, problem);
}

// Renames the staged files of a save into place and removes the files the
// save no longer holds. False when that could not be done.
bool MoveIntoPlace(const std::vector<std::pair<std::string, std::string>>& staged,
                   const std::vector<std::string>& removed) {
    bool ok = true;
    for (const auto& [from, to] : staged) {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        ok = ok && !ec;
    }
    for (const std::string& p : removed) {
        std::error_code ec;
        std::filesystem::remove(p, ec);
        ok = ok && !ec;
    }
    return ok;
}

// The same, with a message when it could not be done.
bool PutInPlace(Session& s, const std::vector<std::pair<std::string, std::string>>& staged,
                const std::vector<std::string>& removed) {
    const bool ok = MoveIntoPlace(staged, removed);
    if (!ok) console::ShowMessageBox(s, StatFileName(s, ".GEN") + ": a saved file could not be put in place.");
    return ok;
}

// Compares each file of the set with the saved generation. A file that
// differs but whose staged copy matches (or a restart file the save removed)
// belongs to a save cut off after it was made: it goes into staged or
// removed, to finish that save. Returns the problem ("" when none).
std::string GenerationPlan(const Session& s, const SetGeneration& g,
                           std::vector<std::pair<std::string, std::string>>& staged, std::vector<std::string>& removed) {
    for (const SetFileMark& m : g.files) {
        const std::string path = StatPath(s, m.ext);
        if (MarkOf(m.ext, ReadFileBytes(path)) == m) continue;
        const std::string stagedPath = StagedPath(path);
        const bool restartFile = m.ext == ".RES" || m.ext == ".ROT" || m.ext == ".STD";
        if (m.size >= 0 && MarkOf(m.ext, ReadFileBytes(stagedPath)) == m) {
            staged.emplace_back(stagedPath, path);
        } else if (m.size < 0 && restartFile) {
            removed.push_back(path);
        } else {
            return "The statistics set " + RTrim(s.prefs.StatsStem) + " is mixed from two saves:|" +
                   StatFileName(s, m.ext) + " is not the file of save " + std::to_string(g.number) + " (" +
                   StatFileName(s, ".GEN") + ").|The statistics set is not used.";
        }
    }
    return "";
}

// Finishes a save cut off after it was made (see GenerationPlan). Returns the
// problem ("" when none); finished tells whether files changed.
std::string BringToGeneration(Session& s, const SetGeneration& g, bool& finished) {
    finished = false;
    std::vector<std::pair<std::string, std::string>> staged;
    std::vector<std::string> removed;
    if (std::string why = GenerationPlan(s, g, staged, removed); !why.empty()) return why;
    if (staged.empty() && removed.empty()) return "";
    finished = true;
    if (!PutInPlace(s, staged, removed)) return StatFileName(s, ".GEN") + ": the last save could not be finished.|The statistics set is not used.";
    return "";
}

// The files of a set as read and checked before any of them is used.
struct CheckedSet {
    std::string problem; // the message when the set cannot be used, else ""
    LoadResult result = LoadResult::Loaded;
    std::optional<SetGeneration> gen;
    long stsLen = 0;
    std::vector<std::optional<std::vector<unsigned char>>> contents; // by TableFiles; nullopt = no file
};

std::string NotUsed(const Session& s, const char* ext, const std::string& why) {
    return StatFileName(s, ext) + ": " + why + ".|The statistics set is not used.";
}

CheckedSet ReadAndCheck(const Session& s) {
    CheckedSet c;
    auto fail = [&c](std::string text, LoadResult r = LoadResult::Unusable) {
        c.problem = std::move(text);
        c.result = r;
        return c;
    };
    const std::string stem = RTrim(s.prefs.StatsStem);
    if (const std::string why = StemProblem(stem); !why.empty())
        return fail("Statistics name \"" + stem + "\" cannot be used:|" + why + ".");

    // Old-format test: the season files of players must hold whole records.
    for (const char* ext : {".STP", ".STB"}) {
        const int len = std::string(ext) == ".STP" ? PitcherRecLen : BatterRecLen;
        const long n = PresentLength(StatPath(s, ext));
        if (n > 0 && n % len != 0)
            return fail(StatFileName(s, ext) + ": it ends in a partial record (" + std::to_string(n) +
                            " bytes, records of " + std::to_string(len) + ").|" + OldFormatText,
                        LoadResult::OldFormat);
    }

    // The files must all be of the last save, and the game-result file may
    // not hold fewer games than the saved tables count.
    std::string genProblem;
    c.gen = ReadGeneration(s, genProblem);
    if (!genProblem.empty()) return fail(NotUsed(s, ".GEN", genProblem));
    c.stsLen = PresentLength(StatPath(s, ".STS"));
    if (c.gen && c.stsLen < c.gen->resultLength)
        return fail(NotUsed(s, ".STS", "it holds " + std::to_string(c.stsLen / GameResultRecLen) +
                                           " game results but the saved tables count " +
                                           std::to_string(c.gen->resultLength / GameResultRecLen)));
    if (c.stsLen > 0) {
        // Results after the last save are cut off unread (below), so only
        // those the saved tables count are checked, and the file's length.
        auto results = ReadFileBytes(StatPath(s, ".STS"));
        if (results && c.gen && c.stsLen % GameResultRecLen == 0)
            results->resize(static_cast<std::size_t>(c.gen->resultLength));
        const std::string why = results ? GameResultsProblem(*results) : "it cannot be read";
        if (!why.empty()) return fail(NotUsed(s, ".STS", why));
    }
    for (const TableFile& f : TableFiles) {
        const std::string path = StatPath(s, f.ext);
        if (PresentLength(path) == 0) {
            c.contents.emplace_back(std::nullopt);
            continue;
        }
        auto bytes = ReadFileBytes(path);
        const std::string why = bytes ? SeasonFileProblem(*bytes, f.recLen) : "it cannot be read";
        if (!why.empty()) return fail(NotUsed(s, f.ext, why));
        c.contents.push_back(std::move(bytes));
    }
    if (c.gen) {
        std::vector<std::pair<std::string, std::string>> staged;
        std::vector<std::string> removed;
        if (std::string why = GenerationPlan(s, *c.gen, staged, removed); !why.empty()) return fail(why);
    }
    return c;
}

} // namespace

LoadResult LoadStatsFiles(Session& s) {
    // Every file is read and checked before any table is replaced.
    CheckedSet set = ReadAndCheck(s);
    if (!set.problem.empty()) {
        if (set.result == LoadResult::OldFormat) s.stats.ClearTables();
        return Refuse(s, set.problem, set.result);
    }
    const std::string stem = RTrim(s.prefs.StatsStem);
    const std::optional<SetGeneration>& gen = set.gen;
    const long stsLen = set.stsLen;
    if (gen) {
        bool renamed = false;
        if (const std::string why = BringToGeneration(s, *gen, renamed); !why.empty()) return Refuse(s, why);
        if (renamed) return LoadStatsFiles(s); // the files of the last save are now in place
    }

    // Output names that would write into the set itself are dropped.
    for (std::string* name : {&s.prefs.BoxScoreFile, &s.prefs.StarBoxFile}) {
        if (!IsSet(*name)) continue;
        if (const std::string why = OutputNameProblem(*name, stem); !why.empty()) {
            console::ShowMessageBox(s, "Output file \"" + RTrim(*name) + "\" cannot be used:|" + why + ".");
            name->clear();
        }
    }

    const std::string sts = StatPath(s, ".STS");
    // Results appended after the last save are of games whose figures never
    // reached the saved tables: they are cut off, so a replay that plays those
    // games again records each of them once.
    if (gen && stsLen > gen->resultLength && !CutFile(sts, gen->resultLength))
        return Refuse(s, StatFileName(s, ".STS") + ": the results after the last save cannot be removed.|The statistics set is not used.");
    if (!platform::FileExists(sts) && !platform::AppendBytes(sts, nullptr, 0))
        return Refuse(s, StatFileName(s, ".STS") + ": the file cannot be created.|The statistics set is not used.");
    s.stats.GameResultPath = sts;
    s.stats.GameResultOpen = TrueValue;

    for (std::size_t i = 0; i < std::size(TableFiles); ++i) {
        SeasonTable& t = s.stats.*(TableFiles[i].table);
        if (set.contents[i]) LoadTableBytes(t, *set.contents[i]);
        else CreateEmptyTable(t);
    }
    return LoadResult::Loaded;
}

bool SaveStatsFiles(Session& s) {
    if (!StatsKept(s)) return false;
    if (!s.stats.SavedSinceGameStart) {
        int key = 0;
        console::PopUp(s, s.ui.OriginRow + 17, s.ui.OriginCol + 29, "Saving stats to disk...", s.ui.ColorWindow, 1, key);
    }
    s.stats.SavedSinceGameStart = TrueValue;
    return SaveStatsSet(s, {});
}

bool SaveStatsSet(Session& s, const std::vector<SetFile>& files, const std::string& finished) {
    if (!StatsKept(s)) return false;
    // Each file is staged whole, then the new generation is written, then
    // the staged files are renamed into place: a save cut off at any moment
    // leaves either the old set or one the next load can finish.
    std::string problem;
    const std::optional<SetGeneration> last = ReadGeneration(s, problem);
    SetGeneration next;
    next.number = last ? last->number + 1 : 1;
    next.resultLength = std::max(0L, platform::FileSize(StatPath(s, ".STS")));
    next.finished = last ? last->finished : "";
    std::vector<std::pair<std::string, std::string>> staged; // staged name, final name
    std::vector<std::string> removed;
    auto fail = [&](const std::string& ext) {
        console::ShowMessageBox(s, StatFileName(s, ext) + ": the statistics could not be written.");
        for (const auto& p : staged) std::remove(p.first.c_str());
        return false;
    };
    auto stage = [&](const std::string& ext, const std::vector<unsigned char>& bytes) {
        const std::string path = StatPath(s, ext);
        if (!ReplaceFileBytes(StagedPath(path), bytes)) return false;
        staged.emplace_back(StagedPath(path), path);
        next.files.push_back(MarkOf(ext, bytes));
        return true;
    };
    for (const TableFile& f : TableFiles) {
        SeasonTable& t = s.stats.*(f.table);
        // A table that was never loaded holds nothing to save, and writing it
        // would overwrite the records of the file on disk.
        if (t.Empty()) {
            next.files.push_back(MarkOf(f.ext, ReadFileBytes(StatPath(s, f.ext))));
            continue;
        }
        if (f.table == &StatsData::BatterStatTable) t.SetHeader(StatGamesOffset, s.shell.SchGamesPlayed);
        if (!stage(f.ext, TableFileBytes(t))) return fail(f.ext);
    }
    for (const char* ext : RestartExtensions) {
        const auto given = std::find_if(files.begin(), files.end(), [&](const SetFile& f) { return f.ext == ext; });
        if (given == files.end()) {
            next.files.push_back(MarkOf(ext, ReadFileBytes(StatPath(s, ext))));
        } else if (!given->bytes) {
            if (std::string(ext) == ".RES") next.finished = finished;
            removed.push_back(StatPath(s, ext));
            next.files.push_back(MarkOf(ext, std::nullopt));
        } else if (!stage(ext, std::vector<unsigned char>(given->bytes->begin(), given->bytes->end()))) {
            return fail(ext);
        } else if (std::string(ext) == ".RES") {
            next.finished.clear();
        }
    }
    if (!platform::ReplaceFile(GenerationPath(s), GenerationText(next))) return fail(".GEN");
    return PutInPlace(s, staged, removed);
}

std::string StatsSetProblem(const Session& s) { return ReadAndCheck(s).problem; }

std::string FinishedSchedule(const Session& s) {
    std::string problem;
    const std::optional<SetGeneration> g = ReadGeneration(s, problem);
    return g ? g->finished : "";
}

void FinishInterruptedSave(const Session& s) {
    std::string problem;
    const std::optional<SetGeneration> g = ReadGeneration(s, problem);
    std::vector<std::pair<std::string, std::string>> staged;
    std::vector<std::string> removed;
    if (g && GenerationPlan(s, *g, staged, removed).empty()) MoveIntoPlace(staged, removed);
}

void ClearSimColumns(Session& s) { s.stats.sim = SimColumns{}; }

void ClearSimColumns(Session& s, int t) {
    auto& sim = s.stats.sim;
    for (int r = 0; r <= MaxPlayerSlot; ++r)
        for (auto* col : {&sim.SimG, &sim.SimAB, &sim.SimH, &sim.SimHR, &sim.SimRBI, &sim.SimStreak, &sim.SimBB, &sim.SimSO})
            (*col)(r, t) = 0;
    for (int p = FirstPitcherSlot; p <= MaxPitcherSlot; ++p) {
        sim.SimPitIP(p, t) = 0;
        for (auto* col : {&sim.SimPitW, &sim.SimPitL, &sim.SimPitH, &sim.SimPitER, &sim.SimPitBB, &sim.SimPitSO,
                          &sim.SimPitS})
            (*col)(p, t) = 0;
    }
}

namespace {

// The season-to-date columns and the season-table fields they are copied from.
constexpr std::pair<PlayerTable<int> SimColumns::*, int> BattingColumns[] = {
    {&SimColumns::SimG, bat::G},   {&SimColumns::SimAB, bat::AB}, {&SimColumns::SimH, bat::H},
    {&SimColumns::SimBB, bat::BB}, {&SimColumns::SimSO, bat::SO}, {&SimColumns::SimHR, bat::HR},
    {&SimColumns::SimRBI, bat::RBI}, {&SimColumns::SimStreak, bat::Streak}};
constexpr std::pair<PitcherTable<int> SimColumns::*, int> PitchingColumns[] = {
    {&SimColumns::SimPitW, pit::W},   {&SimColumns::SimPitL, pit::L},   {&SimColumns::SimPitH, pit::H},
    {&SimColumns::SimPitER, pit::ER}, {&SimColumns::SimPitBB, pit::BB}, {&SimColumns::SimPitSO, pit::SO},
    {&SimColumns::SimPitS, pit::S}};

} // namespace

int ScheduleDay(Session& s) {
    StatsData& st = s.stats;
    if (st.DayDate != s.shell.SchDate) {
        st.DayDate = s.shell.SchDate;
        st.Day = console::DayOfYear(st.DayDate);
    }
    return st.Day;
}

namespace {

// A kept name still names the player: the same first 16 bytes, as many.
bool HoldsName(const SimSnapshot::Name& kept, const std::string& name) {
    return KeyNameIs(kept.bytes.data(), kept.length, name);
}

SimSnapshot::Name NameOf(const std::string& name) {
    SimSnapshot::Name kept;
    const std::size_t n = KeyNameLength(name);
    std::copy_n(name.data(), n, kept.bytes.data());
    kept.length = static_cast<int>(n);
    return kept;
}

// The rest days a pitcher still needs, from his record's rest days and last day.
int RestDaysLeft(int rest, int last, bool schedule, int today) {
    int d = rest;
    if (schedule) {
        if (last < today) d = d - (today - last) + 1;
        d = std::clamp(d, 0, 4);
    }
    return d;
}

// One player's batting figures from his record.
void KeepBatting(SimSnapshot& snap, int ref, const unsigned char* rec) {
    const auto r = static_cast<std::size_t>(ref);
    for (std::size_t i = 0; i < std::size(BattingColumns); ++i) snap.batting[i][r] = GetLE32(rec + BattingColumns[i].second);
}

// One pitcher's figures and the rest fields from his record.
void KeepPitching(SimSnapshot& snap, int ref, const unsigned char* rec) {
    const auto at = static_cast<std::size_t>(ref - FirstPitcherSlot);
    snap.innings[at] = static_cast<float>(GetLE32(rec + pit::IPWhole)) + static_cast<float>(GetLE32(rec + pit::IPOuts)) / 3.0f;
    for (std::size_t i = 0; i < std::size(PitchingColumns); ++i) snap.pitching[i][at] = GetLE32(rec + PitchingColumns[i].second);
    snap.restDays[at] = GetLE32(rec + pit::RestDays);
    snap.lastDay[at] = GetLE32(rec + pit::LastDay);
}

// The rows of team t of the season-to-date columns, from the snapshot or into it.
void CopyRows(SimColumns& sim, int t, const SimSnapshot& snap) {
    for (std::size_t i = 0; i < std::size(BattingColumns); ++i)
        std::copy(snap.batting[i].begin(), snap.batting[i].end(), (sim.*BattingColumns[i].first).Row(t));
    for (std::size_t i = 0; i < std::size(PitchingColumns); ++i)
        std::copy(snap.pitching[i].begin(), snap.pitching[i].end(), (sim.*PitchingColumns[i].first).Row(t));
    std::copy(snap.innings.begin(), snap.innings.end(), sim.SimPitIP.Row(t));
}

void KeepRows(SimSnapshot& snap, const SimColumns& sim, int t) {
    for (std::size_t i = 0; i < std::size(BattingColumns); ++i)
        std::copy_n((sim.*BattingColumns[i].first).Row(t), snap.batting[i].size(), snap.batting[i].begin());
    for (std::size_t i = 0; i < std::size(PitchingColumns); ++i)
        std::copy_n((sim.*PitchingColumns[i].first).Row(t), snap.pitching[i].size(), snap.pitching[i].begin());
    std::copy_n(sim.SimPitIP.Row(t), snap.innings.size(), snap.innings.begin());
}

// Every player's figures read from the season tables, as the snapshot
// records them; it is kept when nothing in the roster stops a copy from
// giving the same (a slot out of range is reported on every game start; two
// slots naming the same roster place or the same record depend on each other).
void FillSimColumns(Session& s, int t, int today, SimSnapshot& snap) {
    auto& pl = s.g.pl;
    auto& sim = s.stats.sim;
    const auto& st = s.stats;
    const int lastPitcher = s.g.tm.LastPitcherSlot[t];
    const bool schedule = IsSet(s.shell.SchFile);
    ClearSimColumns(s, t);
    snap = SimSnapshot{};
    bool keep = lastPitcher <= MaxPitcherSlot;
    const engine::SeasonKeyBuffer team = TeamKeyBuffer(s.g, t);
    TeamLookup batters(s.stats, s.stats.BatterStatTable, team);
    TeamLookup pitchers(s.stats, s.stats.PitcherStatTable, team);
    static_assert(MaxPlayerSlot < 64);
    std::uint64_t written = 0; // roster slots whose batting figures were set, by bit
    for (int slot = 1; slot <= MaxPlayerSlot; ++slot) {
        const std::string& name = pl.PlayerName(slot, t);
        const int ref = pl.LineupRef(slot, t);
        if (slot > lastPitcher && !IsSet(name)) break;
        if (ref < 1 || ref > MaxPlayerSlot) {
            // The slot cannot index the season-to-date arrays: it is left out.
            s.con.Beep();
            console::ShowMessageBox(s, "Reference ptr out of bounds in LoadSIMData.|Ref:" + console::NumText(ref) +
                                           " Max:" + console::NumText(MaxPlayerSlot) + "|" +
                                           RTrim(name + " " + s.g.tm.TeamName[t]));
            keep = false;
            continue;
        }
        const SeasonTable& bt = st.BatterStatTable;
        const int b = batters.Find(name, ref);
        // A player without a record keeps the zeros of the clearing above,
        // unless an earlier slot of this roster wrote figures at his place.
        const std::uint64_t bit = std::uint64_t{1} << ref;
        if (b > 0 || (written & bit) != 0)
            for (const auto& [column, offset] : BattingColumns) (sim.*column)(ref, t) = b ? bt.Get(b, offset) : 0;
        keep = keep && (written & bit) == 0;
        written |= bit;
        snap.names[static_cast<std::size_t>(ref)] = NameOf(name);

        if (ref < FirstPitcherSlot || ref > lastPitcher) continue;
        if (ref > MaxPitcherSlot) {
            s.con.Beep();
            console::ShowMessageBox(s, "Reference ptr not in pitcher range.|Ref:" + console::NumText(ref));
            continue;
        }
        const SeasonTable& pt = st.PitcherStatTable;
        const int p = pitchers.Find(name, ref);
        auto pget = [&](int off) { return p ? pt.Get(p, off) : 0; };
        sim.SimPitIP(ref, t) = static_cast<float>(pget(pit::IPWhole)) + static_cast<float>(pget(pit::IPOuts)) / 3.0f;
        for (const auto& [column, offset] : PitchingColumns) (sim.*column)(ref, t) = pget(offset);
        const auto at = static_cast<std::size_t>(ref - FirstPitcherSlot);
        snap.restDays[at] = pget(pit::RestDays);
        snap.lastDay[at] = pget(pit::LastDay);
        snap.pitchers |= bit;
        pl.RestDays(ref, t) = RestDaysLeft(snap.restDays[at], snap.lastDay[at], schedule, today);
    }
    // Each record is read for one roster place only, so a change to it
    // touches one place: no two names make the same key.
    std::array<std::array<char, 16>, MaxPlayerSlot + 1> keys;
    std::size_t n = 0;
    for (int ref = 1; ref <= MaxPlayerSlot; ++ref) {
        if ((written & (std::uint64_t{1} << ref)) == 0) continue;
        const SimSnapshot::Name& name = snap.names[static_cast<std::size_t>(ref)];
        keys[n].fill(' ');
        std::copy_n(name.bytes.begin(), name.length, keys[n].begin());
        ++n;
    }
    std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
    keep = keep && std::adjacent_find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n)) == keys.begin() + static_cast<std::ptrdiff_t>(n);
    if (!keep) return;
    KeepRows(snap, sim, t);
    snap.refs = written;
    snap.lastPitcher = lastPitcher;
    snap.epoch = s.stats.SimEpoch;
    snap.kept = true;
}

// Fills the columns of team t from its snapshot when the snapshot holds for
// the roster as it is: the same players in the same roster places.
bool ServeSnapshot(Session& s, int t, int today, SimSnapshot& snap) {
    auto& pl = s.g.pl;
    const int lastPitcher = s.g.tm.LastPitcherSlot[t];
    const bool schedule = IsSet(s.shell.SchFile);
    if (!snap.kept || snap.epoch != s.stats.SimEpoch || snap.lastPitcher != lastPitcher) return false;
    const std::string* names = pl.PlayerName.Row(t);
    const int* refs = pl.LineupRef.Row(t);
    std::uint64_t seen = 0;
    for (int slot = 1; slot <= MaxPlayerSlot; ++slot) {
        const std::string& name = names[slot];
        const int ref = refs[slot];
        if (slot > lastPitcher && !IsSet(name)) break;
        if (ref < 1 || ref > MaxPlayerSlot) return false;
        const std::uint64_t bit = std::uint64_t{1} << ref;
        if ((seen & bit) != 0 || !HoldsName(snap.names[static_cast<std::size_t>(ref)], name)) return false;
        seen |= bit;
    }
    if (seen != snap.refs) return false;
    CopyRows(s.stats.sim, t, snap);
    for (std::uint64_t left = snap.pitchers; left != 0; left &= left - 1) {
        const int ref = std::countr_zero(left);
        const auto at = static_cast<std::size_t>(ref - FirstPitcherSlot);
        pl.RestDays(ref, t) = RestDaysLeft(snap.restDays[at], snap.lastDay[at], schedule, today);
    }
    return true;
}

#ifdef KRV_CHECKED
// The figures copied from a snapshot must be the ones the tables give now: a
// change to the tables or the roster that the snapshot missed stops the
// checked builds at once.
void CheckServedFigures(Session& s, int t, int today) {
    const SimColumns served = s.stats.sim;
    const PitcherTable<int> servedRest = s.g.pl.RestDays;
    SimSnapshot fresh;
    FillSimColumns(s, t, today, fresh);
    const SimColumns& sim = s.stats.sim;
    bool same = std::equal(servedRest.Row(t), servedRest.Row(t) + SimSnapshot::Pitchers, s.g.pl.RestDays.Row(t));
    for (const auto& [column, offset] : BattingColumns)
        same = same && std::equal((served.*column).Row(t), (served.*column).Row(t) + MaxPlayerSlot + 1, (sim.*column).Row(t));
    for (const auto& [column, offset] : PitchingColumns)
        same = same && std::equal((served.*column).Row(t), (served.*column).Row(t) + SimSnapshot::Pitchers, (sim.*column).Row(t));
    same = same && std::memcmp(served.SimPitIP.Row(t), sim.SimPitIP.Row(t), sizeof(float) * SimSnapshot::Pitchers) == 0;
    if (!same) {
        std::fputs("LoadSIMData: the kept season-to-date figures differ from the season tables\n", stderr);
        std::abort();
    }
}
#endif

} // namespace

void SyncSimSnapshots(StatsData& st) {
    const std::array<std::uint64_t, 2> now{st.BatterStatTable.writes, st.PitcherStatTable.writes};
    if (now != st.SimWrites) {
        ++st.SimEpoch;
        st.SimWrites = now;
    }
}

void SimRecordsWritten(StatsData& st, const SeasonTable& table) {
    if (&table == &st.BatterStatTable) st.SimWrites[0] = table.writes;
    if (&table == &st.PitcherStatTable) st.SimWrites[1] = table.writes;
}

void SimRecordChanged(SimSnapshot& snap, int ref, const std::string& rosterName, const SeasonTable& table, int e) {
    if (!snap.kept) return;
    const std::uint64_t bit = ref >= 1 && ref <= MaxPlayerSlot ? std::uint64_t{1} << ref : 0;
    // A record read for no roster place, or for another name: which place
    // reads it is not known, so nothing kept is trusted.
    if ((snap.refs & bit) == 0 || !HoldsName(snap.names[static_cast<std::size_t>(ref)], rosterName)) {
        snap.kept = false;
        return;
    }
    const unsigned char* rec = table.Rec(e);
    if (table.recLen == BatterRecLen) KeepBatting(snap, ref, rec);
    else if ((snap.pitchers & bit) != 0) KeepPitching(snap, ref, rec);
}

void LoadSIMData(Session& s, int t) {
    StatsData& st = s.stats;
    SyncSimSnapshots(st);
    const int today = IsSet(s.shell.SchFile) ? ScheduleDay(s) : 0;
    SimSnapshot& snap = st.hints.TeamOf(TeamKeyBuffer(s.g, t).TeamPart()).sim;
    if (ServeSnapshot(s, t, today, snap)) {
#ifdef KRV_CHECKED
        CheckServedFigures(s, t, today);
#endif
        return;
    }
    FillSimColumns(s, t, today, snap);
}

} // namespace krv::records
