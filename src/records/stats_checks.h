#pragma once
// Checks of the statistics files' bytes before a set is used: whole records,
// the header count, keys in strictly ascending order (the binary search of
// the season tables relies on it), the sentinel, and counters that a real
// simulation can hold. Each check says what is wrong, naming the record.
#include <string>
#include <vector>

namespace krv::records {

// The largest counter a season record may hold. A season gives no player
// more than a few thousand of anything (a first baseman's put-outs, about
// 1,600, is the busiest field), so a million allows for hundreds of seasons
// in one set, while the totals of a whole league of such records still fit
// the 32-bit fields the reports add them in.
constexpr int MaxSeasonCounter = 1'000'000;
// The largest count a game-result record may hold (runs, hits, errors, runners
// left on base, double plays of one team in one game).
constexpr int MaxGameCounter = 9'999;

// Why the bytes of a season file (.STB, .STP or .STF, records of recLen bytes)
// cannot be used; "" when they can.
std::string SeasonFileProblem(const std::vector<unsigned char>& bytes, int recLen);
// Why the bytes of a game-result file (.STS) cannot be used; "" when they can.
std::string GameResultsProblem(const std::vector<unsigned char>& bytes);

} // namespace krv::records
