/*
 * Reads schedule files and steps through their games. A file is a header record followed by day
 * records, each with a date and 7 or 15 slots. OpenSchedule loads the records into the session and
 * must succeed first; NextScheduleGame then moves the position kept there, record index and slot,
 * and has ReadSCHGame unpack each slot, apply its options and test the filters. Counting and
 * checking read the file on their own and leave that position alone. The last functions keep a
 * list of statistics stems in the header.
 */
#include "shared/le_bytes.h"
#include "shell/text_util.h"
#include "shell/schedule.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "shell/options.h"

namespace krv::shell {
namespace {


// Zero bytes count as blank, and so does an empty string.
bool AllBlank(const std::string& v) {
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\0'; });
}

struct Slot {
    std::string vis, home, options;
};

// Where slot k (1-based) of a day record begins: after the ten bytes of the date.
std::size_t SlotStart(int k) { return 10 + static_cast<std::size_t>(SchSlotWidth) * (k - 1); }

Slot SlotOf(const std::string& record, int k) {
    const std::size_t start = SlotStart(k);
    // A field of the slot, blank-padded where the record ends before it.
    auto field = [&record, start](std::size_t at, std::size_t width) {
        std::string f(width, ' ');
        if (start + at < record.size()) record.copy(f.data(), width, start + at);
        return f;
    };
    return {RTrim(UpperCase(field(0, 8))), RTrim(UpperCase(field(8, 8))), field(16, SchSlotWidth - 16)};
}

// Whether slot k names both teams, as SlotOf's two names are then both
// non-empty, without building them: a name field counts when it holds
// anything but blanks (past the end of the record counts as blank).
bool SlotNamesBothTeams(const std::string& record, int k) {
    const std::size_t start = SlotStart(k);
    auto named = [&record](std::size_t at) {
        for (std::size_t i = at; i < at + 8 && i < record.size(); ++i)
            if (record[i] != ' ') return true;
        return false;
    };
    return named(start) && named(start + 8);
}

int SlotsPerRecord(int recLen) { return recLen == 430 ? 15 : 7; }

// The number after "/N:" in an option string (three characters), or -1.
int SlotGameCount(const std::string& options) {
    std::string u = UpperCase(options);
    std::size_t p = u.find("/N:");
    if (p == std::string::npos) return -1;
    std::string digits = u.substr(p + 3, 3);
    int n = 0;
    bool any = false;
    for (char c : digits) {
        if (c == ' ' && !any) continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
        any = true;
    }
    return n;
}

bool WriteHeader(const std::string& path, const std::string& header) {
    // Opening for both reading and writing keeps the rest of the file: only the first
    // header.size() bytes are overwritten, and a missing file is not created.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) return false;
    f.seekp(0);
    f.write(header.data(), static_cast<std::streamsize>(header.size()));
    return static_cast<bool>(f);
}

} // namespace

// The longer length is tried first, so a size that fits both, such as 9030, is read as 21 records
// of 430. Size 0 also gives 430; the result 0 means no length fits.
int ScheduleRecordLength(long size) {
    if (size < 0) return 0;
    if (size % 430 == 0) return 430;
    if (size % 210 == 0) return 210;
    return 0;
}

bool ReadScheduleRecords(const std::string& path, std::vector<std::string>& records, int& recLen) {
    records.clear();
    recLen = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    recLen = ScheduleRecordLength(static_cast<long>(bytes.size()));
    if (recLen == 0) return false;
    for (std::size_t at = 0; at + recLen <= bytes.size(); at += recLen) records.push_back(bytes.substr(at, recLen));
    return true;
}

// A name starting with four digits has its league letter fifth, another name third: "1998AXX" and
// "98AXX" both give "A". A name too short gives "", which equals no league filter.
std::string LeagueOfTeamFile(const std::string& name) {
    bool year4 = name.size() >= 4 && std::all_of(name.begin(), name.begin() + 4,
                                                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    std::size_t at = year4 ? 4 : 2;
    return at < name.size() ? std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[at]))))
                            : std::string();
}

