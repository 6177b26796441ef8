/*
 * Edits text directly on the character screen, one field alone or several as a form. The screen
 * cells hold the text while it is typed: keys change cells, and the value is read back from them
 * when the field is accepted. BeginEdit starts a field and FeedEdit takes one key at a time until
 * it returns true; BeginForm and FeedForm build on these, storing each field's text and moving to
 * the next. EditField and ScreenForm wrap the two pairs in loops that wait for keys. Layouts
 * arrive as flat lists of seven strings a field.
 */
#include "console/form.h"

#include <cctype>
#include <stdexcept>

#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"

namespace krv::console {
namespace {

constexpr int BlinkMs = 80;
constexpr int WidestCursorCol = 120;

// Blank text counts as 0. The whole text must be a number: "12x" stops after two of three
// characters and throws, and a number too large for an int ends in the same error through the
// catch, as used is then 0.
int LayoutNumber(const std::string& text, const char* what) {
    std::size_t used = 0;
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty()) return 0;
    int n = 0;
    try {
        n = std::stoi(t, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != t.size()) throw std::invalid_argument(std::string("form layout: ") + what + " \"" + text + "\" is not a number");
    return n;
}

// Only positive positions move with the origin: 5 with origin 2 becomes 7, while 0 stays 0 and so
// remains off the screen.
int Placed(int n, int origin) { return n > 0 ? n + origin : n; }

bool AllBlank(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

char Second(const std::string& type) { return type.size() > 1 ? type[1] : ' '; }
char First(const std::string& type) { return type.empty() ? 'X' : type[0]; }

int Attr(int fg, int bg) { return fg + 16 * bg; }

std::string FieldText(const Session& s, int row, int col, int width) {
    std::string t;
    for (int c = col; c < col + width; ++c) t.push_back(static_cast<char>(CellAt(s, row, c).ch));
    return t;
}

// Nothing is clipped here, so callers must pass no more characters than the field is wide.
void PutField(Session& s, const FieldEdit& e, const std::string& text) {
    PrintAt(s, e.req.row, e.req.col, text, Attr(e.req.fg, e.req.bg));
}

bool Inside(const FieldEdit& e) { return e.cursor >= e.req.col && e.cursor < e.req.col + e.req.width; }

void PlaceCursor(Session& s, const FieldEdit& e) { s.con.SetCursor(e.req.row, e.cursor); }

void End(Session& s, FieldEdit& e) {
    e.done = true;
    s.con.SetCursorVisible(false);
}

// The text becomes the escape character itself; FeedForm looks at the escaped flag and reads the
// cells instead.
void Escape(Session& s, FieldEdit& e) {
    e.result.text = "\x1b";
    e.result.escaped = true;
    End(s, e);
}

// Accepts the field when the shown text passes its type and range.
bool Finish(Session& s, FieldEdit& e) {
    const FieldReading r = ReadField(s, e.req.row, e.req.col, e.req.width, e.req.type);
    bool ok = r.ok;
    // A blank number that its type allows skips the range check, so it is accepted even when min
    // is above 0.
    if (ok && First(e.req.type) == 'N' && !AllBlank(r.text)) {
        const double v = Val(r.text);
        ok = v >= e.req.min && v <= e.req.max;
    }
    if (!ok) {
        s.con.Beep();
        return false;
    }
    e.result.text = r.text;
    End(s, e);
    return true;
}

// The keys that accept a field inside a form, besides Enter, which FeedEdit handles for both
// modes. A key2 of 0 means there is none, hence the test before comparing.
bool FinishesInForm(const FieldEdit& e, int code) {
    const FormKeys& k = e.req.keys;
    return code == k.exitKey || code == KeyTab || code == KeyBackTab || code == KeyDown || code == KeyUp ||
           code == KeyFormClick || (k.key2 != 0 && code == k.key2);
}

// The editing keys proper: the cursor and the characters of the field.
void EditKey(Session& s, FieldEdit& e, int code) {
    const int at = e.cursor - e.req.col; // 0-based position in the field
    switch (code) {
    case KeyDel:
        if (Inside(e)) {
            std::string t = FieldText(s, e.req.row, e.req.col, e.req.width);
            // The rest moves left and a blank fills the last cell: "ABCD" with the cursor on B
            // becomes "ACD ".
            t.erase(static_cast<std::size_t>(at), 1);
            PutField(s, e, t + ' ');
        }
        return;
    case KeyIns:
        e.insert = !e.insert;
        // The cursor's size shows the mode: 50 while inserting, 100 while overwriting.
        s.con.SetCursorSize(e.insert ? 50 : 100);
        return;
    case KeyLeft:
        // The cursor may step out of the field here and in the cases below; FeedEdit then finishes
        // the field or pulls the cursor back.
        if (e.cursor > 1) --e.cursor;
        return;
    case KeyRight:
        if (e.cursor < WidestCursorCol) ++e.cursor;
        return;
    case KeyBackspace:
        // Steps back first and then blanks that cell; the characters to the right stay where they
        // are. From the first cell nothing is erased.
        --e.cursor;
        if (Inside(e)) PrintAt(s, e.req.row, e.cursor, " ", Attr(e.req.fg, e.req.bg));
        return;
    default: break;
    }
    if (code < 32 || code > 127) {
        s.con.Beep();
        return;
    }
    const char ch = static_cast<char>(std::toupper(code));
    if (e.insert) {
        // The rest moves right and the last character drops off, keeping the width: X typed at B
        // in "ABCD" gives "AXBC".
        std::string t = FieldText(s, e.req.row, e.req.col, e.req.width);
        t.insert(static_cast<std::size_t>(at), 1, ch);
        t.pop_back();
        PutField(s, e, t);
    } else {
        PrintAt(s, e.req.row, e.cursor, std::string(1, ch), Attr(e.req.fg, e.req.bg));
    }
    // Typing in the last cell puts the cursor past the end, which is how a filled field finishes
    // itself in a form.
    ++e.cursor;
}

} // namespace

// The seven strings are label row, label column, label, field row, field column, length and type,
// in that order. A list that does not divide by seven is refused before any field is built.
Form FormFromItems(const std::vector<std::string>& items, int originRow, int originCol) {
    if (items.size() % 7 != 0)
        throw std::invalid_argument("form layout: " + std::to_string(items.size()) + " items is not seven per field");
    Form f;
    for (std::size_t i = 0; i < items.size(); i += 7) {
        FormItem it;
        it.labelRow = Placed(LayoutNumber(items[i], "label row"), originRow);
        it.labelCol = Placed(LayoutNumber(items[i + 1], "label column"), originCol);
        it.label = items[i + 2];
        it.row = Placed(LayoutNumber(items[i + 3], "field row"), originRow);
        it.col = Placed(LayoutNumber(items[i + 4], "field column"), originCol);
        // The length keeps its sign, since a negative one changes how the item is drawn.
        it.length = LayoutNumber(items[i + 5], "field length");
        it.type = items[i + 6];
        // The second character of a type carries a rule too, so "N" is padded to "N ".
        if (it.type.size() < 2) it.type.resize(2, ' ');
        f.items.push_back(std::move(it));
    }
    return f;
}

// The table is a two-byte count, low byte first, followed by that many strings, each ended by a
// zero byte. Bytes 14 and 0 announce 14 strings, which make two fields.
Form ParseFormTable(std::string_view table, int originRow, int originCol) {
    if (table.size() < 2) throw std::invalid_argument("form layout: the table has no item count");
    // Plain char may be signed, so without the casts a byte above 127 would turn the count
    // negative.
    const int count = static_cast<unsigned char>(table[0]) | (static_cast<unsigned char>(table[1]) << 8);
    std::vector<std::string> items;
    std::size_t at = 2;
    for (int i = 0; i < count; ++i) {
        const std::size_t end = table.find('\0', at);
        if (end == std::string_view::npos)
            throw std::invalid_argument("form layout: the table ends after " + std::to_string(i) + " of " +
                                        std::to_string(count) + " items");
        items.emplace_back(table.substr(at, end - at));
        at = end + 1;
    }
    return FormFromItems(items, originRow, originCol);
}

// Writes the form that ParseFormTable reads. The count has 16 bits, so at most 65,535 items fit,
// and an item must not contain a zero byte.
std::string FormTableBytes(const std::vector<std::string>& items) {
    std::string t;
    t.push_back(static_cast<char>(items.size() & 0xFF));
    t.push_back(static_cast<char>((items.size() >> 8) & 0xFF));
    for (const auto& i : items) {
        t += i;
        t.push_back('\0');
    }
    return t;
}

// With N first, only digits pass, so no sign or decimal point. Blanks among them pass when the
// second character is E or a space: "12 " is fine for "NE" but fails for "NR", which needs a digit
// in every cell.
bool FieldTextOk(const std::string& text, const std::string& type) {
    const char second = Second(type);
    if (second == 'R' && AllBlank(text)) return false;
    if (First(type) != 'N') return true;
    const bool blanks = second == 'E' || second == ' ';
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) continue;
        if (c == ' ' && blanks) continue;
        return false;
    }
    return true;
}

