#include "records/stats_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"
#include "records/record_file.h"
#include "records/season_tables.h"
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
constexpr TableFile TableFiles[] = {{&StatsData::BatterStatTable, ".STB", BatterRecLen},
                                    {&StatsData::PitcherStatTable, ".STP", PitcherRecLen},
                                    {&StatsData::FielderStatTable, ".STF", FielderRecLen}};

std::string SetFileName(const Session& s, const char* ext) { return RTrim(s.prefs.StatsStem) + ext; }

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

// Why the bytes of a season file cannot be used ("" when they can).
std::string SeasonFileProblem(const std::vector<unsigned char>& bytes, int recLen) {
    if (bytes.size() % static_cast<std::size_t>(recLen) != 0)
        return "it ends in a partial record (" + std::to_string(bytes.size()) + " bytes, records of " +
               std::to_string(recLen) + ")";
    const long m = static_cast<long>(bytes.size() / static_cast<std::size_t>(recLen));
    const long n = GetLE32(bytes.data() + StatCountOffset);
    if (n < 1 || n + 1 != m)
        return "its header counts " + std::to_string(n) + " records but the file holds " + std::to_string(m - 1) +
               " after the header";
    return "";
}

} // namespace

LoadResult LoadStatsFiles(Session& s) {
    const std::string stem = RTrim(s.prefs.StatsStem);
    if (const std::string why = StemProblem(stem); !why.empty())
        return Refuse(s, "Statistics name \"" + stem + "\" cannot be used:|" + why + ".");

    // Old-format test: the season files of players must hold whole records.
    for (const char* ext : {".STP", ".STB"}) {
        const int len = std::string(ext) == ".STP" ? PitcherRecLen : BatterRecLen;
        const long n = PresentLength(StatPath(s, ext));
        if (n > 0 && n % len != 0) {
            s.stats.ClearTables();
            return Refuse(s, OldFormatText, LoadResult::OldFormat);
        }
    }

    // Every file is read and checked before any table is replaced.
    const long stsLen = PresentLength(StatPath(s, ".STS"));
    if (stsLen % GameResultRecLen != 0)
        return Refuse(s, SetFileName(s, ".STS") + ": the file ends in a partial record (" + std::to_string(stsLen) +
                             " bytes, records of " + std::to_string(GameResultRecLen) + ").|The statistics set is not used.");
    std::vector<std::optional<std::vector<unsigned char>>> contents;
    for (const TableFile& f : TableFiles) {
        const std::string path = StatPath(s, f.ext);
        if (PresentLength(path) == 0) {
            contents.emplace_back(std::nullopt);
            continue;
        }
        auto bytes = ReadFileBytes(path);
        std::string why = bytes ? SeasonFileProblem(*bytes, f.recLen) : "it cannot be read";
        if (!why.empty()) return Refuse(s, SetFileName(s, f.ext) + ": " + why + ".|The statistics set is not used.");
        contents.push_back(std::move(bytes));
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
    if (!platform::FileExists(sts) && !AppendFileBytes(sts, nullptr, 0))
        return Refuse(s, SetFileName(s, ".STS") + ": the file cannot be created.|The statistics set is not used.");
    s.stats.GameResultPath = sts;
    s.stats.GameResultOpen = TrueValue;

    for (std::size_t i = 0; i < std::size(TableFiles); ++i) {
        SeasonTable& t = s.stats.*(TableFiles[i].table);
        if (contents[i]) LoadTableBytes(t, *contents[i]);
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
    bool ok = true;
    for (const TableFile& f : TableFiles) {
        SeasonTable& t = s.stats.*(f.table);
        // A table that was never loaded holds nothing to save, and writing it
        // would overwrite the records of the file on disk.
        if (t.Empty()) continue;
        if (f.table == &StatsData::BatterStatTable) t.Set(0, StatGamesOffset, s.shell.SchGamesPlayed);
        if (!OverwriteFileBytes(StatPath(s, f.ext), TableFileBytes(t))) {
            console::ShowMessageBox(s, SetFileName(s, f.ext) + ": the statistics could not be written.");
            ok = false;
        }
    }
    return ok;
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

void LoadSIMData(Session& s, int t) {
    auto& pl = s.g.pl;
    auto& sim = s.stats.sim;
    const auto& st = s.stats;
    const int lastPitcher = s.g.tm.LastPitcherSlot[t];
    const bool schedule = IsSet(s.shell.SchFile);
    const int today = schedule ? console::DayOfYear(s.shell.SchDate) : 0;
    ClearSimColumns(s, t);
    for (int slot = 1; slot <= MaxPlayerSlot; ++slot) {
        const std::string name = pl.PlayerName(slot, t);
        const int ref = pl.LineupRef(slot, t);
        if (slot > lastPitcher && !IsSet(name)) break;
        if (ref < 1 || ref > MaxPlayerSlot) {
            // The slot cannot index the season-to-date arrays: it is left out.
            s.con.Beep();
            console::ShowMessageBox(s, "Reference ptr out of bounds in LoadSIMData.|Ref:" + console::NumText(ref) +
                                           " Max:" + console::NumText(MaxPlayerSlot) + "|" +
                                           RTrim(name + " " + s.g.tm.TeamName[t]));
            continue;
        }
        const std::string key = PlayerKey(s.g.tm.LeagueLetter[t], s.g.tm.TeamName[t], name);
        const SeasonTable& bt = st.BatterStatTable;
        const int b = bt.Empty() ? 0 : FindStatHinted(bt, key, SlotHint(s.stats, bt, key, ref));
        auto bget = [&](int off) { return b ? bt.Get(b, off) : 0; };
        sim.SimG(ref, t) = bget(bat::G);
        sim.SimAB(ref, t) = bget(bat::AB);
        sim.SimH(ref, t) = bget(bat::H);
        sim.SimBB(ref, t) = bget(bat::BB);
        sim.SimSO(ref, t) = bget(bat::SO);
        sim.SimHR(ref, t) = bget(bat::HR);
        sim.SimRBI(ref, t) = bget(bat::RBI);
        sim.SimStreak(ref, t) = bget(bat::Streak);

        if (ref < FirstPitcherSlot || ref > lastPitcher) continue;
        if (ref > MaxPitcherSlot) {
            s.con.Beep();
            console::ShowMessageBox(s, "Reference ptr not in pitcher range.|Ref:" + console::NumText(ref));
            continue;
        }
        const SeasonTable& pt = st.PitcherStatTable;
        const int p = pt.Empty() ? 0 : FindStatHinted(pt, key, SlotHint(s.stats, pt, key, ref));
        auto pget = [&](int off) { return p ? pt.Get(p, off) : 0; };
        sim.SimPitIP(ref, t) = static_cast<float>(pget(pit::IPWhole)) + static_cast<float>(pget(pit::IPOuts)) / 3.0f;
        sim.SimPitW(ref, t) = pget(pit::W);
        sim.SimPitL(ref, t) = pget(pit::L);
        sim.SimPitH(ref, t) = pget(pit::H);
        sim.SimPitER(ref, t) = pget(pit::ER);
        sim.SimPitBB(ref, t) = pget(pit::BB);
        sim.SimPitSO(ref, t) = pget(pit::SO);
        sim.SimPitS(ref, t) = pget(pit::S);
        int d = pget(pit::RestDays);
        if (schedule) {
            const int last = pget(pit::LastDay);
            if (last < today) d = d - (today - last) + 1;
            d = std::clamp(d, 0, 4);
        }
        pl.RestDays(ref, t) = d;
    }
}

} // namespace krv::records