int CountSchedGames(const std::string& path, const ScheduleFilter& f) {
    std::vector<std::string> recs;
    int len = 0;
    if (!ReadScheduleRecords(path, recs, len)) return 0;
    std::string league = UpperCase(f.league), team = RTrim(UpperCase(f.team));
    int count = 0;
    for (std::size_t r = 1; r < recs.size(); ++r) {
        const std::string& rec = recs[r];
        if (rec[0] == 'D') continue;
        std::string date = rec.substr(2, 8);
        for (int k = 1; k <= SlotsPerRecord(len); ++k) {
            Slot sl = SlotOf(rec, k);
            if (sl.vis.empty() || sl.home.empty()) continue;
            if (!league.empty() && league != LeagueOfTeamFile(sl.vis) && league != LeagueOfTeamFile(sl.home)) continue;
            if (!team.empty() && team != sl.vis && team != sl.home) continue;
            if (!f.first.empty() && (date < f.first || date > f.last)) continue;
            int n = SlotGameCount(sl.options);
            // Adds n when the slot has an "/N:" option and 1 when it has none: "/N:3" adds 1 + 2 =
            // 3.
            count += 1 + (n >= 0 ? n - 1 : 0);
        }
    }
    return count;
}

namespace {

bool Printable(char c) { return c >= ' ' && c <= '~'; }

// A name field: printable characters, then blank or zero padding.
bool SoundName(const std::string& field) {
    // An empty slot's name is sound, since all_of holds for an empty string. A blank inside a name
    // is refused, because only the padding at the end is trimmed.
    const std::string name = RTrim(field);
    return std::all_of(name.begin(), name.end(), [](char c) { return Printable(c) && c != ' '; });
}

bool SoundText(const std::string& field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return Printable(c) || c == '\0'; });
}

// Why a day record cannot be played ("" when it can); its games' teams are added to teams.
std::string DayRecordProblem(const std::string& rec, int slots, std::vector<std::string>& teams) {
    if (rec[0] == 'D') return ""; // deleted: every reader skips it
    if (rec[0] != ' ' && rec[0] != '\0') return "its first byte is neither blank nor \"D\" (deleted)";
    // The date is checked only when the record has a game, so a blank day record passes.
    bool games = false;
    for (int k = 1; k <= slots; ++k) {
        const std::size_t start = SlotStart(k);
        const std::string raw = rec.substr(start, SchSlotWidth);
        const std::string where = "slot " + std::to_string(k);
        if (!SoundName(raw.substr(0, 8)) || !SoundName(raw.substr(8, 8)))
            return where + " holds a team name that is not plain text";
        if (!SoundText(raw.substr(16))) return where + " holds options that are not plain text";
        const Slot sl = SlotOf(rec, k);
        if (sl.vis.empty() != sl.home.empty())
            return where + " names only one team (" + (sl.vis.empty() ? sl.home : sl.vis) + ")";
        if (sl.vis.empty()) continue;
        games = true;
        // A team is added once however often it plays; the list grows across records in the order
        // the names are met.
        for (const std::string& t : {sl.vis, sl.home})
            if (std::find(teams.begin(), teams.end(), t) == teams.end()) teams.push_back(t);
    }
    if (games && !ValidDate(rec.substr(2, 8))) return "its date \"" + RTrim(rec.substr(2, 8)) + "\" is not MM/DD/YY";
    return "";
}

} // namespace

std::string ScheduleFileProblem(const std::string& path, std::vector<std::string>& teams) {
    teams.clear();
    std::vector<std::string> recs;
    int len = 0;
    const std::string label = "Schedule file: " + path + "|";
    if (!ReadScheduleRecords(path, recs, len))
        return label + (len == 0 && platform::FileExists(path) ? "is damaged: its size fits no record length."
                                                               : "cannot be read.");
    // Starts after the header, which still counts in the message: index 1 is reported as record 2.
    for (std::size_t r = 1; r < recs.size(); ++r)
        if (std::string why = DayRecordProblem(recs[r], SlotsPerRecord(len), teams); !why.empty())
            return label + "record " + std::to_string(r + 1) + ": " + why + ".";
    return "";
}

