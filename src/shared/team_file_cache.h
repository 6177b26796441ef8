#pragma once
// Team files as the loader reads them: the header, a line per player and the
// option lines, kept for the whole run so that each file is read and parsed
// once while it stays unchanged (same size and modification time).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace krv {

struct TeamHeaderLine {
    std::string league, division, century, year, name;
    int errColumn = 0, sbColumns = 0;
};

struct TeamPlayerLine {
    std::string col5, name, grade, hand, col81;
    int pos = 0;
    int ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, so = 0, rbi = 0, e = 0, sb = 0, cs = 0, g = 0;
    std::array<int, 5> posGames{}, posCode{};
    int speedColumn = 0; // columns 66-67: the rating of a file without stolen-base data
    bool pitcherBatting = false;
    int batAB = 0, batH = 0, batHR = 0, batBB = 0, batSO = 0;
};

// What the loader stores beyond the lines' own text, worked out once per
// parse: the integer columns of the players' slots as runs of neighbouring
// slots, each ready to be copied into a team's row of that column, and the
// staff and speed summaries of the team.
struct TeamFileStored {
    struct Run {
        int column = 0;     // which column (the loader's numbering)
        int first = 0;      // the first slot of the run
        int count = 0;      // slots in the run
        std::size_t at = 0; // where its values start in `values`
    };
    std::vector<Run> runs;
    std::vector<int> values;
    int pitcherHRKnown = 0, rotationMode = 0, hasSaves = 0;
    float pitchFactor = 0, avgSpeed = 0;
};

// One field of the option lines (the text after the "*"), upper-cased; a
// park-effects field ("PE=") has its two park numbers worked out with the
// parse, so that a load does not read them again from the text.
struct TeamOptionField {
    std::string text;
    float park1 = 0, park2 = 0;
};

struct TeamFileData {
    TeamHeaderLine header;
    std::vector<TeamPlayerLine> players; // slot n is players[n - 1]
    int lastPitcherSlot = 0;
    std::vector<TeamOptionField> optionFields; // each line's fields in order
    std::vector<char> sharedSurname;  // by player as above: another player has his surname
    bool twoWayPlayer = false;        // a pitcher of the staff also has a slot outside it
    TeamFileStored stored;
};

// The parsed files by path, each with the size and modification time it had
// when it was read. Only files that parsed cleanly are kept: a damaged file
// is read again, and reported again, every time it is asked for.
struct TeamFileCache {
    struct Entry {
        std::int64_t size = -1;
        std::int64_t mtimeNs = 0;
        TeamFileData data;
    };
    std::unordered_map<std::string, Entry> byPath;
};

} // namespace krv
