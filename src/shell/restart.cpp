/*
 * Saves where a schedule replay stands and finds that place again later. SaveRestart packs the
 * position, the rotations and the standings from the session into byte records; LoadRestart checks
 * those files as a whole, unpacks them into the session, opens the schedule and walks it with
 * NextScheduleGame until the saved date and slot come up. The saved position is thus a date and
 * slot to look for, not a file offset, and the walk stops there only if the session's filters
 * still let that slot through.
 */
#include "shared/le_bytes.h"
#include "shell/text_util.h"
#include "shell/restart.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/files.h"
#include "records/stats_checks.h"
#include "records/stats_files.h"
#include "shell/standings.h"

namespace krv::shell {
namespace {

std::string Fit(std::string v, std::size_t n) {
    v.resize(n, ' ');
    return v;
}






// An absent file and an empty one both give an empty string. Where the difference counts, for
// .RES, RestartFilesProblem passes on the file size as well.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records as the whole contents of a file, each fitted to its length: a
// file left from an earlier, longer run cannot hand its later records back.
std::string Records(const std::vector<std::string>& recs, std::size_t len) {
    std::string bytes;
    for (const auto& r : recs) bytes += Fit(r, len);
    return bytes;
}

void Remove(const std::string& path) {
    // With an error code the call does not throw, and a file that is already gone is no error.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

RestartPaths RestartPathsFor(const Session& s, const std::string& stem) {
    const std::string& out = s.prefs.WritePath;
    return {platform::ResolvePath(out, stem + ".RES"), platform::ResolvePath(out, stem + ".ROT"),
            platform::ResolvePath(out, stem + ".STD")};
}

void SaveRestart(Session& s, const std::string& stem, bool scheduleAtEnd, const std::vector<std::string>& rotations) {
    if (RTrim(stem).empty()) return;
    RestartPaths p = RestartPathsFor(s, stem);
    const ShellState& st = s.shell;
    // An unset value means there are no contents to write: at the end of the schedule the file is
    // to go, before that it is left alone. The local named std does not hide the namespace,
    // because a name before :: is never looked up as a variable.
    std::optional<std::string> res, rot, std;
    if (!scheduleAtEnd) {
        // The fields fill the 30 bytes exactly: name 0-11, date 12-19, three 16-bit numbers at 20,
        // 22 and 24, and a 32-bit count at 26. LoadRestart reads the same offsets.
        std::string rec(RestartRecLen, ' ');
        rec.replace(0, 12, Fit(st.SchFile, 12));
        rec.replace(12, 8, Fit(st.SchDate, 8));
        PutLE16(rec, 20, st.SchSlot);
        PutLE16(rec, 22, st.SlotGameNo);
        PutLE16(rec, 24, st.SlotGames);
        PutLE32(rec, 26, st.SchGamesPlayed);
        res = rec;
        if (!rotations.empty()) rot = Records(rotations, RotationRecLen);
        if (st.StandingsCount > 0) {
            std::vector<std::string> recs;
            // The table counts from 1; entry 0 is a filler that LoadRestart puts back too.
            for (int i = 1; i <= st.StandingsCount; ++i) recs.push_back(PackStandings(st.StandingsTable[i]));
            std = Records(recs, StandingsRecLen);
        }
    }
    // With a statistics set the restart point is saved with its tables, as one
    // save: a replay stopped at any moment resumes where the set stands.
    if (RTrim(stem) == RTrim(s.prefs.StatsStem)) {
        // At the end of the schedule all three files are listed without contents and the
        // schedule's name goes along; before that the name is empty.
        std::vector<records::SetFile> files{{".RES", res}};
        if (scheduleAtEnd || rot) files.push_back({".ROT", rot});
        if (scheduleAtEnd || std) files.push_back({".STD", std});
        records::SaveStatsSet(s, files, scheduleAtEnd ? UpperCase(RTrim(st.SchFile)) : "");
        return;
    }
    for (const auto& [path, bytes] : {std::pair{p.res, res}, {p.rot, rot}, {p.std, std}}) {
        if (bytes) platform::ReplaceFile(path, *bytes);
        else if (scheduleAtEnd) Remove(path);
    }
}

namespace {

// Why the .RES record cannot be used ("" when it can). An absent .RES means
// no restart point; a present one must be one whole, sound record.
std::string RestartRecordProblem(const std::string& stem, long resSize, const std::string& res) {
    if (resSize < 0) return "";
    if (resSize != RestartRecLen)
        return stem + ".RES: it holds " + std::to_string(resSize) + " bytes, not one record of " +
               std::to_string(RestartRecLen);
    // Game and games may be equal: 3 of 3 is a finished slot, which LoadRestart steps past, while
    // 4 of 3 is refused.
    const int slot = GetLE16(res, 20), gameNo = GetLE16(res, 22), games = GetLE16(res, 24);
    if (GetLE32(res, 26) < 0) return stem + ".RES: its count of games played is negative";
    if (slot < 0 || slot > MaxSlotsPerDate) return stem + ".RES: its slot number " + std::to_string(slot) + " is out of range";
    if (games < 0 || gameNo < 0 || gameNo > games || games > MaxGamesPerSlot)
        return stem + ".RES: its game " + std::to_string(gameNo) + " of " + std::to_string(games) +
               " in the slot is out of range";
    return "";
}

// Why a file of whole records (.ROT, .STD) cannot be used: a partial record
// is a file cut or damaged, and more records than the table holds cannot
// have been saved by a replay.
std::string RecordCountProblem(const std::string& name, std::size_t size, std::size_t recLen, std::size_t most) {
    // An empty file passes as zero records. For .ROT, 60 bytes leave 2 over after two records of
    // 29, and 1500 records, 43500 bytes, are the most accepted.
    if (size % recLen != 0)
        return name + ": it ends in a partial record (" + std::to_string(size) + " bytes, records of " +
               std::to_string(recLen) + ")";
    if (size / recLen > most)
        return name + ": it holds " + std::to_string(size / recLen) + " records, more than the " + std::to_string(most) +
               " a replay keeps";
    return "";
}

// Won-lost counts of the standings stay within what a set can count.
std::string StandingsProblem(const std::string& name, const std::string& sd) {
    // Wins are at byte 12 and losses at byte 16 of each record, so the second record's wins are at
    // 26 + 12 = 38. The bound leaves out a partial last record.
    for (std::size_t at = 0; at + StandingsRecLen <= sd.size(); at += StandingsRecLen)
        for (int off : {12, 16}) {
            const int v = GetLE32(sd, static_cast<int>(at) + off);
            if (v < 0 || v > records::MaxSeasonCounter)
                return name + ": record " + std::to_string(at / StandingsRecLen + 1) + " holds " + std::to_string(v) +
                       (off == 12 ? " wins" : " losses") + ", outside 0.." + std::to_string(records::MaxSeasonCounter);
        }
    return "";
}

} // namespace

std::string RestartFilesProblem(const Session& s, const std::string& stem) {
    const std::string name = RTrim(stem);
    if (name.empty()) return "";
    const RestartPaths p = RestartPathsFor(s, stem);
    const std::string rot = ReadAll(p.rot), sd = ReadAll(p.std);
    // All four checks run before the loop starts, so each must cope with a file that another one
    // refuses. The first message in the order .RES, .ROT, .STD is returned.
    for (const std::string& why :
         {RestartRecordProblem(name, platform::FileSize(p.res), ReadAll(p.res)),
          RecordCountProblem(name + ".ROT", rot.size(), RotationRecLen, MaxRotations),
          RecordCountProblem(name + ".STD", sd.size(), StandingsRecLen, MaxStandings), StandingsProblem(name + ".STD", sd)})
        if (!why.empty()) return why;
    return "";
}

RestartResult LoadRestart(Session& s, const std::string& stem, const std::string& schedulePath,
                          const ApplyOptions& apply, std::vector<std::string>& rotations, std::string* problem) {
    ShellState& st = s.shell;
    st.RestartDate.clear();
    st.RestartSlot = st.RestartSlotGameNo = st.RestartSlotGames = 0;
    rotations.clear();
    if (!RTrim(stem).empty()) {
        RestartPaths p = RestartPathsFor(s, stem);
        std::string res = ReadAll(p.res);
        const std::string rot = ReadAll(p.rot), sd = ReadAll(p.std);
        if (std::string why = RestartFilesProblem(s, stem); !why.empty()) {
            if (problem) *problem = why;
            return RestartResult::Damaged;
        }
        if (res.size() >= static_cast<std::size_t>(RestartRecLen)) {
            // The name was cut or padded to 12 characters when saved, so the current one gets the
            // same treatment before they are compared.
            if (RTrim(res.substr(0, 12)) != RTrim(Fit(st.SchFile, 12))) return RestartResult::OtherSchedule;
            st.RestartDate = res.substr(12, 8);
            st.RestartSlot = GetLE16(res, 20);
            st.RestartSlotGameNo = GetLE16(res, 22);
            st.RestartSlotGames = GetLE16(res, 24);
            st.SchGamesPlayed = GetLE32(res, 26);
        }
        for (std::size_t at = 0; at + RotationRecLen <= rot.size(); at += RotationRecLen)
            rotations.push_back(rot.substr(at, RotationRecLen));
        st.StandingsCount = 0;
        st.StandingsTable.assign(1, StandingsRecord{});
        for (std::size_t at = 0; at + StandingsRecLen <= sd.size(); at += StandingsRecLen) {
            st.StandingsTable.push_back(UnpackStandings(sd.substr(at, StandingsRecLen)));
            ++st.StandingsCount;
        }
    }
    s.prefs.SoundOn = FalseValue; // schedule replays run without sound effects
    if (!OpenSchedule(s, schedulePath)) return RestartResult::BadSchedule;

    const bool restarting = !st.RestartDate.empty();
    // The walk passes through every earlier slot, and apply is called for those with options, so
    // by the saved slot they have been applied in schedule order.
    while (NextScheduleGame(s, apply)) {
        if (!restarting) return RestartResult::FirstGame;
        if (st.SchDate != st.RestartDate || st.SchSlot != st.RestartSlot) continue;
        // With game 1 of 3 saved, the slot goes on from 1; the number must be put back because
        // NextScheduleGame has just set it to 0. With 3 of 3 the slot is done.
        if (st.RestartSlotGames > st.RestartSlotGameNo) {
            st.SlotGameNo = st.RestartSlotGameNo;
            return RestartResult::Resumed;
        }
        // That slot was finished: the next counting slot is the game to play.
        st.RestartDate.clear();
        return NextScheduleGame(s, apply) ? RestartResult::Resumed : RestartResult::NoGame;
    }
    st.SchSlot = 0;
    return RestartResult::NoGame;
}

} // namespace krv::shell