int ValidDate(const std::string& date) {
    if (date.size() < 8) return FalseValue;
    auto dig = [&](int i) { return std::isdigit(static_cast<unsigned char>(date[i])) != 0; };
    if (!(dig(0) && dig(1) && dig(3) && dig(4) && dig(6) && dig(7))) return FalseValue;
    // Both parts are two digits by now, so comparing them as text gives the same order as
    // comparing numbers.
    std::string mm = date.substr(0, 2), dd = date.substr(3, 2);
    return (mm >= "01" && mm <= "12" && dd >= "01" && dd <= "31") ? TrueValue : FalseValue;
}

bool OpenSchedule(Session& s, const std::string& path) {
    ShellState& st = s.shell;
    if (!ReadScheduleRecords(path, st.SchRecords, st.SchRecLen)) return false;
    st.SchPath = path;
    st.SchSlotsPerRec = SlotsPerRecord(st.SchRecLen);
    st.SchRecIndex = 0; // the header; the first day record is read by the walk
    st.SchRecord = st.SchRecords.empty() ? std::string() : st.SchRecords[0];
    st.SchDate.clear();
    // With the header's slots counted as used up, the first call of NextScheduleGame goes straight
    // on to the first day record.
    st.SchSlot = st.SchSlotsPerRec; // the header has no slots to play
    return true;
}

void ReadSCHGame(Session& s, const ApplyOptions& apply) {
    ShellState& st = s.shell;
    Slot sl = SlotOf(st.SchRecord, st.SchSlot);
    st.VisTeamFile = sl.vis;
    st.HomeTeamFile = sl.home;
    // Set before the options are applied, so that whatever apply puts here for this slot is not
    // overwritten.
    st.SlotGames = 1;
    if (!AllBlank(sl.options) && apply) apply(s, RTrim(sl.options));

    // Assumes the last game until a later slot of this record names two teams. The filters play no
    // part, so a later game they reject still counts.
    st.LastGameOfDate = TrueValue;
    for (int k = st.SchSlot + 1; k <= st.SchSlotsPerRec; ++k)
        if (SlotNamesBothTeams(st.SchRecord, k)) st.LastGameOfDate = FalseValue;

    st.SchFilterPass = TrueValue;
    // A filter is met when either team matches. Half-empty slots skip the team and league tests;
    // NextScheduleGame rejects them for the missing name.
    bool both = !sl.vis.empty() && !sl.home.empty();
    std::string league = UpperCase(st.SchFilter2), team = RTrim(UpperCase(st.SchFilter1));
    if (!league.empty() && both && LeagueOfTeamFile(sl.vis) != league && LeagueOfTeamFile(sl.home) != league)
        st.SchFilterPass = FalseValue;
    if (!team.empty() && both && team != sl.vis && team != sl.home) st.SchFilterPass = FalseValue;
    if (!st.SchFilter3.empty() && !st.SchFilter4.empty() &&
        (st.SchDate < st.SchFilter3 || st.SchDate > st.SchFilter4))
        st.SchFilterPass = FalseValue;
}

bool ScheduleAtEnd(const Session& s) {
    // Goes by position alone: after a last game in slot 3 of the last record this is still false,
    // until NextScheduleGame has run through the remaining slots.
    const ShellState& st = s.shell;
    return st.SchRecIndex + 1 >= static_cast<int>(st.SchRecords.size()) && st.SchSlot >= st.SchSlotsPerRec;
}

bool NextScheduleGame(Session& s, const ApplyOptions& apply, const std::function<void()>& beforeSlot) {
    ShellState& st = s.shell;
    st.SlotGameNo = 0;
    st.VisTeamFile.clear();
    st.HomeTeamFile.clear();
    for (;;) {
        // Goes on from the slot after the current one, so SchSlot 0 means that slot 1 is next.
        // beforeSlot runs ahead of ReadSCHGame and thus before the slot's options are applied.
        while (st.SchSlot < st.SchSlotsPerRec) {
            ++st.SchSlot;
            if (beforeSlot) beforeSlot();
            ReadSCHGame(s, apply);
            if (!st.VisTeamFile.empty() && !st.HomeTeamFile.empty() && st.SchFilterPass) return true;
        }
        // The record is used up: the next day record that is not deleted.
        do {
            // The position stays on the last record when the file is used up, so a further call
            // returns false again.
            if (st.SchRecIndex + 1 >= static_cast<int>(st.SchRecords.size())) return false;
            ++st.SchRecIndex;
            st.SchRecord = st.SchRecords[st.SchRecIndex];
        } while (st.SchRecord[0] == 'D');
        st.SchDate = st.SchRecord.substr(2, 8);
        st.SchSlot = 0;
    }
}

