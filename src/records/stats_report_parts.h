#pragma once
// The pieces the statistics report is made of: the report file, the season
// files as read from disk, the figures of batters, pitchers and fielders with
// the rates computed from them, and the leader lists. Shared by the report's
// sections; not used outside the report.
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/stats_report.h"
#include "shared/stats_data.h"

namespace krv::records::report {

// The report file: lines written with CR LF as they are made, so a report
// that stops early keeps everything written before.
class ReportFile {
public:
    bool Open(const std::string& path) {
        out_.open(path, std::ios::binary | std::ios::trunc);
        return static_cast<bool>(out_);
    }
    void Put(const std::string& line) { out_ << line << "\r\n"; }
    void Blank(int n = 1) {
        for (int i = 0; i < n; ++i) out_ << "\r\n";
    }
    bool Close() {
        out_.close();
        return !out_.fail();
    }

private:
    std::ofstream out_;
};

// One season file (.STB, .STP or .STF) read whole in one pass. Its player
// records are file records 2 to Last(): the record before the sentinel, and
// never past what the header counts or the file holds.
class SeasonFile {
public:
    SeasonFile() = default;
    SeasonFile(std::vector<unsigned char> bytes, int recLen);

    int First() const { return 2; }
    int Last() const { return last_; }
    const unsigned char* Rec(int fileRec) const { return bytes_.data() + (fileRec - 1) * recLen_; }
    int Get(int fileRec, int offset) const { return GetLE32(Rec(fileRec) + offset); }
    // League letter and team name: the first 13 bytes of the key.
    std::string_view TeamKey(int fileRec) const { return {reinterpret_cast<const char*>(Rec(fileRec)), 13}; }
    std::string Text(int fileRec, int offset, int width) const {
        return {reinterpret_cast<const char*>(Rec(fileRec)) + offset, static_cast<std::size_t>(width)};
    }
    std::string Team(int fileRec) const { return Text(fileRec, 1, 12); }
    std::string Player(int fileRec) const { return Text(fileRec, 13, 16); }
    char League(int fileRec) const { return static_cast<char>(Rec(fileRec)[0]); }
    char Hand(int fileRec) const { return static_cast<char>(Rec(fileRec)[29]); }

private:
    std::vector<unsigned char> bytes_;
    int recLen_ = 1;
    int last_ = 1;
};

// --- Standings ---
// One team of the game results: league ("a" for the American League, so that
// it sorts first), division, winning-percentage key and the sums of its games.
struct TeamEntry {
    char league = ' ', division = ' ';
    std::string key = "0000", team;
    int W = 0, L = 0, homeW = 0, homeL = 0, homeRS = 0, homeRA = 0, roadW = 0, roadL = 0, roadRS = 0, roadRA = 0,
        RS = 0, RA = 0, H = 0, E = 0, LOB = 0, DP = 0;
};
struct TeamTable {
    std::vector<TeamEntry> teams; // by league, division (letters descending), then percentage
    int mostGames = 0;            // the most decisions of any team
};
// Every team of the game-result file, each with its own entry.
TeamTable ReadTeamTable(const std::vector<unsigned char>& sts);
void WriteStandings(ReportFile& out, const TeamTable& table);
// The highlights file's lines (when there are any) and the hitting streaks of 10 games or more.
void WriteHighlights(ReportFile& out, const std::vector<std::string>& highlights, const SeasonFile& stb);

// --- Batting ---
struct BatFigures {
    int G = 0, AB = 0, R = 0, H = 0, D2 = 0, T3 = 0, HR = 0, RBI = 0, BB = 0, SO = 0, SB = 0, CS = 0, E = 0, HBP = 0,
        GIDP = 0, SF = 0, SH = 0;
    BatFigures& operator+=(const BatFigures& o);
};
BatFigures BatterFigures(const SeasonFile& f, int rec);

struct BatRates {
    int TB = 0;
    float AVG = 0, SLG = 0, HRPct = 0, OBP = 0, OPS = 0, SBPct = 0, TAvg = 0, RC27 = 0;
};
BatRates RatesOf(const BatFigures& b);
// Runs created per 27 outs, at most 99.99; 0 without chances or outs.
float RC27(int AB, int H, int D2, int T3, int HR, int BB, int HBP, int SH, int SF, int SB, int CS, int GIDP);

// --- Pitching ---
struct PitFigures {
    int G = 0, GS = 0, CG = 0, ShO = 0, IPWhole = 0, IPOuts = 0, R = 0, ER = 0, H = 0, D2 = 0, T3 = 0, HR = 0, BB = 0,
        HB = 0, SO = 0, W = 0, L = 0, S = 0, BS = 0, BF = 0;
    PitFigures& operator+=(const PitFigures& o);
    float Innings() const { return static_cast<float>(IPWhole) + static_cast<float>(IPOuts) / 3.0f; }
};
PitFigures PitcherFigures(const SeasonFile& f, int rec);

struct PitRates {
    float IP = 0, ERA = 0, SO9 = 0, AVG = 0, SLG = 0, OBP = 0, OPS = 0;
};
// A pitcher's rates: his innings are raised to 0.1 when below it.
PitRates PitcherRates(const PitFigures& p);
// The rates of team and league totals: innings of 0 count as 0.33.
PitRates TotalRates(const PitFigures& p);

// --- Fielding ---
struct FldFigures {
    int E = 0, A = 0, PO = 0;
    FldFigures& operator+=(const FldFigures& o);
    float Pct() const; // (PO + A) / (PO + A + E), 1 without chances
};
// One position's errors, assists and put-outs, and their sum over positions 1..10.
FldFigures PositionFigures(const SeasonFile& f, int rec, int pos);
FldFigures FielderFigures(const SeasonFile& f, int rec);

// --- Leader lists ---
enum LeaderId {
    LAvg, LRuns, LHits, LHomeRuns, LDoubles, LTriples, LRbi, LWalks, LStolen, LOnBase, LSlugging, LRunsCreated,
    LInnings, LWins, LEra, LStrikeOuts, LSaves, LComplete, LShutOuts, LOppOps, LeaderCount
};

constexpr int LeaderEntries = 15;

struct LeaderList {
    bool lowerIsBetter = false;
    std::array<double, LeaderEntries> value{};
    std::array<std::string, LeaderEntries> key{};

