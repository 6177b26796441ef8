// The message table: loading BASEBALL.MSG, looking a situation up and
// filling the chosen line with the players' names.
#include "engine/announcer.h"

#include <algorithm>
#include <optional>

#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"

namespace krv::engine {
namespace {

constexpr const char* MessageFileName = "BASEBALL.MSG";
constexpr int MaxListItems = 10;  // C, P and S lists
constexpr int MaxDListItems = 20;

// --- loading --------------------------------------------------------------

// One list of a message file: absent (the default code is used) or the
// items given on its line.
struct CodeList {
    bool given = false;
    std::vector<std::string> items;
};

// The codes of one list kind: C and D are two digits, P and S one character.
std::string CodeOf(char kind, const std::string& item) {
    if (kind == 'C' || kind == 'D') {
        if (item.size() >= 2) return item.substr(item.size() - 2);
        return std::string(2 - item.size(), '0') + item;
    }
    return item.empty() ? std::string(" ") : item.substr(0, 1);
}

std::string DefaultCode(char kind) { return (kind == 'C' || kind == 'D') ? "00" : "0"; }

// Splits the list of a list line: from column 3 up to the first blank,
// items separated by commas; a comma inside double quotes belongs to its item
// (the quotes themselves are not part of it). An empty list is one empty item.
std::vector<std::string> SplitList(const std::string& line) {
    std::string list;
    if (line.size() > 2) {
        std::size_t end = line.find(' ', 2);
        list = line.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }
    std::vector<std::string> items(1);
    bool quoted = false;
    for (char ch : list) {
        if (ch == '"') quoted = !quoted;
        else if (ch == ',' && !quoted) items.emplace_back();
        else items.back() += ch;
    }
    return items;
}

class Loader {
public:
    Loader(MessageData& m, std::string fileLabel) : m_(m), file_(std::move(fileLabel)) {}

    void Read(const std::vector<std::string>& lines) {
        for (std::size_t n = 0; n < lines.size() && !full_; ++n) ReadLine(lines[n], static_cast<int>(n + 1));
    }

private:
    void ReadLine(const std::string& line, int lineNo) {
        if (line.empty()) return;
        switch (line[0]) {
        case 'C': SetList(0, 'C', line, lineNo); break;
        case 'P': SetList(1, 'P', line, lineNo); break;
        case 'S': SetList(2, 'S', line, lineNo); break;
        case 'D': SetList(3, 'D', line, lineNo); break;
        case ' ': StoreMessage(line, lineNo); break;
        default: break; // comments (";") and anything else
        }
    }

    // A list line sets its list and empties the lists below it.
    void SetList(int level, char kind, const std::string& line, int lineNo) {
        for (int i = level; i < 4; ++i) lists_[i] = CodeList{};
        std::vector<std::string> items = SplitList(line);
        std::size_t limit = kind == 'D' ? MaxDListItems : MaxListItems;
        if (items.size() > limit) {
            m_.LoadProblems.push_back(file_ + ", line " + std::to_string(lineNo) + ": the " + kind + " list has " +
                                      std::to_string(items.size()) + " items,|at most " + std::to_string(limit) +
                                      " are allowed; the first " + std::to_string(limit) + " are used.");
            items.resize(limit);
        }
        CodeList& l = lists_[level];
        l.given = true;
        for (const std::string& it : items) l.items.push_back(CodeOf(kind, it));
    }

    const std::vector<std::string>& Codes(int level, char kind) {
        if (!lists_[level].given) {
            defaults_[level] = {DefaultCode(kind)};
            return defaults_[level];
        }
        return lists_[level].items;
    }

    // A message line is stored once for every combination of the current
    // lists, the C item varying slowest and the D item fastest.
    void StoreMessage(const std::string& line, int lineNo) {
        std::string text = line.size() > 6 ? line.substr(6, MessageTextLength) : std::string();
        text.resize(MessageTextLength, ' ');
        for (const std::string& c : Codes(0, 'C'))
            for (const std::string& p : Codes(1, 'P'))
                for (const std::string& sc : Codes(2, 'S'))
                    for (const std::string& d : Codes(3, 'D')) {
                        if (static_cast<int>(m_.MessageTable.size()) >= MaxMessageRecords) {
                            m_.LoadProblems.push_back(
                                "Too many Play-by-Play lines!|" + file_ + ", line " + std::to_string(lineNo) +
                                ": the table holds " + std::to_string(MaxMessageRecords) +
                                "|messages; the messages from this line on are left out.");
                            full_ = true;
                            return;
                        }
                        m_.MessageTable.push_back(c + p + sc + d + "   " + text);
                    }
    }

