// The play-text queue: the announcer lines of one play, shown three at a
// time in the play window and handed to the speaking program when asked.
#include <array>
#include <string_view>
#include <utility>

#include "console/screen.h"
#include "engine/announcer.h"
#include "engine/field_diagram.h"
#include "platform/files.h"
#include "platform/process.h"

namespace krv::engine {
namespace {

constexpr int PlayWindowRow = 2;     // rows 2..4
constexpr int PlayWindowColumn = 44; // console column, not a layout column

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// The lines are written for a man at the plate; a women's team gets them
// re-worded. " him" also turns " himself" into " herself".
void RewordForWomen(std::string& text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> words{{
        {"He ", "She "},
        {"He'", "She'"},
        {" he ", " she "},
        {" he's ", " she's "},
        {" him", " her"},
        {" HIM", " HER"},
        {" guy", " gal"},
        {" his ", " her "},
        {" fellow", " gal"},
        {" himself", " herself"},
    }};
    for (const auto& [from, to] : words) ReplaceAll(text, from, to);
}

bool QuickPlay(const Session& s) {
    return s.prefs.Delay == 0 && s.g.tm.ComputerManaged[1] != 0 && s.g.tm.ComputerManaged[2] != 0;
}

// The speaking program in the home folder, or "" when there is none.
std::string AnnouncerProgram(const Session& s) {
    for (const char* name : {"announcer.exe", "announcer", "blabber.exe", "blabber"}) {
        std::string path = platform::ResolvePath(s.prefs.HomeFolder, name);
        if (platform::FileExists(path)) return path;
    }
    return "";
}

// Hands one shown line to the speaking program and waits while it speaks.
void Speak(Session& s, const std::string& program, std::string spoken) {
    if (spoken.size() >= 3 && spoken.compare(spoken.size() - 3, 3, "...") == 0) spoken.resize(spoken.size() - 3);
    const int waitMs = 30 * static_cast<int>(spoken.size());
    ReplaceAll(spoken, "-", " ");
    ReplaceAll(spoken, "0 for ", "oh for ");
    std::size_t end = spoken.find_last_not_of(' ');
    spoken.resize(end == std::string::npos ? 0 : end + 1);
    platform::StartOptions opt;
    opt.wait = false;
    opt.nullStreams = true;
    platform::StartProgram({program, spoken}, opt);
    s.clock.SleepMs(waitMs);
}

void AddLine(Session& s, int team, const char* text) {
    std::string line = text;
    AddPlayText(s, team, line);
}

} // namespace

void AddPlayText(Session& s, int team, std::string& text) {
    MessageData& m = s.msg;
    if (m.PlayTextCount < 0) m.PlayTextCount = 0;
    if (m.PlayTextCount >= MaxPlayTextLines) return; // a full queue drops the line
    // A caller that emptied or shortened the queue itself starts a new play.
    if (m.PlayTextStart < 1 || m.PlayTextStart > m.PlayTextCount + 1) m.PlayTextStart = m.PlayTextCount + 1;
    ++m.PlayTextCount;
    if ((team == 1 || team == 2) && s.g.tm.FemaleTeam[team] != 0) RewordForWomen(text);
    std::string& stored = m.PlayText[m.PlayTextCount];
    stored.assign(text, 0, PlayTextWidth);
    stored.resize(PlayTextWidth, ' ');
}

void ShowPlayText(Session& s, bool pause, bool mark) {
    MessageData& m = s.msg;
    const int width = PlayWindowWidth(s);
    const std::string blank(static_cast<std::size_t>(width), ' ');
    const int attr = s.ui.ColorAnnouncer;
    auto clearWindow = [&] {
        for (int r = 0; r < 3; ++r) console::PrintAt(s, PlayWindowRow + r, PlayWindowColumn, blank, attr);
    };

    if (QuickPlay(s)) {
        clearWindow();
        // The notice is cut to the window: on the 80-column console it would
        // otherwise run past the last column into the next row.
        const std::string notice = " Quick Play Mode                      ";
        console::PrintAt(s, PlayWindowRow + 1, PlayWindowColumn, notice.substr(0, blank.size()), attr);
        m.PlayTextStart = m.PlayTextCount + 1;
        return;
    }

    const GameState& gs = s.g.gs;
    if (gs.Inning >= s.prefs.RegulationInnings && gs.it == 2 && s.g.tm.Runs[2] > s.g.tm.Runs[1]) {
        if (gs.HomeRunFlag != 0) AddLine(s, 2, "Gone!");
        AddLine(s, 2, "Game over!");
    }

    const int delay = s.prefs.Delay;
    std::string program;
    const bool speaking = delay > 0 && s.prefs.SoundOn != 0 && s.prefs.AudioAnnouncer != 0;
    if (speaking) program = AnnouncerProgram(s);

    const int count = m.PlayTextCount;
    int row = PlayWindowRow;
    for (int i = 1; i <= count; ++i) {
        if (i % 3 == 1) {
            clearWindow();
            row = PlayWindowRow;
        }
        std::string shown = m.PlayText[i].substr(0, static_cast<std::size_t>(width));
        shown.resize(static_cast<std::size_t>(width), ' ');
        console::PrintAt(s, row++, PlayWindowColumn, shown, attr);
        if (!program.empty()) Speak(s, program, shown);
        if (i < count && pause) {
            if (i == 1 && mark && gs.PrevWhoAPos != 0) s.g.gs.WhoAPos = gs.PrevWhoAPos;
            if (i == 1 && mark && delay > 0 && gs.WhoAPos >= 1 && gs.WhoAPos <= 9) MarkFielder(s, gs.WhoAPos);
            if (delay > 0) {
                s.clock.SleepMs(200 * delay);
                if (i == 3 || i == 6) s.clock.SleepMs(175 * delay);
            }
        }
    }
    m.PlayTextStart = m.PlayTextCount + 1;
}

void ClearPlayText(Session& s) {
    s.msg.PlayTextCount = 0;
    s.msg.PlayTextStart = 1;
}

int PlayTextCount(const Session& s) { return s.msg.PlayTextCount; }

const std::string& PlayTextLine(const Session& s, int i) { return s.msg.PlayText[i]; }

const std::string& PlayLine(const Session& s, int n) {
    static const std::string none;
    const MessageData& m = s.msg;
    const int start = m.PlayTextStart < 1 ? 1 : m.PlayTextStart;
    const int i = start + n - 1;
    return (n >= 1 && i <= m.PlayTextCount && i <= MaxPlayTextLines) ? m.PlayText[i] : none;
}

const std::string& PlayFirstLine(const Session& s) { return PlayLine(s, 1); }

void TakeBackPlayText(Session& s, int n) {
    MessageData& m = s.msg;
    m.PlayTextCount = std::max(0, m.PlayTextCount - n);
}

} // namespace krv::engine
