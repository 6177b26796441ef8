// The checks and the results of the statistics-recording answers.
#include "records/stat_recording.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/text.h"
#include "platform/files.h"
#include "records/stats_paths.h"
#include "records/stats_report.h"
#include "shared/le_bytes.h"

namespace krv::records {

namespace {

constexpr const char* DifferentNames = " File names must be different! ";
// The last field read from the record is the 32-bit one at offset 26, which ends at byte 30.
constexpr int RestartRecordLength = 30;
constexpr std::size_t ScheduleNameLength = 12; // what a restart record holds of a schedule name

// Two names of the form name one file when they agree without regard to case
// or trailing blanks.
bool SameName(const std::string& a, const std::string& b) { return console::UpperCase(RTrim(a)) == console::UpperCase(RTrim(b)); }

// The error_code form of remove does not throw, so a file that is already absent does not stop the
// clearing.
void Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

RecordingProblem CheckRecordingNames(const RecordingNames& n) {
    for (int k = 0; k < 5; ++k) {
        const std::string flag = console::UpperCase(RTrim(n.clear[k]));
        if (flag != "Y" && flag != "N") return {ClearItem(k), ""};
    }
    // Every name stays inside the output folder: a Clear flag deletes what it names.
    for (int k = 0; k < 5; ++k) {
        const std::string name = RTrim(n.name[k]);
        if (!name.empty() && !platform::IsPlainName(name))
            return {NameItem(k), " " + name + ": the name must be a file inside the output folder. "};
    }
    const std::string& stats = n.name[StatsName];
    // Blank names match each other in SameName, so without this test leaving both the statistics
    // and the line-score name empty would be refused.
    if (!RTrim(stats).empty())
        for (int k : {LineScoreName, BoxScoreName, ScoreCardName, StarBoxName})
            if (SameName(stats, n.name[k])) return {NameItem(StatsName), DifferentNames};
    const std::string& box = n.name[BoxScoreName];
    // Both outputs may go to one printer port; only files need distinct names here.
    if (!RTrim(box).empty() && !IsPrinterPort(box) && SameName(box, n.name[ScoreCardName]))
        return {ClearItem(BoxScoreName), DifferentNames};
    return {};
}

RestartOwnership CheckRestartOwner(const Session& s, const std::string& stem) {
    RestartOwnership r;
    if (RTrim(stem).empty()) return r;
    r.path = platform::ResolvePath(s.prefs.WritePath, RTrim(stem) + ".RES");
    std::ifstream in(r.path, std::ios::binary);
    if (!in) return r;
    // Stream-buffer iterators keep every byte, blanks and line ends included, so the fixed offsets
    // below hold. The extra parentheses keep the line from being parsed as a function declaration.
    const std::string rec((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tested before the length, so with no schedule selected even a short record gives
    // NoScheduleSelected and not OtherSchedule.
    if (!IsSet(s.shell.SchFile)) {
        r.kind = RestartOwnership::NoScheduleSelected;
        return r;
    }
    if (rec.size() < static_cast<std::size_t>(RestartRecordLength)) {
        // A record too short to name its schedule cannot show that the set is free.
        r.kind = RestartOwnership::OtherSchedule;
        return r;
    }
    r.schedule = RTrim(rec.substr(0, ScheduleNameLength));
    r.date = rec.substr(12, 8);
    r.slot = GetLE16(rec, 20);
    r.slotGame = GetLE16(rec, 22);
    r.slotGames = GetLE16(rec, 24);
    r.scheduleGame = GetLE32(rec, 26);
    // The record keeps 12 characters of a name, so a selected "EASTERN-DIVISION" is compared as
    // "EASTERN-DIVI".
    const std::string selected = RTrim(s.shell.SchFile).substr(0, ScheduleNameLength);
    r.kind = SameName(r.schedule, selected) ? RestartOwnership::ThisSchedule : RestartOwnership::OtherSchedule;
    return r;
}

void ApplyRecordingNames(Session& s, const RecordingNames& n) {
    auto clear = [&](int k) { return console::UpperCase(RTrim(n.clear[k])) == "Y"; };
    const std::string stem = ReportStem(n.name[StatsName]);
    s.prefs.StatsStem = stem;
    // The .GEN file goes with the files it describes: left behind, it would still list marks of
    // deleted files and the next load would refuse the set.
    if (!stem.empty() && clear(StatsName))
        for (const char* ext : {".STS", ".STB", ".STP", ".STF", ".STH", ".RES", ".ROT", ".STD", ".GEN"})
            Remove(platform::ResolvePath(s.prefs.WritePath, stem + ext));
    std::string* files[] = {nullptr, &s.prefs.LineScoreFile, &s.prefs.BoxScoreFile, &s.prefs.ScoreCardFile,
                            &s.prefs.StarBoxFile};
    // The loop starts past index 0, whose entry in files is null because the stem was handled
    // above. A blank answer still overwrites the old preference.
    for (int k : {LineScoreName, BoxScoreName, ScoreCardName, StarBoxName}) {
        *files[k] = RTrim(n.name[k]);
        if (files[k]->empty() || IsPrinterPort(*files[k]) || !clear(k)) continue;
        Remove(OutputPath(s, *files[k]));
    }
}

} // namespace krv::records