    MessageData& m_;
    std::string file_;
    CodeList lists_[4];
    std::vector<std::string> defaults_[4];
    bool full_ = false;
};

// Sorts the records by key (records of one key keep their file order) and
// numbers the variants of each key from "001".
void SortAndNumber(std::vector<std::string>& table) {
    std::stable_sort(table.begin(), table.end(), [](const std::string& a, const std::string& b) {
        return a.compare(0, MessageKeyLength, b, 0, MessageKeyLength) < 0;
    });
    int variant = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        bool sameKey = i > 0 && table[i].compare(0, MessageKeyLength, table[i - 1], 0, MessageKeyLength) == 0;
        variant = sameKey ? variant + 1 : 1;
        std::string digits = std::to_string(variant);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        table[i].replace(MessageKeyLength, 3, digits.substr(digits.size() - 3));
    }
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --- lookups ------------------------------------------------------------

bool QuickPlay(const Session& s) {
    return s.prefs.Delay == 0 && s.g.tm.ComputerManaged[1] != 0 && s.g.tm.ComputerManaged[2] != 0;
}

const std::string* StoredName(const Session& s, int slot, int team) {
    if (slot <= 0 || !PlayerTable<std::string>::InRange(slot, team) || team == 0) return nullptr;
    return &s.g.pl.PlayerName(slot, team);
}

// "@" the first player's full name (his surname when stored without a
// comma), "*" his surname, "#" the location of the fielder handling the
// ball; only one of the three is filled, "#" first, then "*", then "@".
// "%" is the second player's surname.
void FillPlaceholders(const Session& s, std::string& line, int slot1, int team1, int slot2, int team2) {
    std::size_t at = line.find('@'), star = line.find('*'), hash = line.find('#');
    std::size_t pos = std::string::npos;
    std::string name;
    if (at != std::string::npos || star != std::string::npos) {
        if (const std::string* stored = StoredName(s, slot1, team1)) {
            name = (at != std::string::npos && stored->find(',') != std::string::npos) ? console::FullName(*stored)
                                                                                        : console::LastName(*stored);
            pos = star != std::string::npos ? star : at;
        }
    }
    if (hash != std::string::npos) {
        int w = s.g.gs.WhoAPos;
        name = (w >= 1 && w <= 9) ? s.g.k.PosPlaceName[w] : std::string();
        pos = hash;
    }
    if (pos != std::string::npos) line.replace(pos, 1, name);
    if (const std::string* second = StoredName(s, slot2, team2)) {
        std::size_t pct = line.find('%');
        if (pct != std::string::npos) line.replace(pct, 1, console::LastName(*second));
    }
}

} // namespace

int PlayWindowWidth(const Session& s) { return std::max(0, s.ui.OriginCol) + 36; }
int PlayMsgWidth(const Session& s) { return std::max(0, s.ui.OriginCol) + 38; }

bool LoadMessageFile(Session& s, const std::string& path) {
    MessageData& m = s.msg;
    m.MessageTable.clear();
    m.MessageTable.reserve(MaxMessageRecords);
    m.MessageCount = 0;
    m.LoadProblems.clear();
    std::string label = BaseName(path);
    std::optional<std::vector<std::string>> lines = platform::ReadTextLines(path);
    bool read = lines.has_value();
    if (read) {
        Loader loader(m, label);
        loader.Read(*lines);
        SortAndNumber(m.MessageTable);
        m.MessageTable.shrink_to_fit();
        m.MessageCount = static_cast<int>(m.MessageTable.size());
    } else {
        m.LoadProblems.push_back(label + " could not be read:|the announcer has no lines.");
    }
    if (!m.LoadProblems.empty()) {
        // One box for the whole file, naming at most three problems.
        std::string box;
        for (std::size_t i = 0; i < m.LoadProblems.size() && i < 3; ++i) box += (i ? "|" : "") + m.LoadProblems[i];
        if (m.LoadProblems.size() > 3) box += "|(" + std::to_string(m.LoadProblems.size() - 3) + " more)";
        console::ShowMessageBox(s, box);
    }
    return read;
}

void LPP(Session& s) { LoadMessageFile(s, platform::ResolvePath(s.prefs.HomeFolder, MessageFileName)); }

void BinSearch(const std::vector<std::string>& table, int firstCol, int keyLen, int lo, int hi,
               const std::string& key, int& found, int& lower) {
    found = 0;
    lower = lo;
    hi = std::min(hi, static_cast<int>(table.size()));
    if (lower < 1) lower = 1;
    const std::size_t col = static_cast<std::size_t>(std::max(firstCol, 1) - 1);
    const std::size_t len = static_cast<std::size_t>(std::max(keyLen, 0));
    const std::string_view k = std::string_view(key).substr(0, len);
    while (lower <= hi) {
        int mid = (lower + hi) / 2;
        const std::string& rec = table[static_cast<std::size_t>(mid - 1)];
        std::string_view field = col < rec.size() ? std::string_view(rec).substr(col, len) : std::string_view();
        int cmp = field.compare(k);
        if (cmp == 0) {
            found = mid;
            return;
        }
        if (cmp > 0) hi = mid - 1;
        else lower = mid + 1;
    }
}

void PlayMsg(Session& s, const std::string& c, const std::string& p, const std::string& sc, const std::string& d,
             int slot1, int team1, int slot2, int team2) {
    MessageData& m = s.msg;
    std::string key = c + p + sc + d + "001";
    int found = 0, lower = 0;
    BinSearch(m.MessageTable, 1, MessageSearchLength, 1, m.MessageCount, key, found, lower);
    std::string& line = m.Line;
    if (found == 0) {
        line = "Not found in baseball.msg:";
        line += key;
    } else {
        const std::string& first = m.MessageTable[static_cast<std::size_t>(found - 1)];
        int n = 1;
        while (n < MaxMsgVariants && found + n <= m.MessageCount &&
               m.MessageTable[static_cast<std::size_t>(found + n - 1)].compare(0, MessageKeyLength, first, 0,
                                                                                MessageKeyLength) == 0)
            ++n;
        int pick = s.RandomInt(n);
        line.assign(m.MessageTable[static_cast<std::size_t>(found + pick - 2)], MessageSearchLength,
                    MessageTextLength);
        if (!QuickPlay(s)) FillPlaceholders(s, line, slot1, team1, slot2, team2);
    }
    if (!line.empty() && line[0] == '~') return; // a variant that says nothing
    const std::size_t width = static_cast<std::size_t>(PlayMsgWidth(s));
    if (line.size() > width) line.resize(width);
    AddPlayText(s, team1, line);
}

} // namespace krv::engine
