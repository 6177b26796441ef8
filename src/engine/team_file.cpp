#include "engine/team_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/libraries.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/league_avg.h"
#include "engine/team_columns.h"
#include "platform/files.h"

namespace krv::engine {
namespace {

constexpr int LineWidth = 100;
// Every player line reaches the games field (columns 72-74); a shorter one
// was cut, and the figures its lost columns held would be read as 0.
constexpr int PlayerLineMinWidth = 74;

using HeaderLine = TeamHeaderLine;
using PlayerLine = TeamPlayerLine;

struct LineFault {
    int line;
    std::string problem;
};

// Reads the number of a field, noting a fault when it cannot be read.
class FieldReader {
public:
    FieldReader(const std::string& line, int lineNo) : line_(line), lineNo_(lineNo) {}
    int Int(int from, int to, const char* what) {
        // Columns the line holds are read in place; columns past its end
        // read as blanks, which the number's check skips like trailing ones.
        const std::size_t held = std::min(line_.size(), static_cast<std::size_t>(std::max(to, 0)));
        const std::size_t at = static_cast<std::size_t>(std::max(from, 1) - 1);
        std::optional<int> v = StrictInt(from >= 1 && at <= held ? std::string_view(line_).substr(at, held - at)
                                                                 : std::string_view(Columns(line_, from, to)));
        if (!v) {
            Fail("unreadable " + std::string(what) + " \"" + Trim(Columns(line_, from, to)) + "\" in columns " +
                 std::to_string(from) + "-" + std::to_string(to));
            return 0;
        }
        // Every figure of a team file counts something: none is below 0.
        if (*v < 0) {
            Fail("negative " + std::string(what) + " (" + std::to_string(*v) + ") in columns " + std::to_string(from) +
                 "-" + std::to_string(to));
            return 0;
        }
        return *v;
    }
    void Fail(const std::string& problem) {
        if (!fault) fault = LineFault{lineNo_, problem};
    }
    std::optional<LineFault> fault;

private:
    const std::string& line_;
    int lineNo_;
};

HeaderLine ReadHeader(const std::string& line) {
    HeaderLine h;
    h.league = Upper(Column(line, 2));
    h.division = Upper(Column(line, 10));
    h.century = Columns(line, 11, 12);
    h.year = Columns(line, 11, 14);
    h.name = Columns(line, 13, 24);
    h.errColumn = Upper(Columns(line, 62, 63)) == "ER" ? TrueValue : FalseValue;
    const bool sb = Upper(Columns(line, 65, 67)).find("SB") != std::string::npos;
    const bool cs = Upper(Columns(line, 68, 70)).find("CS") != std::string::npos;
    h.sbColumns = sb && cs ? -1 : sb ? 1 : 0;
    return h;
}

// "Last, First" from the name field, or the surname alone.
std::string NormalName(const std::string& field) {
    const std::string first = console::FirstName(field);
    const std::string last = console::LastName(field);
    return first.empty() ? last : last + ", " + first;
}

int ListedPosition(const std::string& c) {
    if (c == "D" || c == "d") return 10;
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') return c[0] - '0';
    return -1;
}

// Figures that cannot belong together on one line: more hits than at-bats,
// more extra-base hits than hits, more games at a position or more starts
// than games.
void CheckFigures(const PlayerLine& p, bool staff, FieldReader& rd) {
    auto exceed = [&rd](int part, const char* partName, int whole, const char* wholeName) {
        if (part > whole)
            rd.Fail(std::string(partName) + " (" + std::to_string(part) + ") exceed " + wholeName + " (" +
                    std::to_string(whole) + ")");
    };
    if (staff) {
        exceed(p.posGames[1], "games started", p.g, "games");
    } else {
        exceed(p.h, "hits", p.ab, "at-bats");
        exceed(p.d + p.t + p.hr, "doubles, triples and home runs", p.h, "hits");
        for (int k = 1; k <= 4; ++k) exceed(p.posGames[k], "games at a listed position", p.g, "games");
    }
    if (p.pitcherBatting) {
        exceed(p.batH, "pitcher's hits", p.batAB, "pitcher's at-bats");
        exceed(p.batHR, "pitcher's home runs", p.batH, "pitcher's hits");
    }
}

PlayerLine ReadPlayer(const std::string& line, int slot, bool staffClosed, FieldReader& rd) {
    PlayerLine p;
    p.col5 = Column(line, 5);
    p.pos = rd.Int(7, 8, "position");
    if (p.pos < 0 || p.pos > 10) rd.Fail("position " + std::to_string(p.pos) + " is outside 1..10");
    if (p.pos == 1 && staffClosed) p.pos = 9;
    p.name = NormalName(Columns(line, 10, 27));
    p.ab = rd.Int(28, 30, slot >= FirstPitcherSlot && !staffClosed ? "innings pitched" : "at-bats");
    p.h = rd.Int(32, 34, "hits");
    p.d = rd.Int(36, 38, "doubles");
    p.t = rd.Int(40, 42, "triples");
    p.hr = rd.Int(44, 46, "home runs");
    p.bb = rd.Int(48, 50, "walks");
    p.grade = Column(line, 51);
    p.so = rd.Int(52, 54, "strike-outs");
    p.rbi = rd.Int(56, 58, "runs batted in");
    p.hand = Column(line, 60);
    p.e = rd.Int(62, 64, "errors");
    p.sb = rd.Int(65, 67, "stolen bases");
    p.cs = rd.Int(68, 70, "caught stealing");
    p.g = rd.Int(72, 74, "games");
    p.col81 = Column(line, 81);
    // Without stolen-base data the file carries the rating itself.
    p.speedColumn = WholeNumber(std::string_view(line).substr(65, 2)); // the line is padded to LineWidth

    // A pitcher's own batting line shares the columns of the 2nd..4th listed
    // positions, so those are not read from such a line.
    p.pitcherBatting = slot >= FirstPitcherSlot && slot <= MaxPitcherSlot && !staffClosed && p.pos == 1;
    const int listed = p.pitcherBatting ? 1 : 4;
    for (int k = 1; k <= listed; ++k) {
        const int at = 76 + 6 * (k - 1);
        p.posGames[k] = rd.Int(at, at + 2, "games at a position");
        const std::string code = Column(line, at + 4);
        int pos = code == " " ? 0 : ListedPosition(code);
        if (pos < 0) {
            rd.Fail("position \"" + code + "\" in column " + std::to_string(at + 4) + " is not 1..9 or D");
            pos = 0;
        }
        p.posCode[k] = p.posGames[k] == 0 ? 0 : pos;
    }
    // A listed pitcher's position is dropped; the later entries move up.
    for (int k = 1; k <= 4;) {
        if (p.posCode[k] != 1) {
            ++k;
            continue;
        }
        for (int j = k; j < 4; ++j) {
            p.posCode[j] = p.posCode[j + 1];
            p.posGames[j] = p.posGames[j + 1];
        }
        p.posCode[4] = p.posGames[4] = 0;
    }
    if (p.pitcherBatting) {
        p.batAB = rd.Int(83, 85, "pitcher's at-bats");
        p.batH = rd.Int(87, 89, "pitcher's hits");
        p.batHR = rd.Int(91, 92, "pitcher's home runs");
        p.batBB = rd.Int(94, 96, "pitcher's walks");
        p.batSO = rd.Int(98, 100, "pitcher's strike-outs");
    }
    const bool staff = slot >= FirstPitcherSlot && !staffClosed;
    if (staff && p.pos != 1)
        rd.Fail("a player of position " + std::to_string(p.pos) + " in the pitching staff (slot " +
                std::to_string(slot) + "); the \"*\" line that closes the staff may be lost");
    CheckFigures(p, staff, rd);
    if (p.ab == 0) p.ab = 1; // a rate's divisor
    return p;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The comma-separated fields of an option line; quotes group a field.
std::vector<std::string> OptionFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string cur;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields.push_back(Trim(cur));
    return fields;
}

// A park number n (100 = neutral) shrunk toward 1 and kept within 0.2..5.0.
float ParkNumber(const std::string& text) {
    float f = static_cast<float>(console::Val(text)) / 100.0f;
    f = 1.0f + 0.8f * (f - 1.0f);
    return std::clamp(f, 0.2f, 5.0f);
}

// An option field with the park numbers of "PE=a/b" ("PE=a": both a).
TeamOptionField ReadOption(std::string field) {
    TeamOptionField f{std::move(field)};
    if (f.text.rfind("PE=", 0) == 0) {
        const std::string v = f.text.substr(3);
        const auto slash = v.find('/');
        f.park1 = ParkNumber(v.substr(0, slash));
        f.park2 = slash == std::string::npos ? f.park1 : ParkNumber(v.substr(slash + 1));
    }
    return f;
}

// Sorts the lines of a team file into header, players, staff end and options.
// Fails on the first line that cannot be read or breaks the slot limits.
std::optional<LineFault> ParseTeamLines(const std::vector<std::string>& lines, TeamFileData& out) {
    bool staffClosed = false;
    bool header = false;
    int n = 0;      // player lines read
    int lastNo = 1; // the last line read
    std::string padded;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        lastNo = lineNo;
        const std::string& raw = lines[i];
        if (IsBlank(raw) || raw[0] == ';') continue;
        if (raw.compare(0, 2, "##") == 0) break;
        if (raw[0] != '*' && !header)
            return LineFault{lineNo, "a player line comes before the header line (the \"*\" line with the "
                                     "league, season and team name): the header is missing"};
        if (raw[0] != '*' && n < MaxPlayerSlot && raw.size() < PlayerLineMinWidth)
            return LineFault{lineNo, "the player line is cut short (" + std::to_string(raw.size()) +
                                         " characters; it must reach the games in columns 72-74)"};
        // Every line is read as LineWidth columns at least: a shorter one is
        // padded with blanks in a copy (one buffer for all lines).
        if (raw.size() < LineWidth) {
            padded.assign(raw);
            padded.resize(LineWidth, ' ');
        }
        const std::string& line = raw.size() < LineWidth ? padded : raw;
        if (line[0] == '*') {
            if (n == 0) {
                header = true;
                out.header = ReadHeader(line);
            } else if (n > 9 && !staffClosed) {
                if (n > MaxPitcherSlot)
                    return LineFault{lineNo, std::to_string(n - 9) + " pitchers: the staff holds at most " +
                                                 std::to_string(MaxPitcherSlot - 9) + " (slots 10-35)"};
                staffClosed = true;
                out.lastPitcherSlot = n;
            } else if (staffClosed) {
                for (std::string& field : OptionFields(Upper(Trim(line.substr(1)))))
                    out.optionFields.push_back(ReadOption(std::move(field)));
            }
            continue;
        }
        if (n >= MaxPlayerSlot) continue; // lines after slot 51 are ignored
        ++n;
        FieldReader rd(line, lineNo);
        out.players.push_back(ReadPlayer(line, n, staffClosed, rd));
        if (rd.fault) return rd.fault;
    }
    // A team is nine batters and a staff closed by a "*" line: a file that
    // ends before that was cut or lost a line.
    if (n < FirstPitcherSlot)
        return LineFault{lastNo, "the file ends after " + std::to_string(n) +
                                     " player lines: a team needs nine batters and a pitching staff"};
    if (!staffClosed)
        return LineFault{lastNo, "the file ends inside the pitching staff: the \"*\" line that closes the staff "
                                 "is missing"};
    return std::nullopt;
}

const char* const ColourNames[16] = {"BLACK",       "BLUE",         "GREEN",       "CYAN",
                                     "RED",         "MAGENTA",      "BROWN",       "DONTUSE",
                                     "GRAY",        "BRIGHT BLUE",  "BRIGHT GREEN", "BRIGHT CYAN",
                                     "BRIGHT RED",  "BRIGHT MAGENTA", "YELLOW",    "WHITE"};

int ColourNumber(const std::string& text) {
    for (int c = 0; c < 16; ++c)
        if (text == ColourNames[c]) return c;
    // Or the number itself, written as std::to_string writes it.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '5') return 10 + (text[1] - '0');
    return -1;
}

// The colour attribute: foreground + 16 x background.
int Attr(int fg, int bg) { return fg + 16 * bg; }

std::string ExistingPicture(const std::string& folder, const std::string& name) {
    if (name.empty() || !platform::IsPlainName(name)) return "";
    return platform::FindFile(folder, name).stamp ? name : "";
}

void ApplyOption(GameTables& g, LeagueData& lg, const TeamLoadSettings& set, int it, const TeamOptionField& option) {
    TeamTables& tm = g.tm;
    const std::string& f = option.text;
    auto rest = [&](std::size_t n) { return f.substr(n); };
    if (f.rfind("WL=", 0) == 0) {
        tm.TeamWLText[it] = rest(3);
    } else if (f.rfind("PE=", 0) == 0) {
        lg.ParkNum1[it] = option.park1;
        lg.ParkNum2[it] = option.park2;
        if (it == 2) {
            lg.GamePark1 = option.park1;
            lg.GamePark2 = option.park2;
        }
    } else if (f.rfind("PH=", 0) == 0) {
        if (it == 2) {
            const std::string pic = ExistingPicture(set.PictureFolder, rest(3));
            if (!pic.empty()) tm.BackgroundPhoto = pic;
        }
    } else if (f.rfind("DH=Y", 0) == 0) {
        tm.TeamDHKey[it] = -1;
    } else if (f.rfind("DH=N", 0) == 0) {
        tm.TeamDHKey[it] = 1;
    } else if (f.rfind("GEN=F", 0) == 0) {
        tm.FemaleTeam[it] = TrueValue;
    } else if (f.rfind("COL=", 0) == 0) {
        const int c = ColourNumber(rest(4));
        if (c < 0) return;
        const bool darkText = c == 7 || c == 10 || c == 11 || c == 14 || c == 15;
        tm.TeamColor[it] = Attr(darkText ? 0 : 15, c);
        if (it == 2 && tm.TeamColor[2] == tm.TeamColor[1]) tm.TeamColor[1] = Attr(0, 7);
    } else if (f.rfind("LOGO=", 0) == 0) {
        std::string logo = rest(5);
        std::string folder = set.PictureFolder;
        if (!set.LogoDirOverride.empty()) {
            const auto bs = logo.find_last_of("\\/");
            if (bs != std::string::npos) logo = logo.substr(bs + 1);
            folder = set.LogoDirOverride;
        }
        // A console that cannot show pictures never draws a logo: it is not
        // looked for on disk.
        const std::string pic = set.LogosShown ? ExistingPicture(folder, logo) : "";
        if (pic.empty()) return;
        tm.TeamLogoFile[it] = set.LogoDirOverride.empty() ? pic : set.LogoDirOverride + "\\" + pic;
    }
}

// The integer columns a load stores by slot, numbered for the stored runs.
enum StoredColumn : int {
    ColPosCode,
    ColPrimaryPos,
    ColLineupRef,
    ColAB,
    ColH,
    Col2B,
    Col3B,
    ColHR,
    ColBB,
    ColSO,
    ColRBI,
    ColE,
    ColSB,
    ColCS,
    ColG,
    ColPosGames,                      // + k - 1 for the listed position k = 1..4
    ColPosCodeList = ColPosGames + 4, // the same
    ColSpeed = ColPosCodeList + 4,
    ColSharedSurname,
    ColPitBatAB,
    ColPitBatH,
    ColPitBatHR,
    ColPitBatBB,
    ColPitBatSO,
    StoredColumnCount
};

// Where the run of `count` slots from `first` starts in team it's row of the
// column; both ends of the run are checked against the table's slots.
int* RunStart(PlayerTables& pl, int column, int it, int first, int count) {
    auto player = [&](PlayerTable<int>& t) {
        CheckIndex(first + count - 1, 0, MaxPlayerSlot);
        return t.Row(it) + CheckIndex(first, 0, MaxPlayerSlot);
    };
    auto pitcher = [&](PitcherTable<int>& t) {
        CheckIndex(first + count - 1, FirstPitcherSlot, MaxPitcherSlot);
        return t.Row(it) + CheckIndex(first, FirstPitcherSlot, MaxPitcherSlot);
    };
    auto listed = [&](Arr3<int, 0, MaxPlayerSlot, 0, 2, 0, 4>& t, int k) {
        CheckIndex(first + count - 1, 0, MaxPlayerSlot);
        return t.Row(it, k) + CheckIndex(first, 0, MaxPlayerSlot);
    };
    switch (column) {
    case ColPosCode: return player(pl.PosCode);
    case ColPrimaryPos: return player(pl.PrimaryPos);
    case ColLineupRef: return player(pl.LineupRef);
    case ColAB: return player(pl.SeasonAB);
    case ColH: return player(pl.SeasonH);
    case Col2B: return player(pl.Season2B);
    case Col3B: return player(pl.Season3B);
    case ColHR: return player(pl.SeasonHR);
    case ColBB: return player(pl.SeasonBB);
    case ColSO: return player(pl.SeasonSO);
    case ColRBI: return player(pl.SeasonRBI);
    case ColE: return player(pl.SeasonE);
    case ColSB: return player(pl.SeasonSB);
    case ColCS: return player(pl.SeasonCS);
    case ColG: return player(pl.SeasonG);
    case ColSpeed: return player(pl.SpeedRating);
    case ColSharedSurname: return player(pl.SharedSurname);
    case ColPitBatAB: return pitcher(pl.PitBatAB);
    case ColPitBatH: return pitcher(pl.PitBatH);
    case ColPitBatHR: return pitcher(pl.PitBatHR);
    case ColPitBatBB: return pitcher(pl.PitBatBB);
    case ColPitBatSO: return pitcher(pl.PitBatSO);
    default: break;
    }
    if (column >= ColPosGames && column < ColPosGames + 4) return listed(pl.PosGames, column - ColPosGames + 1);
    return listed(pl.PosCodeList, CheckIndex(column, ColPosCodeList, ColPosCodeList + 3) + 1);
}

// The speed rating 1..9 from stolen bases, caught stealing, times on first
// and the share of triples.
int SpeedFromRunning(const PlayerLine& p, bool teamHasCS) {
    const float sb = static_cast<float>(p.sb);
    const float cs = teamHasCS ? static_cast<float>(p.cs) : std::nearbyint(0.27f * sb);
    const float onbase = std::max(1.0f, static_cast<float>(p.bb + p.h - p.d - p.t - p.hr));
    const float attemptsBase = sb + cs + 7.0f;
    const float a = attemptsBase != 0 ? 20.0f * ((sb + 3.0f) / attemptsBase - 0.4f) : 0.0f;
    const float b = std::sqrt(std::max(0.0f, (sb + cs) / onbase)) / 0.07f;
    // Balls in play; a batter who struck out in every at-bat has none, and
    // his triples term counts as 0.
    const int inPlay = p.ab - p.hr - p.so;
    const float c =
        inPlay > 0 ? std::min(11.0f, static_cast<float>(p.t) / static_cast<float>(inPlay) / 0.02f) : 0.0f;
    const int rating = static_cast<int>(std::nearbyint((10.0f * a + 10.0f * b + 6.0f * c) / 26.0f));
    return std::clamp(rating, 1, 9);
}

// The cells a load writes, by column and slot, before they are cut into runs.
class StoredCells {
public:
    void Put(int column, int slot, int value) {
        Cell& c = cells_[CheckIndex(column, 0, StoredColumnCount - 1)][CheckIndex(slot, 0, MaxPlayerSlot)];
        c.value = value;
        c.written = true;
    }
    int At(int column, int slot) const { return cells_[column][slot].value; }
    // Each column's written slots as runs of neighbours, column by column.
    void CutInto(TeamFileStored& out) const {
        for (int col = 0; col < StoredColumnCount; ++col) {
            for (int s = 0; s <= MaxPlayerSlot;) {
                if (!cells_[col][s].written) {
                    ++s;
                    continue;
                }
                TeamFileStored::Run run{col, s, 0, out.values.size()};
                for (; s <= MaxPlayerSlot && cells_[col][s].written; ++s, ++run.count)
                    out.values.push_back(cells_[col][s].value);
                out.runs.push_back(run);
            }
        }
        // Kept for the whole run: no room to spare.
        out.values.shrink_to_fit();
        out.runs.shrink_to_fit();
    }

private:
    struct Cell {
        int value = 0;
        bool written = false;
    };
    std::array<std::array<Cell, MaxPlayerSlot + 1>, StoredColumnCount> cells_{};
};

// The figures of a line and the columns they are stored in.
struct FigureColumn {
    int column;
    int PlayerLine::*figure;
};
constexpr FigureColumn SeasonFigures[] = {
    {ColAB, &PlayerLine::ab}, {ColH, &PlayerLine::h},   {Col2B, &PlayerLine::d},   {Col3B, &PlayerLine::t},
    {ColHR, &PlayerLine::hr}, {ColBB, &PlayerLine::bb}, {ColSO, &PlayerLine::so},  {ColRBI, &PlayerLine::rbi},
    {ColE, &PlayerLine::e},   {ColSB, &PlayerLine::sb}, {ColCS, &PlayerLine::cs},  {ColG, &PlayerLine::g}};
constexpr FigureColumn PitcherBatting[] = {{ColPitBatAB, &PlayerLine::batAB},
                                           {ColPitBatH, &PlayerLine::batH},
                                           {ColPitBatHR, &PlayerLine::batHR},
                                           {ColPitBatBB, &PlayerLine::batBB},
                                           {ColPitBatSO, &PlayerLine::batSO}};

// The figures and positions of the file's lines, slot by slot.
void PutPlayers(StoredCells& c, const TeamFileData& d) {
    for (int n = 1; n <= static_cast<int>(d.players.size()); ++n) {
        const PlayerLine& p = d.players[n - 1];
        c.Put(ColPosCode, n, p.pos);
        c.Put(ColPrimaryPos, n, p.pos);
        c.Put(ColLineupRef, n, n);
        for (const FigureColumn& f : SeasonFigures) c.Put(f.column, n, p.*f.figure);
        for (int k = 1; k <= 4; ++k) {
            c.Put(ColPosGames + k - 1, n, p.posGames[k]);
            c.Put(ColPosCodeList + k - 1, n, p.posCode[k]);
        }
        if (p.pitcherBatting)
            for (const FigureColumn& f : PitcherBatting) c.Put(f.column, n, p.*f.figure);
    }
}

void StaffSummary(const StoredCells& c, const TeamFileData& d, TeamFileStored& out) {
    int games = 0, starts = 0, saves = 0;
    out.pitcherHRKnown = FalseValue;
    for (int s = FirstPitcherSlot; s <= d.lastPitcherSlot; ++s) {
        if (c.At(ColHR, s) != 0) out.pitcherHRKnown = TrueValue;
        games += c.At(ColG, s);
        starts += c.At(ColPosGames, s);
        saves += c.At(ColCS, s);
    }
    out.rotationMode = out.hasSaves = FalseValue;
    out.pitchFactor = 2.5f;
    if (games > 0 && starts > 0) {
        out.rotationMode = TrueValue;
        if (saves > 0) out.hasSaves = TrueValue;
        out.pitchFactor = static_cast<float>(games) / static_cast<float>(starts);
    }
}

// The players of the field get a speed rating; a file without stolen-base
// data carries the rating itself, and its steal columns count as none.
void SpeedRatings(StoredCells& c, const TeamFileData& d, TeamFileStored& out) {
    int csSum = 0;
    for (int s = 1; s <= 9; ++s)
        if (c.At(ColPosCode, s) > 1) csSum += c.At(ColCS, s);
    int rated = 0;
    float total = 0;
    for (int n = 1; n <= static_cast<int>(d.players.size()); ++n) {
        if (c.At(ColPosCode, n) <= 1) continue;
        const PlayerLine& p = d.players[n - 1];
        int rating;
        if (d.header.sbColumns == 0) {
            rating = std::max(1, p.speedColumn);
            c.Put(ColSB, n, 0);
            c.Put(ColCS, n, 0);
        } else {
            rating = SpeedFromRunning(p, csSum > 0);
        }
        c.Put(ColSpeed, n, rating);
        ++rated;
        total += static_cast<float>(rating);
    }
    out.avgSpeed = std::max(1.0f, rated > 0 ? total / static_cast<float>(rated) : 0.0f);
}

// Notes the players whose surname another player of the team shares: one
// count per surname, then one pass to mark.
void FindSharedSurnames(TeamFileData& d) {
    std::vector<std::string> surnames;
    std::unordered_map<std::string, int> count;
    for (const PlayerLine& p : d.players) {
        surnames.push_back(console::LastName(p.name));
        if (!surnames.back().empty()) ++count[surnames.back()];
    }
    d.sharedSurname.clear();
    for (const std::string& n : surnames) d.sharedSurname.push_back(!n.empty() && count[n] > 1);
}

// Every slot of the row: nothing is left of an earlier team.
void PutSharedSurnames(StoredCells& c, const TeamFileData& d) {
    for (int s = 0; s <= MaxPlayerSlot; ++s) {
        const bool shared = s >= 1 && s <= static_cast<int>(d.sharedSurname.size()) && d.sharedSurname[s - 1];
        c.Put(ColSharedSurname, s, shared ? TrueValue : FalseValue);
    }
}

// Worked out once per parse (after the shared surnames): what a load stores
// beyond the lines' texts.
void FindStored(TeamFileData& d) {
    auto cells = std::make_unique<StoredCells>();
    PutPlayers(*cells, d);
    TeamFileStored& out = d.stored;
    out = {};
    StaffSummary(*cells, d, out);
    SpeedRatings(*cells, d, out);
    PutSharedSurnames(*cells, d);
    cells->CutInto(out);
}

// The texts of the file's players, slot by slot.
void StoreTexts(PlayerTables& pl, const TeamFileData& d, int it) {
    const int n = static_cast<int>(d.players.size());
    CheckIndex(n, 0, MaxPlayerSlot);
    std::string* col5 = pl.PlayerCol5.Row(it);
    std::string* name = pl.PlayerName.Row(it);
    std::string* roster = pl.RosterName.Row(it);
    std::string* grade = pl.PlayerGrade.Row(it);
    std::string* hand = pl.PlayerHand.Row(it);
    std::string* rosterHand = pl.RosterHand.Row(it);
    std::string* col81 = pl.PlayerCol81.Row(it);
    for (int s = 1; s <= n; ++s) {
        const PlayerLine& p = d.players[static_cast<std::size_t>(s - 1)];
        col5[s] = p.col5;
        name[s] = roster[s] = p.name;
        grade[s] = p.grade;
        hand[s] = rosterHand[s] = p.hand;
        col81[s] = p.col81;
    }
}

void StoreWorkedOut(GameTables& g, const TeamFileStored& st, int it) {
    for (const TeamFileStored::Run& r : st.runs)
        std::copy_n(st.values.begin() + static_cast<std::ptrdiff_t>(r.at), r.count,
                    RunStart(g.pl, r.column, it, r.first, r.count));
    TeamTables& tm = g.tm;
    tm.PitcherHRKnown[it] = st.pitcherHRKnown;
    tm.RotationMode[it] = st.rotationMode;
    tm.HasSaves[it] = st.hasSaves;
    tm.PitchFactor[it] = st.pitchFactor;
    tm.TeamAvgSpeed[it] = st.avgSpeed;
}

// Whether a pitcher of the staff (slots 10..lastPitcher) also has a slot
// outside it (a two-way player), with the name of slot 1..slots given by
// nameAt: the names outside the staff are sorted once, and each pitcher's
// name is looked up among them.
template <class NameAt>
bool HasTwoWayPlayer(int lastPitcher, int slots, NameAt nameAt) {
    std::array<std::string_view, MaxPlayerSlot> outside;
    std::size_t n = 0;
    for (int s = 1; s <= slots; ++s) {
        if (s >= FirstPitcherSlot && s <= lastPitcher) continue;
        const std::string_view name = nameAt(s);
        if (!name.empty()) outside[n++] = name;
    }
    const auto end = outside.begin() + static_cast<std::ptrdiff_t>(n);
    std::sort(outside.begin(), end);
    for (int s = FirstPitcherSlot; s <= std::min(lastPitcher, slots); ++s) {
        const std::string_view name = nameAt(s);
        if (!name.empty() && std::binary_search(outside.begin(), end, name)) return true;
    }
    return false;
}

// Worked out once per parse: the players' names of the file and its staff.
void FindTwoWayPlayer(TeamFileData& d) {
    d.twoWayPlayer = HasTwoWayPlayer(d.lastPitcherSlot, static_cast<int>(d.players.size()),
                                     [&d](int s) { return std::string_view(d.players[s - 1].name); });
}

// The slots after the file's players are empty after the game set-up, and
// then the file's own answer holds; a name left in one (a load without that
// set-up) is taken into account as well.
void TwoWayPlayers(GameTables& g, const TeamFileData& d, int it) {
    bool leftover = false;
    for (int s = static_cast<int>(d.players.size()) + 1; s <= MaxPlayerSlot; ++s)
        leftover = leftover || !g.pl.PlayerName(s, it).empty();
    const bool twoWay = leftover ? HasTwoWayPlayer(g.tm.LastPitcherSlot[it], MaxPlayerSlot,
                                                   [&g, it](int s) { return std::string_view(g.pl.PlayerName(s, it)); })
                                 : d.twoWayPlayer;
    g.tm.NoReliefFromLineup[it] = twoWay ? TrueValue : FalseValue;
}

bool LineupHasPitcherOrDH(const GameTables& g, int it) {
    for (int s = 1; s <= 9; ++s)
        if (g.pl.PosCode(s, it) == 1 || g.pl.PosCode(s, it) == 10) return true;
    return false;
}

// The cached parse of the file at path when the file still has the stamp it
// had when it was read; a changed file is dropped from the cache.
TeamFileCache::Entry* FreshEntry(TeamFileCache& cache, const std::string& path, const platform::FileStamp& stamp) {
    const auto at = cache.byPath.find(path);
    if (at == cache.byPath.end()) return nullptr;
    if (at->second.size == stamp.size && at->second.mtimeNs == stamp.mtimeNs) return &at->second;
    cache.byPath.erase(at);
    return nullptr;
}

std::string FileLabel(const TeamLoadSettings& set, const std::string& name) {
    return "Team Data-File: " + set.DataPath + name;
}

} // namespace