FieldReading ReadField(const Session& s, int row, int col, int width, const std::string& type) {
    FieldReading r;
    r.text = FieldText(s, row, col, width);
    r.ok = FieldTextOk(r.text, type);
    return r;
}

FieldEdit BeginEdit(Session& s, const EditRequest& req) {
    FieldEdit e;
    e.req = req;
    e.cursor = req.col;
    s.ui.CurrentFg = req.fg;
    s.ui.CurrentBg = req.bg;
    // The field is wiped before the default is written, so a short default leaves no older text
    // behind it. A negative width is raised to 0, as the cast would otherwise make it huge.
    PutField(s, e, std::string(static_cast<std::size_t>(std::max(req.width, 0)), ' '));
    if (!req.def.empty()) PutField(s, e, req.def.substr(0, static_cast<std::size_t>(std::max(req.width, 0))));
    s.con.SetCursorSize(100);
    s.con.SetCursorVisible(true);
    PlaceCursor(s, e);
    return e;
}

bool FeedEdit(Session& s, FieldEdit& e, const Key& k) {
    if (e.done) return true;
    // Releases are ignored, so that one click counts once.
    if (k.IsMouse() && k.MouseKind() == MouseRelease) return false;
    // Cleared on each key, so that a row above 0 tells FeedForm that the last key was a click.
    e.result.mouseRow = e.result.mouseCol = 0;
    int code = k.Code();
    if (k.IsMouse()) {
        code = e.req.formMode ? KeyFormClick : KeyEsc;
        e.result.mouseRow = k.row;
        e.result.mouseCol = k.col;
    }
    e.result.key = code;
    const bool form = e.req.formMode;
    // Outside a form, escape gives up a field whose second type character is E and tries to accept
    // one marked with a question mark; with other types it does nothing.
    if (!form && code == KeyEsc) {
        if (Second(e.req.type) == 'E') Escape(s, e);
        else if (Second(e.req.type) == '?') Finish(s, e);
    } else if (form && FinishesInForm(e, code)) {
        Finish(s, e);
    } else if (form && code == e.req.keys.escKey) {
        Escape(s, e);
    } else if (code == KeyEnter) {
        Finish(s, e);
    } else {
        EditKey(s, e, code);
        // A cursor that left the field finishes it in a form. If the text is refused, or there is
        // no form, the cursor goes to the nearer end: with column 10 and width 3, 13 becomes 12
        // and 9 becomes 10.
        if (!Inside(e) && !(form && Finish(s, e)))
            e.cursor = e.cursor < e.req.col ? e.req.col : e.req.col + e.req.width - 1;
    }
    if (!e.done) PlaceCursor(s, e);
    return e.done;
}