std::string ScheduleSlotsProblem(const std::string& path, const std::function<std::string(const std::string&)>& teamProblem) {
    std::vector<std::string> recs;
    int len = 0;
    // An unreadable file gives no message here; ScheduleFileProblem is the check that reports it.
    if (!ReadScheduleRecords(path, recs, len)) return "";
    for (std::size_t r = 1; r < recs.size(); ++r) {
        const std::string& rec = recs[r];
        if (rec[0] == 'D') continue;
        for (int k = 1; k <= SlotsPerRecord(len); ++k) {
            const Slot sl = SlotOf(rec, k);
            std::string why;
            for (const std::string* team : {&sl.vis, &sl.home})
                if (why.empty() && !team->empty()) why = teamProblem(*team);
            if (why.empty()) why = OptionStringProblem(RTrim(sl.options), OptionSource::ScheduleSlot);
            if (!why.empty()) return "the games of " + rec.substr(2, 8) + ", slot " + std::to_string(k) + ": " + why;
        }
    }
    return "";
}

void LoadSchStatList(Session& s, const std::string& path) {
    ShellState& st = s.shell;
    st.SchStatCount = 0;
    st.SchStatList.fill("");
    std::ifstream in(path, std::ios::binary);
    std::string head(178, ' ');
    if (!in || !in.read(head.data(), 178)) return;
    // Ten entries of 16 bytes fill the header from byte 18 to 178. The first blank one ends the
    // list, so entries must stand without gaps. The session's list counts from 1.
    for (int at = 18; at + 16 <= 178; at += 16) {
        std::string slot = head.substr(at, 16);
        if (AllBlank(slot)) break;
        if (st.SchStatCount < MaxSchStats) st.SchStatList[++st.SchStatCount] = RTrim(slot);
    }
}

void ClearSchStatList(Session& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(178, ' ');
    if (in && in.read(head.data(), 178)) {
        // The file is closed before WriteHeader opens it again for writing. Only these 178 bytes
        // are rewritten; the day records stay untouched.
        in.close();
        head.replace(18, 160, 160, ' ');
        WriteHeader(path, head);
    }
    s.shell.SchStatCount = 0;
    s.shell.SchStatList.fill("");
}

void UpdateSchStatList(Session& s, const std::string& action, const std::string& stem, bool protect) {
    ShellState& st = s.shell;
    if (protect || st.SchPath.empty() || st.SchRecords.empty()) return;
    std::string head = st.SchRecords[0];
    if (head.size() < 178) return;
    std::string want = RTrim(UpperCase(stem));
    // Stops at the stem's own entry or at the first blank one. 162 is the last entry's start, so a
    // full list without the stem leaves stop at 178.
    int stop = 18;
    for (; stop <= 162; stop += 16) {
        std::string slot = head.substr(stop, 16);
        if (AllBlank(slot) || RTrim(UpperCase(slot)) == want) break;
    }
    bool atStem = stop <= 162 && !want.empty() && RTrim(UpperCase(head.substr(stop, 16))) == want;
    if (action == "DEL") {
        if (!atStem) return;
        // Moves the later entries down over the deleted one to keep the list free of gaps. For the
        // third entry, stop is 50 and the 112 bytes from 66 on move to 50; the last entry is then
        // blanked.
        head.replace(stop, 178 - (stop + 16), head.substr(stop + 16, 178 - (stop + 16)));
        head.replace(162, 16, 16, ' ');
    } else {
        // A new stem is dropped when the list is full. One already listed is written over its own
        // entry, so it does not appear twice.
        if (want.empty() || stop > 162) return;
        std::string put = stem.substr(0, 16);
        put.resize(16, ' ');
        head.replace(stop, 16, put);
    }
    // The copy in memory changes with the file, because the next update starts from it.
    st.SchRecords[0] = head;
    WriteHeader(st.SchPath, head);
}

} // namespace krv::shell
