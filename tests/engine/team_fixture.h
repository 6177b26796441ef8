/*
 * Composes fixed-column text lines from plain structs whose defaults give a full season, so a test
 * sets just the fields it cares about. At places a field and Num aligns a figure; Header,
 * BatterLine and PitcherLine chain such calls, handing the growing line from one to the next.
 * TeamBuilder keeps the parts as open data until Lines() renders them, so changes must come before
 * that call. TempDir then writes the lines to disk, in a folder that lasts as long as the object.
 */
#pragma once
// Builds team data files for the loader tests: fields placed at their
// columns, a complete small team, and a temporary folder to write it into.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace krv::test {

namespace fs = std::filesystem;

// text written into line at 1-based column col (the line grows with blanks).
inline std::string At(std::string line, int col, const std::string& text) {
    // The text overwrites exactly as many characters as it has, so a later field wins where two
    // overlap, and the line never gets shorter. At("*", 2, "A") grows the line from 1 to 2
    // characters and gives "*A".
    if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
    line.replace(col - 1, text.size(), text);
    return line;
}

inline std::string Num(int v, int width) {
    std::string s = std::to_string(v);
    // A number wider than its field is not cut: Num(5, 3) gives two blanks and the 5, but
    // Num(1234, 3) gives four characters and runs one column past the field.
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

inline std::string Header(const std::string& league = "A", const std::string& div = "E",
                          const std::string& year = "2026", const std::string& name = "26 Otters",
                          const std::string& flags = "ER SB CS") {
    std::string l = At("*", 2, league);
    l = At(l, 10, div);
    l = At(l, 11, year);
    // The year's last two digits already stand at 13-14, so the name's own two are dropped: "2026"
    // and "26 Otters" read "2026 Otters" from column 11. A name of fewer than two characters makes
    // substr throw.
    l = At(l, 15, name.substr(2));
    return At(l, 62, flags); // "ER" at 62-63, "SB" within 65-67, "CS" within 68-70
}

struct Bat {
    int pos;
    std::string name;
    int ab = 500, h = 130, d = 25, t = 3, hr = 15, bb = 50, so = 90, rbi = 60;
    std::string hand = "R";
    int e = 8, sb = 5, cs = 3, g = 140;
    std::vector<std::pair<int, char>> listed{};
    std::string grade = "E";
};

inline std::string BatterLine(const Bat& b) {
    std::string l = At("", 7, Num(b.pos, 2));
    l = At(l, 10, b.name);
    l = At(l, 28, Num(b.ab, 3));
    l = At(l, 32, Num(b.h, 3));
    l = At(l, 36, Num(b.d, 3));
    l = At(l, 40, Num(b.t, 3));
    l = At(l, 44, Num(b.hr, 3));
    l = At(l, 48, Num(b.bb, 3));
    // Column 51 is the single gap between walks (48-50) and strikeouts (52-54), so the grade must
    // be one character; the next write would cover the rest.
    l = At(l, 51, b.grade);
    l = At(l, 52, Num(b.so, 3));
    l = At(l, 56, Num(b.rbi, 3));
    l = At(l, 60, b.hand);
    l = At(l, 62, Num(b.e, 3));
    l = At(l, 65, Num(b.sb, 3));
    l = At(l, 68, Num(b.cs, 3));
    l = At(l, 72, Num(b.g, 3));
    for (std::size_t k = 0; k < b.listed.size(); ++k) {
        // Each listed pair takes six columns: the number at 76-78 and its character at 80 for the
        // first, 82-84 and 86 for the second.
        l = At(l, 76 + 6 * static_cast<int>(k), Num(b.listed[k].first, 3));
        l = At(l, 80 + 6 * static_cast<int>(k), std::string(1, b.listed[k].second));
    }
    return l;
}

struct Pit {
    std::string name;
    // The ERA is held without its point, 350 for 3.50, and goes where a batter's line has the RBI.
    int ip = 60, h = 55, hr = 6, bb = 20, so = 60, era = 350;
    std::string hand = "R";
    int w = 3, l = 3, sv = 0, g = 50, gs = 0;
    std::string hitGrade = "C";
    int bab = 0, bh = 0, bhr = 0, bbb = 0, bso = 0;
};

inline std::string PitcherLine(const Pit& p) {
    std::string l = At("", 7, Num(1, 2));
    l = At(l, 10, p.name);
    l = At(l, 28, Num(p.ip, 3));
    l = At(l, 32, Num(p.h, 3));
    l = At(l, 36, Num(0, 3));
    l = At(l, 40, Num(0, 3));
    l = At(l, 44, Num(p.hr, 3));
    l = At(l, 48, Num(p.bb, 3));
    l = At(l, 52, Num(p.so, 3));
    l = At(l, 56, Num(p.era, 3));
    l = At(l, 60, p.hand);
    l = At(l, 62, Num(p.w, 3));
    l = At(l, 65, Num(p.l, 3));
    l = At(l, 68, Num(p.sv, 3));
    l = At(l, 72, Num(p.g, 3));
    l = At(l, 76, Num(p.gs, 3));
    l = At(l, 81, p.hitGrade);
    // Unless bab is above zero the line ends with the grade at column 81, and bh, bhr, bbb and bso
    // are left out whatever they hold.
    if (p.bab > 0) {
        l = At(l, 83, Num(p.bab, 3));
        l = At(l, 87, Num(p.bh, 3));
        l = At(l, 91, Num(p.bhr, 2));
        l = At(l, 94, Num(p.bbb, 3));
        l = At(l, 98, Num(p.bso, 3));
    }
    return l;
}

// A complete team: nine batters (a DH at 6), five starters and six relievers,
// the staff line, three bench players and an option line.
struct TeamBuilder {
    std::string header = Header();
    std::vector<Bat> lineup;
    std::vector<Pit> staff;
    std::vector<Bat> bench;
    std::vector<std::string> options{"*WL=50-40,PE=105/98,COL=RED"};

    TeamBuilder() {
        const char* names[] = {"Abbot, Cy",   "Brand, Dell", "Coyle, Ezra", "Dunmore, Fitz", "Eckel, Gus",
                               "Farrow, Hal", "Gantry, Ike", "Holm, Jory",  "Isley, Kip"};
        const int pos[] = {8, 6, 9, 3, 7, 10, 5, 2, 4};
        // The positions cover 2 to 10 once each; the remaining fields keep Bat's defaults.
        for (int i = 0; i < 9; ++i) lineup.push_back(Bat{pos[i], names[i]});
        const char* pit[] = {"Quist, Amos", "Rudd, Bo",   "Sayer, Cal", "Tobin, Dax",  "Ulm, Eli", "Vance, Flo",
                             "Wick, Gil",   "Xavi, Hob",  "Yost, Ira",  "Zell, Jed",   "Arno, Kit"};
        for (int i = 0; i < 11; ++i) {
            Pit p{pit[i]};
            if (i < 5) {
                p.ip = 180, p.h = 170, p.g = 32, p.gs = 32;
            } else {
                p.g = 60;
            }
            staff.push_back(p);
        }
        staff[5].sv = 30;
        bench.push_back(Bat{2, "Baxter, Lon", 150, 35, 6, 0, 3, 10, 30, 14});
        bench.push_back(Bat{4, "Crane, Moe", 120, 30, 5, 1, 1, 8, 20, 9});
        bench.push_back(Bat{7, "Dorn, Ned", 200, 50, 9, 2, 6, 15, 45, 22});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out{"; a team for the loader tests", header};
        for (const auto& b : lineup) out.push_back(BatterLine(b));
        for (const auto& p : staff) out.push_back(PitcherLine(p));
        out.push_back("*");
        for (const auto& b : bench) out.push_back(BatterLine(b));
        out.insert(out.end(), options.begin(), options.end());
        return out;
    }
};

// A temporary folder, removed at the end of the test.
struct TempDir {
    fs::path dir;
    explicit TempDir(const std::string& tag) {
        dir = fs::temp_directory_path() / ("krv_" + tag + "_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. Two objects with the same
        // tag in one process share a folder, so the second would empty the first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() { fs::remove_all(dir); }
    std::string Path() const { return dir.string() + "/"; }
    void Write(const std::string& name, const std::vector<std::string>& lines) const {
        platform::WriteTextLines((dir / name).string(), lines);
    }
};

} // namespace krv::test
