/*
 * Builds the words of the bottom row, paints them and turns a clicked column back into a key.
 * MenuBarItems chooses the word list from the mode and from who manages the teams, and both
 * MenuBar and MenuBarKeyAt take their columns from it. A click therefore matches the drawn words
 * as long as both are called with the same mode and the session settings have not changed in
 * between.
 */
#include "console/menu_bar.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/windows.h"

namespace krv::console {
namespace {

bool PersonManages(const Session& s, int team) { return s.g.tm.ComputerManaged[team] == 0; }

std::vector<MenuBarItem> AfterGameItems() {
    return {{2, "New", 1, 'N'},     {7, "Box", 1, 'B'},  {12, "Card", 1, 'C'}, {18, "Results", 1, 'R'},
            {27, "Stats", 1, 'S'},  {34, "Doc", 1, 'D'}, {39, "Quit", 1, 'Q'}};
}

std::vector<MenuBarItem> ComputerGameItems(const Session& s) {
    std::vector<MenuBarItem> items = {
        {2, "Options", 1, 'O'}, {11, "Box", 1, 'B'}, {16, "Card", 1, 'C'}, {22, "Results", 1, 'R'}};
    // The display toggle is offered only with a Delay of 0, and Quit moves right to make room for
    // it: 31 + 14 letters + 2 blanks = 47.
    if (s.prefs.Delay == 0) {
        items.push_back({31, "Toggle Display", 1, 'T'});
        items.push_back({47, "Quit", 1, 'Q'});
    } else {
        items.push_back({31, "Quit", 1, 'Q'});
    }
    return items;
}

// The bar while a person manages: the Enter picture, the fixed words, one
// word per person-managed team and Quit, laid end to end.
std::vector<MenuBarItem> PersonGameItems(const Session& s) {
    const bool concealed = s.loop.FullStrategyMenus == FalseValue;
    std::vector<MenuBarItem> items = {{2, s.prefs.GlyphEnterKey.substr(1), 3, KeyEnter},
                                      {7, "Options", 1, 'O'}, {16, "Box", 1, 'B'}, {21, "Card", 1, 'C'},
                                      {27, "Doc", 1, 'D'}};
    // The first column after "Doc" (27 to 29) and two blanks. With both teams managed by persons
    // and full menus, Visitor lands on 32, Home on 41 and Quit on 47; with the home team alone,
    // Home is on 32 and Quit on 38.
    int col = 32;
    auto add = [&](const std::string& word, int key) {
        items.push_back({col, word, 1, key});
        col += static_cast<int>(word.size()) + 2;
    };
    if (PersonManages(s, 1)) add(concealed ? "S=Visi" : "Visitor", concealed ? 'S' : 'V');
    if (PersonManages(s, 2)) add(concealed ? "5=Home" : "Home", concealed ? '5' : 'H');
    add("Quit", 'Q');
    return items;
}

int LastColumn(const MenuBarItem& item) { return item.col + static_cast<int>(item.text.size()) - 1; }

// Known modes give 8 characters; an unknown one gives an empty text, which leaves the label's
// place blank.
std::string ModeLabel(const std::string& mode) {
    if (mode == "M") return "Manual  ";
    if (mode == "S") return "Schedule";
    if (mode == "E") return "Series  ";
    if (mode == "T") return "Two-Team";
    return "";
}

} // namespace

std::vector<MenuBarItem> MenuBarItems(const Session& s, int mode) {
    // The mode is tested first, so after a game it no longer matters who managed.
    if (mode > 0) return AfterGameItems();
    if (!PersonManages(s, 1) && !PersonManages(s, 2)) return ComputerGameItems(s);
    return PersonGameItems(s);
}

void MenuBar(Session& s, int mode) {
    const int row = s.con.Rows(), cols = s.con.Cols();
    PrintAt(s, row, 1, std::string(static_cast<std::size_t>(std::max(cols - 9, 0)), ' '), s.ui.ColorAnnouncer);
    // The blanks above run to column cols - 9 and overlap the start of the version, so the version
    // has to be printed after them.
    PrintAt(s, row, cols - 11, MenuBarVersion, s.ui.ColorBar);
    PrintAt(s, row, MenuBarModeColumn, ModeLabel(s.prefs.Mode), s.ui.ColorAnnouncer);

    const std::vector<MenuBarItem> items = MenuBarItems(s, mode);
    std::string text = " ";
    for (const MenuBarItem& item : items) {
        // Pads up to the column before the word; a previous word that ran further would be cut
        // here.
        text.resize(static_cast<std::size_t>(item.col - 1), ' ');
        text += item.text;
    }
    text += ' ';
    PrintAt(s, row, 1, text, s.ui.ColorAnnouncer);
    // The key letters are recolored last because printing the text gives the whole stretch one
    // color.
    for (const MenuBarItem& item : items) RecolorCells(s, row, item.col, item.hotCount, s.ui.ColorBoard);
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
}

// Looks at the column only, so the caller must know that the click was on the bar's row. The
// blanks between words belong to none: after a game, column 5 lies between New (2 to 4) and Box (7
// to 9) and gives 0.
int MenuBarKeyAt(const Session& s, int mode, int col) {
    for (const MenuBarItem& item : MenuBarItems(s, mode))
        if (col >= item.col && col <= LastColumn(item)) return item.key;
    return 0;
}

} // namespace krv::console
