/*
 * Turns fixed-column league-average lines into rates per batter faced, keeps them in a table that
 * counts from 1, and copies one season's figures into a team's slots. A line is parsed, checked
 * and then stored, or refused with a warning; a later lookup by year and league letter falls back
 * to the league's default line. Team rates end at the built-in figures when both lookups fail,
 * whereas the normalisation league is then left unset. Park factors need the team counts that the
 * rate step stores, so that step must run for both teams first.
 */
#include "engine/league_avg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "console/text.h"
#include "engine/team_columns.h"

namespace krv::engine {
namespace {

// Only a divisor of exactly 0 is caught. The division is done in double and narrowed afterwards.
float SafeDiv(double a, double b) { return b == 0 ? 0.0f : static_cast<float>(a / b); }

// Columns count from 1 and include both ends, so 1 to 4 is the year or "DEF ".
double Field(const std::string& line, int from, int to) { return console::Val(Columns(line, from, to)); }

// Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int WholeField(const std::string& line, int from, int to) {
    return static_cast<int>(std::nearbyint(Field(line, from, to)));
}

// Why the figures of a line cannot be a league's season, or "": a count that
// is negative, more extra-base hits than hits, more strikeouts than outs, or
// a strength index or team count out of range. Plate appearances computed
// from such rates need not end.
std::string ImpossibleFigures(double ip, double h, double d, double t, double hr, double bb, double so,
                              const LeagueAverageRecord& r) {
    for (double v : {ip, h, d, t, hr, bb, so})
        if (v < 0) return "a negative figure";
    // Singles are what is left of the hits, so a larger sum here would make the single rate
    // negative.
    if (d + t + hr > h) return "more extra-base hits than hits";
    if (r.KPerOut > 1.0f) return "more strikeouts than outs";
    // The parser has already turned a strength of 0 into 100, so a blank index does not fail here.
    if (r.Strength < 1 || r.Strength > 999) return "a strength index (columns 74-76) outside 1 to 999";
    if (r.Teams < 0 || r.Teams > 999) return "a team count (columns 60-65) outside 0 to 999";
    return "";
}

} // namespace

// Key, League and Col67 keep the record's own defaults; SetTeamLeagueRates reads none of them.
LeagueAverageRecord BuiltInLeagueDefaults() {
    LeagueAverageRecord r;
    r.WalkRate = 0.0815f;
    r.KPerOut = 0.23f;
    r.KRate = 0.14f;
    r.SingleRate = 0.1575f;
    r.DoubleRate = 0.0385f;
    r.TripleRate = 0.0053f;
    r.HomeRunRate = 0.019f;
    r.Teams = 0;
    r.Strength = 100;
    r.IP = 23107;
    r.H = 23624;
    r.Doubles = 4622;
    r.Triples = 516;
    r.HomeRuns = 2997;
    r.Walks = 9847;
    return r;
}

