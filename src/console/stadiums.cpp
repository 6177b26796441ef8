#include "console/stadiums.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "console/record_helpers.h"
#include "console/text.h"
#include "platform/files.h"

namespace krv::console {
namespace {

constexpr int NameColumns = 20;

// Columns from..to (1-based) of a line, shorter where the line ends.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
    if (line.size() < from) return "";
    return line.substr(from - 1, to - from + 1);
}

std::string StadiumPath(const Session& s) { return platform::ResolvePath(s.prefs.HomeFolder, StadiumFileName); }

void SetCamera(ConsoleState& ui, float x, float y, float z, float vertical, float horizontal) {
    ui.FieldGeomA = x;
    ui.FieldGeomB = y;
    ui.FieldGeomC = z;
    ui.FieldGeomD = vertical;
    ui.FieldGeomE = horizontal;
}

float CameraField(const std::string& line, std::size_t from) {
    return static_cast<float>(std::nearbyint(Val(Columns(line, from, from + 5))));
}

} // namespace

void LoadStadiums(const Session& s, std::vector<std::string>& list, int& count) {
    list.assign(1, NoStadium);
    if (const auto lines = platform::ReadTextLines(StadiumPath(s))) {
        for (const std::string& raw : *lines) {
            if (static_cast<int>(list.size()) >= MaxStadiumLines) break;
            if (!raw.empty() && raw[0] == '*') continue;
            const std::string line = UpperCase(raw);
            const std::string place = RTrim(Columns(line, 53, 78)) + ", " + RTrim(Columns(line, 80, 99));
            list.push_back(LeftAlign(Columns(line, 1, NameColumns), NameColumns) + LeftAlign(place, 35) +
                           RTrim(Columns(line, 100, 115)));
        }
    }
    count = static_cast<int>(list.size());
}

void FindStadiumPhoto(Session& s) {
    ConsoleState& ui = s.ui;
    const std::string found = FindLineInFile(StadiumPath(s), s.g.tm.BackgroundPhoto, 1, NameColumns);
    const std::optional<std::string> line = found == "0" || found == "1" ? std::nullopt : std::optional(found);
    ui.PhotoCredit.clear();
    if (!line) {
        SetCamera(ui, -75, -35, 40, -7, 14);
    } else if (line->size() > 45) {
        SetCamera(ui, CameraField(*line, 21), CameraField(*line, 27), CameraField(*line, 33), CameraField(*line, 39),
                  CameraField(*line, 45));
        ui.PhotoCredit = RTrim(Columns(*line, 53, 78)) + " - " + RTrim(Columns(*line, 80, 98)) + ":  " +
                         RTrim(line->size() >= 100 ? line->substr(99) : "");
    } else {
        SetCamera(ui, -100, 0, 70, -10, 0);
    }
    ui.GraphicsOn = TrueValue;
    if ((s.con.Rows() == 25 && s.con.Cols() == 80) || s.prefs.RetroMode == "Y") ui.GraphicsOn = FalseValue;
}

} // namespace krv::console