std::string TeamFileName(const std::string& team) {
    return team.find('.') == std::string::npos ? team + ".DAT" : team;
}

std::string TeamFileName(const GameTables& g, int t) { return TeamFileName(g.tm.TeamFile[t]); }

namespace {

// The checked contents of the team file `name`: from the cache when the file
// is unchanged, else read into `scratch` (and kept in the cache). nullptr
// when the file is missing, outside the folder or damaged; res says why.
const TeamFileData* ReadTeamFile(const TeamLoadSettings& set, const std::string& name, TeamFileCache* cache,
                                 TeamFileData& scratch, TeamLoadResult& res) {
    // The label names the file in a message only, and is built for one.
    auto label = [&set, &name] { return FileLabel(set, name); };
    if (!platform::IsPlainName(name)) {
        res.error = label() + "|is not a file name inside the data folder.";
        return nullptr;
    }
    const platform::FoundFile found = platform::FindFile(set.DataPath, name);
    const std::string& path = found.path;
    const std::optional<platform::FileStamp>& stamp = found.stamp;
    if (!stamp) {
        res.missing = true;
        res.error = label() + " not found!|Hit any key to Abort.";
        return nullptr;
    }
    if (TeamFileCache::Entry* kept = cache ? FreshEntry(*cache, path, *stamp) : nullptr) return &kept->data;
    const auto lines = platform::ReadTextLines(path);
    if (!lines) {
        res.error = label() + "|could not be read.";
        return nullptr;
    }
    if (auto fault = ParseTeamLines(*lines, scratch)) {
        res.line = fault->line;
        res.error = label() + "|Line " + std::to_string(fault->line) + ": " + fault->problem + "|This team cannot be used.";
        return nullptr;
    }
    FindSharedSurnames(scratch);
    FindTwoWayPlayer(scratch);
    FindStored(scratch);
    if (!cache) return &scratch;
    return &(cache->byPath[path] = {stamp->size, stamp->mtimeNs, std::move(scratch)}).data;
}

} // namespace