EditResult EditField(Session& s, const EditRequest& req) {
    FieldEdit e = BeginEdit(s, req);
    while (!FeedEdit(s, e, WaitKey(s))) {
    }
    return e.result;
}

namespace {

// Positions count from 1, so an item placed at 0 is not drawn.
bool OnScreen(const Session& s, int row, int col) {
    return row >= 1 && row <= s.con.Rows() && col >= 1 && col <= s.con.Cols();
}

// A negative length selects the plain text colour; DrawValue takes its absolute value as the
// width.
int FieldAttr(const Session& s, const FormItem& it) { return it.length < 0 ? s.ui.ColorText : s.ui.ColorPick; }

void DrawValue(Session& s, const FormItem& it) {
    if (!OnScreen(s, it.row, it.col)) return;
    PrintAt(s, it.row, it.col, LeftAlign(it.value, std::abs(it.length)), FieldAttr(s, it));
}

void DrawForm(Session& s, const Form& form) {
    for (const FormItem& it : form.items) {
        if (!it.label.empty() && OnScreen(s, it.labelRow, it.labelCol))
            PrintAt(s, it.labelRow, it.labelCol, it.label, it.length < 0 ? s.ui.ColorText : s.ui.ColorWindow);
        DrawValue(s, it);
    }
}

// BeginForm calls this before any editing, so a form with nothing to edit fails at the start and
// not at a later move.
int FirstEditable(const Form& form) {
    for (int n = 1; n <= form.Count(); ++n)
        if (form.Item(n).Editable()) return n;
    throw std::logic_error("a form needs an editable field");
}

// Wraps from the last editable field to the first.
int NextEditable(const Form& form, int n) {
    for (int i = n + 1; i <= form.Count(); ++i)
        if (form.Item(i).Editable()) return i;
    return FirstEditable(form);
}

// Does not wrap: going back from the first editable field stays there.
int PreviousEditable(const Form& form, int n) {
    for (int i = n - 1; i >= 1; --i)
        if (form.Item(i).Editable()) return i;
    return FirstEditable(form);
}

// The automatic-manager form tells which side the computer will manage.
void RefreshManagerHints(Session& s, const Form& form) {
    // The form is recognised by its first label, so changing that wording turns the hints off.
    if (form.Count() < 3 || form.Item(1).label.rfind("Automatic", 0) != 0) return;
    for (int f = 2; f <= 3; ++f) {
        const bool computer = form.Value(f).find_first_not_of(' ') != std::string::npos &&
                              form.Value(f)[form.Value(f).find_first_not_of(' ')] == 'Y';
        // Items 2 and 3 hold the answers for teams 1 and 2, hence f - 1.
        std::string hint = std::string(computer ? "Computer will manage '" : "Player will manage '") +
                           s.g.tm.TeamName[f - 1] + "'";
        // Padding to 41 wipes the end of a longer hint shown before.
        PrintAt(s, s.ui.OriginRow + f + 2, s.ui.OriginCol + 34, LeftAlign(hint, 41), s.ui.ColorText);
    }
}

// Runs at each change of field, so the hints follow the answer just given, and the stored value
// becomes the default of the new edit.
void EditCurrent(Session& s, Form& form, FormState& st) {
    RefreshManagerHints(s, form);
    const FormItem& it = form.Item(st.current);
    EditRequest req;
    req.formMode = true;
    req.keys = st.keys;
    req.fg = s.ui.ColorInputFg;
    req.bg = s.ui.ColorInputBg;
    req.row = it.row;
    req.col = it.col;
    req.width = it.length;
    req.type = it.type;
    req.def = it.value;
    st.edit = BeginEdit(s, req);
}

// The editable field whose cells, or else whose label, hold the clicked cell.
int FieldAt(const Form& form, int row, int col, bool label) {
    for (int n = 1; n <= form.Count(); ++n) {
        const FormItem& it = form.Item(n);
        if (!it.Editable()) continue;
        const int r = label ? it.labelRow : it.row, c = label ? it.labelCol : it.col;
        const int len = label ? static_cast<int>(it.label.size()) : it.length;
        // The end is exclusive: column 10 with length 3 covers 10 to 12.
        if (r > 0 && row == r && col >= c && col < c + len) return n;
    }
    return 0;
}

bool ClickableChar(int ch) { return ch >= '0' && ch <= 'Z'; }

void Leave(Session& s, FormState& st, int key) {
    st.done = true;
    st.result = key;
    s.ui.CurrentFg = s.ui.ColorFormFg;
    s.ui.CurrentBg = s.ui.ColorFormBg;
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
}

// A click that ended an edit: returns true when it settled what happens
// next (the form ended, or another field is current); key may become key2.
bool TakeClick(Session& s, Form& form, FormState& st, int& key) {
    const int row = st.edit.result.mouseRow, col = st.edit.result.mouseCol;
    // The character under the click decides what happens, so it is read before the cells blink.
    const int ch = CellAt(s, row, col).ch;
    BlinkCells(s, row, col, 1, 2, BlinkMs, 0);
    if (ch == GlyphBlockChar || ch == CloseDotChar) {
        // The block glyph stands for the exit key and the close dot for the escape key.
        Leave(s, st, ch == GlyphBlockChar ? st.keys.exitKey : st.keys.escKey);
        return true;
    }
    if (const int n = FieldAt(form, row, col, false)) {
        st.current = n;
        return true;
    }
    const int up = std::toupper(ch);
    if (const int n = FieldAt(form, row, col, true)) {
        st.current = n;
        // The clicked letter of a label becomes the answer: N in "(Y/N)" enters "N", while the
        // bracket only selects the field.
        if (ClickableChar(up)) {
            form.Value(n) = std::string(1, static_cast<char>(up));
            DrawValue(s, form.Item(n));
        }
        return true;
    }
    // In this mode a character clicked elsewhere fills the current field; returning false then
    // lets FeedForm move on to the next one.
    if (s.ui.FormField == 1 && ClickableChar(up)) {
        form.Value(st.current) = std::string(1, static_cast<char>(up));
        DrawValue(s, form.Item(st.current));
    }
    const int layoutRow = row - s.ui.OriginRow, layoutCol = col - s.ui.OriginCol;
    // Columns 40 to 43 of layout row 8 act as key2, as does a plus sign anywhere.
    if (s.ui.FormField == 2 && layoutRow == 8 && layoutCol > 39 && layoutCol < 44) key = st.keys.key2;
    if (ch == '+') key = st.keys.key2;
    return false;
}

} // namespace