bool IsLeagueAverageLine(const std::string& line) {
    if (line.compare(0, 3, "DEF") == 0) return true;
    if (line.size() < 4) return false;
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
    for (int i = 0; i < 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    return true;
}

// The record is filled in even when the line is refused, so a caller must test refused before
// using it.
LeagueLineResult ParseLeagueAverageLine(const std::string& line) {
    LeagueLineResult out;
    if (!IsLeagueAverageLine(line)) return out;
    out.isLeagueLine = true;
    LeagueAverageRecord& r = out.record;
    r.Key = Columns(line, 1, 4);
    r.League = Column(line, 5);
    const double ip = Field(line, 11, 16), h = Field(line, 18, 23), d = Field(line, 25, 30),
                 t = Field(line, 32, 37), hr = Field(line, 39, 44), bb = Field(line, 46, 51),
                 so = Field(line, 53, 58);
    const std::string id = Columns(line, 1, 5);
    // A zero here only warns; the line stays usable, with that rate at 0.
    if (h == 0 || d == 0 || t == 0 || hr == 0 || bb == 0)
        out.warnings.push_back("Warning: Problem with League Average data in|Line " + id + " of BASEBALL.CFG!");
    if (h > 0 && (ip / h > 1.5 || ip / h < 0.5))
        out.warnings.push_back("Warning: Possible problem with League Average data|Line " + id +
                               " of BASEBALL.CFG! Please check.");
    // Batters faced, estimated as the engine does from a pitcher's line.
    const float bf = static_cast<float>(h + bb + so + 0.99 * (3 * ip - so));
    // For 100 innings, 90 hits, 40 walks and 60 strikeouts, bf is 190 + 0.99 * 240 = 427.6. The
    // walk rate is then 0.094, KPerOut 60 / 300 = 0.2 and KRate 0.14. Strikeouts are taken out of
    // the outs so that they are not counted twice.
    r.WalkRate = SafeDiv(bb, bf);
    r.KPerOut = SafeDiv(so, 3 * ip);
    r.KRate = SafeDiv(so, bf);
    r.SingleRate = SafeDiv(h - d - t - hr, bf);
    r.DoubleRate = SafeDiv(d, bf);
    r.TripleRate = SafeDiv(t, bf);
    r.HomeRunRate = SafeDiv(hr, bf);
    r.Col67 = static_cast<float>(Field(line, 67, 72));
    r.Teams = WholeField(line, 60, 65);
    r.IP = WholeField(line, 11, 16);
    r.H = WholeField(line, 18, 23);
    r.Doubles = WholeField(line, 25, 30);
    r.Triples = WholeField(line, 32, 37);
    r.HomeRuns = WholeField(line, 39, 44);
    r.Walks = WholeField(line, 46, 51);
    r.Strength = WholeField(line, 74, 76);
    if (r.Strength == 0) r.Strength = 100;
    // This check comes last because it reads KPerOut, Teams and the defaulted Strength from the
    // finished record.
    if (const std::string why = ImpossibleFigures(ip, h, d, t, hr, bb, so, r); !why.empty()) {
        out.refused = true;
        out.warnings.push_back("Warning: League Average data in Line " + id + " of BASEBALL.CFG|cannot be used: " + why +
                               ".|The line is ignored.");
    }
    return out;
}

void StoreLeagueAverage(LeagueData& lg, const LeagueAverageRecord& rec) {
    // The count goes up before the store, so the first record lands at index 1 and the count is
    // also the index of the last one.
    if (lg.LeagueAverageCount < MaxLeagueAverages) ++lg.LeagueAverageCount;
    lg.LeagueAverageTable[lg.LeagueAverageCount] = rec;
}

// A refused line also returns true: it was recognised, and the caller need not try it as another
// kind of line.
bool AddLeagueAverageLine(LeagueData& lg, const std::string& line, std::vector<std::string>& warnings) {
    LeagueLineResult r = ParseLeagueAverageLine(line);
    if (!r.isLeagueLine) return false;
    warnings.insert(warnings.end(), r.warnings.begin(), r.warnings.end());
    if (!r.refused) StoreLeagueAverage(lg, r.record);
    return true;
}

namespace {

// Whether the record's key followed by its league is id, without joining them.
bool RecordIs(const LeagueAverageRecord& r, std::string_view id) {
    // The length test must come first: substr throws when its start lies past the end of id. Key
    // "1998" with league "N" matches "1998N".
    return id.size() == r.Key.size() + r.League.size() && id.substr(0, r.Key.size()) == r.Key &&
           id.substr(r.Key.size()) == r.League;
}

} // namespace

LeagueLookup FindLeagueAverage(const LeagueData& lg, const std::string& id) {
    const int count = std::min(lg.LeagueAverageCount, MaxLeagueAverages);
    // The first match wins, so an earlier line hides a later one with the same year and league.
    for (int i = 1; i <= count; ++i)
        if (RecordIs(lg.LeagueAverageTable[i], id)) return {true, i};
    const std::string def = "DEF " + (id.size() >= 5 ? id.substr(4, 1) : std::string());
    for (int i = 1; i <= count; ++i)
        if (RecordIs(lg.LeagueAverageTable[i], def)) return {true, i};
    return {};
}

void SetTeamLeagueRates(GameTables& g, LeagueData& lg, int t) {
    TeamTables& tm = g.tm;
    const LeagueLookup look = FindLeagueAverage(lg, tm.TeamYear[t] + tm.LeagueLetter[t]);
    // A copy, because the built-in record is a temporary.
    const LeagueAverageRecord r = look.found ? lg.LeagueAverageTable[look.index] : BuiltInLeagueDefaults();
    tm.LeagueBBRate[t] = r.WalkRate;
    // The names cross here: LeagueKRate is strikeouts per out, and LeagueKperPA is strikeouts per
    // batter faced.
    tm.LeagueKRate[t] = r.KPerOut;
    tm.LeagueKperPA[t] = r.KRate;
    tm.League1BRate[t] = r.SingleRate;
    tm.League2BRate[t] = r.DoubleRate;
    tm.League3BRate[t] = r.TripleRate;
    tm.LeagueHRRate[t] = r.HomeRunRate;
    tm.LeagueIndex[t] = r.Strength;
    lg.LeagueTeams[t] = r.Teams;
    // NormPA receives innings pitched, not plate appearances.
    tm.NormPA[t] = r.IP;
    tm.NormH[t] = r.H;
    tm.Norm2B[t] = r.Doubles;
    tm.Norm3B[t] = r.Triples;
    tm.NormHR[t] = r.HomeRuns;
    tm.NormBB[t] = r.Walks;
    // The shares split a hit by kind and add up to 1, or are all 0 when the sum is 0. The built-in
    // rates sum to 0.2203, so singles get 0.1575 / 0.2203 = 0.715.
    const float sum = tm.League1BRate[t] + tm.League2BRate[t] + tm.League3BRate[t] + tm.LeagueHRRate[t];
    tm.HitShare1B[t] = SafeDiv(tm.League1BRate[t], sum);
    tm.HitShare2B[t] = SafeDiv(tm.League2BRate[t], sum);
    tm.HitShare3B[t] = SafeDiv(tm.League3BRate[t], sum);
    tm.HitShareHR[t] = SafeDiv(tm.LeagueHRRate[t], sum);
}

void ApplyLeagueNorms(GameTables& g, LeagueData& lg, const std::string& eraNorm) {
    // Cleared first, so a missing or unknown league leaves 0 here; index 3 of the Norm tables then
    // keeps its old contents.
    lg.NormLeagueHRRate = 0;
    if (eraNorm.size() != 5) return;
    const LeagueLookup look = FindLeagueAverage(lg, eraNorm);
    if (!look.found) return;
    const LeagueAverageRecord& r = lg.LeagueAverageTable[look.index];
    lg.NormLeagueHRRate = r.HomeRunRate;
    TeamTables& tm = g.tm;
    tm.NormPA[3] = r.IP;
    tm.NormH[3] = r.H;
    tm.Norm2B[3] = r.Doubles;
    tm.Norm3B[3] = r.Triples;
    tm.NormHR[3] = r.HomeRuns;
    tm.NormBB[3] = r.Walks;
}

void ApplyLeagueNorms(Session& s) { ApplyLeagueNorms(s.g, s.league, s.prefs.EraNorm); }

namespace {

// The factor that takes team t's figures back to a neutral park and then to
// the park of this game; an addition to the batter's multiplier.
void ParkFactorFor(const Arr<float, 0, 2>& parkNum, float home, const LeagueData& lg,
                   Arr<float, 0, 2>& factor) {
    // Both teams need a park number, or neither factor is touched.
    if (!(parkNum[1] > 0 && parkNum[2] > 0)) return;
    for (int t = 1; t <= 2; ++t) {
        const int n = lg.LeagueTeams[t];
        // With one team or none there are no other parks to average, and n - 1 could be 0.
        if (n <= 1) continue;
        const float f = parkNum[t];
        // This adds the team's own park to the average of the others, taking the league's parks to
        // average 1; a neutral team comes to 2. With n = 10, f = 1.08 and home = 1.08, neutral is
        // 1.08 + 8.92 / 9 = 2.071 and the factor 2 / 2.071 * 1.08 - 1 = 0.043.
        const float neutral = f + (static_cast<float>(n) - f) / static_cast<float>(n - 1);
        factor[t] = neutral > 0 ? 2.0f / neutral * home - 1.0f : 0.0f;
    }
}

} // namespace

void ComputeTeamFactors(GameTables& g, const LeagueData& lg) {
    ParkFactorFor(lg.ParkNum1, lg.GamePark1, lg, g.tm.ParkFactor1);
    ParkFactorFor(lg.ParkNum2, lg.GamePark2, lg, g.tm.ParkFactor2);
}

void ComputeTeamFactors(Session& s) {
    if (s.prefs.ParkEffects == "Y") ComputeTeamFactors(s.g, s.league);
}

// Must run before the team files of a new game are loaded, since ComputeTeamFactors skips teams
// without data and would leave the last game's factors standing.
void ResetParkTables(GameTables& g, LeagueData& lg) {
    g.tm.ParkFactor1.Clear();
    g.tm.ParkFactor2.Clear();
    lg.ParkNum1.Clear();
    lg.ParkNum2.Clear();
    lg.GamePark1 = lg.GamePark2 = 0;
}

} // namespace krv::engine