std::string TeamFileProblem(const TeamLoadSettings& set, const std::string& fileName, TeamFileCache* cache) {
    TeamFileData scratch;
    TeamLoadResult res;
    return ReadTeamFile(set, fileName, cache, scratch, res) ? "" : res.error;
}

TeamLoadResult LoadTeamFile(GameTables& g, LeagueData& lg, const TeamLoadSettings& set, int it,
                            TeamFileCache* cache) {
    TeamTables& tm = g.tm;
    tm.LastPitcherSlot[it] = tm.TeamDHKey[it] = tm.FemaleTeam[it] = tm.TeamColor[it] = 0;
    // The load rewrites the team's slots (also without a table reset before
    // it, as for a game started from the menu).
    ++g.LineupRevision[static_cast<std::size_t>(it)];
    TeamLoadResult res;
    const std::string name = TeamFileName(g, it);
    TeamFileData scratch;
    const TeamFileData* read = ReadTeamFile(set, name, cache, scratch, res);
    if (!read) {
        tm.TeamFileMissing = TrueValue;
        return res;
    }
    const TeamFileData& d = *read;

    const HeaderLine& h = d.header;
    tm.LeagueLetter[it] = h.league;
    tm.TeamCol10[it] = h.division;
    tm.TeamCentury[it] = h.century;
    tm.TeamYear[it] = h.year;
    tm.TeamName[it] = h.name;
    tm.ErrColumn[it] = h.errColumn;
    tm.SBColumns[it] = h.sbColumns;
    SetTeamLeagueRates(g, lg, it);
    lg.ParkNum1[it] = lg.ParkNum2[it] = 0;
    if (it == 2) lg.GamePark1 = lg.GamePark2 = 0;
    tm.LastPitcherSlot[it] = d.lastPitcherSlot;
    StoreTexts(g.pl, d, it);
    StoreWorkedOut(g, d.stored, it);
    for (const TeamOptionField& option : d.optionFields) ApplyOption(g, lg, set, it, option);
    TwoWayPlayers(g, d, it);
    if (!LineupHasPitcherOrDH(g, it))
        res.warning = FileLabel(set, name) + "|No pitcher or DH in Lineup|This is a problem. Please correct the .DAT file.|" +
                      "(Make sure a '1' is in column 8 in the pitcher's batting|" +
                      "slot if a DH is not used in your default line-up.)";
    res.ok = true;
    return res;
}

TeamLoadResult LoadTeamDataFiles(Session& s, int it) {
    // A team picked from another folder is loaded from there.
    const std::string& folder = s.g.tm.TeamFolder[it].empty() ? s.prefs.DataPath : s.g.tm.TeamFolder[it];
    TeamLoadSettings set{folder, s.prefs.LogoDirOverride, s.prefs.HomeFolder, console::GraphicsCapable(s)};
    TeamLoadResult res = LoadTeamFile(s.g, s.league, set, it, &s.teamFiles);
    const std::string& msg = res.ok ? res.warning : res.error;
    if (!msg.empty()) {
        s.con.Beep();
        console::ShowMessageBox(s, msg);
    }
    return res;
}

void ResetTeamSetUp(GameTables& g, LeagueData& lg) {
    g.pl.SharedSurname.Clear();
    ResetParkTables(g, lg);
}

} // namespace krv::engine