FormState BeginForm(Session& s, Form& form, const FormKeys& keys, int start) {
    FormState st;
    st.keys = keys;
    DrawForm(s, form);
    const int first = FirstEditable(form);
    // A start that is out of range or not editable falls back to the first editable field.
    st.current = start >= 1 && start <= form.Count() && form.Item(start).Editable() ? start : first;
    EditCurrent(s, form, st);
    return st;
}

bool FeedForm(Session& s, Form& form, FormState& st, const Key& k) {
    if (st.done) return true;
    if (!FeedEdit(s, st.edit, k)) return false;
    // Taken before st.current moves, so the text goes to the field that was just left.
    FormItem& it = form.Item(st.current);
    // A field left with the escape key keeps what was typed in it, never the
    // escape character.
    it.value = st.edit.result.escaped ? FieldText(s, it.row, it.col, it.length) : st.edit.result.text;
    DrawValue(s, it);
    int key = st.edit.result.key;
    if (st.edit.result.escaped) key = st.keys.escKey;
    if (st.edit.result.mouseRow > 0 && TakeClick(s, form, st, key)) {
        if (!st.done) EditCurrent(s, form, st);
        return st.done;
    }
    // KeyLeft arrives here only when it carried the cursor off the field's left edge.
    if (key == KeyBackTab || key == KeyUp || key == KeyLeft) st.current = PreviousEditable(form, st.current);
    else st.current = NextEditable(form, st.current);
    // Tested after the value is stored, so the last field's text is kept however the form ends.
    if (key == st.keys.escKey || key == st.keys.exitKey || (st.keys.key2 != 0 && key == st.keys.key2)) {
        Leave(s, st, key);
        return true;
    }
    EditCurrent(s, form, st);
    return false;
}

// Returns the key that ended the form: the escape key, the exit key or key2 from keys.
int ScreenForm(Session& s, Form& form, const FormKeys& keys, int start) {
    FormState st = BeginForm(s, form, keys, start);
    while (!FeedForm(s, form, st, WaitKey(s))) {
    }
    return st.result;
}

} // namespace krv::console