    explicit LeaderList(bool lower = false);
    // Takes (v, k) in place of the last entry when v is strictly better and
    // the player qualifies, then puts the list back in order.
    void Offer(double v, const std::string& k, bool qualifies);
};

struct Requirements {
    int batting = 0;  // plate appearances for the rate lists of batters
    int pitching = 1; // innings for the ERA and opponents' OPS lists
};
Requirements TitleRequirements(int mostGames);

// Everything the team pass keeps for one league.
struct LeagueState {
    char letter = ' ';
    std::vector<LeaderList> leaders;
    BatFigures bat;
    PitFigures pit;
    FldFigures fld;
    std::vector<std::string> batSummary, pitSummary;            // at most 20 of each
    std::vector<std::pair<std::string, FldFigures>> fldSummary; // the entry and its figures

    explicit LeagueState(char league);
    void OfferBatter(const BatFigures& b, const std::string& key, const Requirements& req);
    void OfferPitcher(const PitFigures& p, const std::string& key, const Requirements& req);
};

// The league's name: "A.L.", "N.L.", "Federal", or the letter itself.
std::string LeagueName(char letter);

// Headings shared by the team listings and the league summaries.
extern const char* const BattingHeader;
extern const char* const OppHeader;

// Line builders of the team listings.
std::string BatterLine(const std::string& name, char hand, const BatFigures& b);
std::vector<std::string> SplitLines(const SeasonFile& f, int rec);
std::string BatTotalsLine(const std::string& label, const BatFigures& b, bool league);
std::string PitcherLine(const std::string& name, char hand, const PitFigures& p);
std::string PitTotalsLine(const std::string& label, const PitFigures& p);
std::string LeaguePitLine(char letter, const PitFigures& p);
std::string FielderLine(const SeasonFile& f, int rec);
// One line per position for a player of more than one of positions 1..9.
std::vector<std::string> FieldingDetailLines(const SeasonFile& f, int rec);
std::string FldTotalsLine(const std::string& label, const FldFigures& t);

// "KRV 4.9.4" with the report's title at column 35.
std::string TitleLine();

// The team listings (when asked) of every league with its summaries and
// leader lists. True when stopRequested answered yes while the batters were
// read: the report then ends after that team and its league.
bool WriteTeamListings(ReportFile& out, const StatReportOptions& opt, const SeasonFile& stb, const SeasonFile& stp,
                       const SeasonFile& stf, const Requirements& req, const std::function<bool()>& stopRequested);

// The league summaries and, when asked, the leader lists.
void WriteLeagueEnd(ReportFile& out, const LeagueState& lg, bool listings, bool leaders, const Requirements& req);

} // namespace krv::records::report
