/*
 * Lets a person browse and edit a file of fixed-length records, here a schedule. EditSchedule
 * takes the record length from the file's size, builds the layout and draws the list window;
 * DispRecords then runs the key loop. What they share is the file on disk: the loop reads it again
 * on every turn, and EditRecord reads it once more, changes the bytes in memory and writes the
 * whole file back. Record numbers and layout offsets count from 1, so both lose one before they
 * index the bytes.
 */
#include "shell/record_editor.h"

#include <algorithm>
#include <filesystem>

#include "console/form.h"
#include "console/keys.h"
#include "console/printing.h"
#include "console/record_helpers.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/files.h"
#include "shell/schedule.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// A key code no key produces: the editor's form has no escape that skips the
// check of the current field.
constexpr int NoKey = -10000;
constexpr int SortKeyOffset = 3, SortKeyLength = 8;

// A file named in a message box: its name, then the folder it is in.
std::string NamedFile(const std::string& path) {
    const std::filesystem::path p(path);
    return p.filename().string() + "|in " + console::BoxLines(p.parent_path().string());
}

std::string Glyph(int code) { return std::string(1, static_cast<char>(code)); }

// The record file's bytes, or nothing (the person told why) when it cannot be
// read or is not a whole number of records.
std::optional<std::string> ReadRecords(Session& s, const std::string& path, int recLen) {
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        console::ShowMessageBox(s, NamedFile(path) + "|cannot be read.");
        return std::nullopt;
    }
    // recLen must be above zero, since the remainder divides by it. An empty file passes as zero
    // records; 860 bytes pass as two records of 430, but leave 20 over with 210 and are refused.
    if (bytes->size() % static_cast<std::size_t>(recLen) != 0) {
        console::ShowMessageBox(s, NamedFile(path) + "|is not a whole number of " + std::to_string(recLen) +
                                       "-byte records;|it is left as it is.");
        return std::nullopt;
    }
    return bytes;
}

bool WriteRecords(Session& s, const std::string& path, const std::string& bytes) {
    if (platform::ReplaceFile(path, bytes)) return true;
    console::ShowMessageBox(s, NamedFile(path) + "|cannot be written.");
    return false;
}

// Where the browser's entries go and which records they show.
struct BrowserPage {
    int top, left, bottom, right;
    int width, rows, cols;
    std::vector<int> shown; // record numbers of the entries on the page
    int next = 1;           // the first record after the page
    bool ended = false;     // the file ended on this page
};

// Entries run down one column before the next starts. With 15 rows and a width of 10, entry 17 has
// c = 2 and lands at top + 2, left + 12. EntryAt undoes this and must change with it.
void EntryPos(const BrowserPage& p, int k, int& row, int& col) {
    const int c = (k - 1) / p.rows + 1;
    col = p.left + 2 + p.width * (c - 1);
    row = p.top + k - p.rows * (c - 1);
}

// Fills p.shown with live records from first on until the page is full, then prints them; selected
// 0 highlights none. Deleted records take no room, so only p.shown links an entry to its record
// number.
void DrawPage(Session& s, BrowserPage& p, const std::string& bytes, int recLen, const FieldDesc& listed,
              int first, int selected) {
    const int n = static_cast<int>(bytes.size()) / recLen;
    p.shown.clear();
    int r = first;
    for (; r <= n && static_cast<int>(p.shown.size()) < p.rows * p.cols; ++r)
        if (bytes[static_cast<std::size_t>((r - 1) * recLen)] != 'D') p.shown.push_back(r);
    p.next = r;
    p.ended = r > n;
    for (int k = 1; k <= static_cast<int>(p.shown.size()); ++k) {
        int row = 0, col = 0;
        EntryPos(p, k, row, col);
        const std::string text = console::RecField(bytes, p.shown[static_cast<std::size_t>(k - 1)], recLen,
                                                   listed.offset, listed.length);
        console::PrintAt(s, row, col, text, k == selected ? s.ui.ColorPick : s.ui.ColorText);
    }
}

// The page drawn next may have fewer entries than the last. The bound at 0 keeps a narrow window
// from turning a negative width into a huge string length.
void BlankInside(Session& s, const BrowserPage& p) {
    const std::string blank(static_cast<std::size_t>(std::max(0, p.right - p.left - 1)), ' ');
    for (int r = p.top + 1; r < p.bottom; ++r) console::PrintAt(s, r, p.left + 1, blank, s.ui.ColorWindow);
}

// The Del question on the window's bottom line; the line is drawn again after.
bool ConfirmDelete(Session& s, const BrowserPage& p) {
    // The question is 21 characters long, the cursor goes to the blank before its closing bracket,
    // and the line put back is 21 long too; a new wording must change both numbers.
    const int col = s.ui.OriginCol + 5;
    console::PrintAt(s, p.bottom, col, "[ Are you sure? Y/N ]", s.ui.ColorWindow);
    s.con.SetCursor(p.bottom, col + 19);
    const std::string answer =
        console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
    console::PrintAt(s, p.bottom, col, std::string(21, static_cast<char>(196)), s.ui.ColorWindow);
    return answer == "Y";
}

// The entry under a click inside the window, or 0.
int EntryAt(const BrowserPage& p, int row, int col) {
    // With 15 rows and a width of 10, a click at top + 2, left + 14 gives 2 + 15 * 1 = 17.
    // Division rounds toward zero, so the blank column inside the left border belongs to the first
    // column.
    const int k = (row - p.top) + p.rows * ((col - p.left - 2) / p.width);
    return k >= 1 && k <= static_cast<int>(p.shown.size()) ? k : 0;
}

// What a click in the browser stands for: a key code, or 0 when it only moved
// the selection (selected and edit set).
int BrowserClick(Session& s, const BrowserPage& p, const console::Key& k, int& selected, bool& edit) {
    // The character under the click is tested before its place, because a button printed on the
    // border would otherwise be taken for the border and mean Esc.
    const int ch = console::ClickedChar(s, k);
    if (ch == console::CloseDotChar) return console::KeyEsc;
    if (ch == console::GlyphBlockChar) return console::KeyEnter;
    if (!console::InRect(p.top, p.left, p.bottom, p.right, k.row, k.col, true)) return console::KeyEsc;
    if (k.row == p.top || k.row == p.bottom || k.col == p.left || k.col == p.right) {
        const std::string cell = Glyph(ch);
        if (cell == s.prefs.GlyphDown) return console::KeyPgDn;
        if (cell == s.prefs.GlyphUp) return console::KeyPgUp;
        return console::KeyEsc;
    }
    // A double click also sets edit, which DispRecords turns into Enter. The 0 returned matches no
    // key case, so the loop only draws again.
    if (const int e = EntryAt(p, k.row, k.col)) {
        selected = e;
        edit = k.MouseKind() == console::MouseDouble;
    }
    return 0;
}

// recNo is a copy: the number EditRecord gives a new record ends here, and the browser finds that
// record by reading the file again.
void EditInWindow(Session& s, const WindowBox& edit, const std::string& path, int recNo, int recLen,
                  const std::vector<FieldDesc>& fields) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const int top = r0 + edit.top, left = c0 + edit.left, bottom = r0 + edit.bottom + 1, right = c0 + edit.right + 2;
    std::string saved;
    console::SaveScreenRect(s, saved, top, left, bottom, right);
    console::DispWindow(s, r0 + edit.top, c0 + edit.left, r0 + edit.bottom, c0 + edit.right, s.ui.ColorWindow, "",
                        "Hit ESC When Done", 1, 0, 1);
    EditRecord(s, path, recNo, recLen, fields);
    console::RestoreRect(s, saved, top, left, bottom, right);
}

} // namespace

// The order matters: DispRecords lists the first entry that has a field, so the date must stay
// ahead of the slots. Slot k is on row 6 + k, so 15 slots end on row 21 and 7 on row 13.
std::vector<FieldDesc> ScheduleLayout(int recLen) {
    std::vector<FieldDesc> v;
    v.push_back({"Date:", 5, 22, 5, 28, "X ", 8, 3});
    v.push_back({"Options:", 6, 43, 0, 0, "  ", 0, 0});
    const int slots = recLen == 430 ? 15 : 7;
    for (int k = 1; k <= slots; ++k) {
        const int row = 6 + k, base = 11 + SchSlotWidth * (k - 1);
        v.push_back({"", 0, 0, row, 22, "X ", 8, base + SchVisOffset - 1});
        v.push_back({"AT", row, 31, 0, 0, "  ", 0, 0});
        v.push_back({"", 0, 0, row, 34, "X ", 8, base + SchHomeOffset - 1});
        v.push_back({"", 0, 0, row, 43, "X ", 12, base + SchOptOffset - 1});
    }
    return v;
}

// recLen must be at least 10, or the date bytes would lengthen the record. Zero bytes compare
// lower than any printed date, so ascending byte order keeps the header ahead of the day records.
std::string ScheduleHeaderRecord(int recLen) {
    std::string rec(static_cast<std::size_t>(recLen), ' ');
    rec[0] = 'D';
    rec.replace(2, 8, std::string(8, '\0'));
    return rec;
}

void EditRecord(Session& s, const std::string& path, int& recNo, int recLen, const std::vector<FieldDesc>& fields) {
    std::optional<std::string> bytes = ReadRecords(s, path, recLen);
    if (!bytes) return;
    const int count = static_cast<int>(bytes->size()) / recLen;
    if (recNo < 0 || recNo > count) {
        s.con.Beep();
        return;
    }
    // The blank record is on disk before the form opens. If that write fails, recNo stays 0 and no
    // form is shown.
    if (recNo == 0) {
        bytes->append(static_cast<std::size_t>(recLen), ' ');
        if (!WriteRecords(s, path, *bytes)) return;
        recNo = count + 1;
    }
    // Record 3 of 430 bytes starts at index 860, and its date, at offset 3, is then at 860 + 2 =
    // 862.
    const std::size_t at = static_cast<std::size_t>((recNo - 1) * recLen);
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::Form form;
    // Every entry adds one form item, even without a label or field, so that item i still belongs
    // to fields[i] when the values are copied back.
    for (const FieldDesc& d : fields) {
        console::FormItem it;
        if (d.labelRow > 0 && d.labelCol > 0) {
            it.labelRow = r0 + d.labelRow;
            it.labelCol = c0 + d.labelCol;
            it.label = d.label;
        }
        if (d.HasField()) {
            it.row = r0 + d.row;
            it.col = c0 + d.col;
            it.length = d.length;
            it.type = d.type;
            it.value = bytes->substr(at + static_cast<std::size_t>(d.offset - 1), static_cast<std::size_t>(d.length));
        }
        form.items.push_back(it);
    }
    console::ScreenForm(s, form, {NoKey, 0, console::KeyEsc}, 1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDesc& d = fields[i];
        if (!d.HasField()) continue;
        std::string v = form.items[i].value;
        // The exact field length keeps the replacement as long as what it replaces; otherwise all
        // later fields and records would shift.
        v.resize(static_cast<std::size_t>(d.length), ' ');
        bytes->replace(at + static_cast<std::size_t>(d.offset - 1), v.size(), v);
    }
    WriteRecords(s, path, *bytes);
    s.ui.CurrentFg = s.ui.ColorFormFg;
    s.ui.CurrentBg = s.ui.ColorFormBg;
    s.con.SetCursorVisible(false);
}

void DispRecords(Session& s, const WindowBox& list, const WindowBox& edit, const std::string& path, int recLen,
                 const std::vector<FieldDesc>& fields) {
    const auto listed = std::find_if(fields.begin(), fields.end(), [](const FieldDesc& d) { return d.HasField(); });
    if (listed == fields.end() || recLen <= 0) return;
    // A missing or empty file is a new one: it starts with its header record.
    if (platform::FileSize(path) <= 0) {
        s.con.Beep();
        if (!WriteRecords(s, path, ScheduleHeaderRecord(recLen))) return;
    }
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    BrowserPage p{r0 + list.top, c0 + list.left, r0 + list.bottom, c0 + list.right, listed->length + 2, 1, 1, {}, 1,
                  false};
    // The wide schedule window, rows 5 to 21 and columns 4 to 76, gets 71 / 10 = 7 columns and 15
    // rows, so 105 entries a page. One row at least keeps EntryPos from dividing by zero.
    p.cols = std::max(1, (p.right - p.left - 1) / p.width);
    p.rows = std::max(1, p.bottom - p.top - 1);
    // The first record of each page reached so far. Deleted records make pages cover uneven
    // stretches of the file, so PgUp cannot work a start out from the page number.
    std::vector<int> pageFirst{1};
    std::size_t page = 0;
    int selected = 1;
    for (;;) {
        const std::optional<std::string> bytes = ReadRecords(s, path, recLen);
        if (!bytes) return;
        BlankInside(s, p);
        // Drawing first without a selection finds how many entries there are; the selection can
        // then be held within them, or at 0 on an empty page. A deletion may have left it past the
        // end.
        DrawPage(s, p, *bytes, recLen, *listed, pageFirst[page], 0);
        const int shown = static_cast<int>(p.shown.size());
        selected = std::clamp(selected, shown > 0 ? 1 : 0, shown);
        if (selected > 0) DrawPage(s, p, *bytes, recLen, *listed, pageFirst[page], selected);
        const console::Key k = console::WaitKey(s);
        bool editClicked = false;
        int code = k.IsMouse() ? BrowserClick(s, p, k, selected, editClicked) : k.Code();
        if (editClicked) code = console::KeyEnter;
        switch (code) {
        case console::KeyUp: selected = std::max(1, selected - 1); break;
        case console::KeyDown: selected = std::min(shown, selected + 1); break;
        case console::KeyLeft:
            if (selected - p.rows >= 1) selected -= p.rows;
            break;
        case console::KeyRight:
            if (selected + p.rows <= shown) selected += p.rows;
            break;
        case console::KeyPgUp:
            if (page > 0) --page;
            selected = 1;
            break;
        case console::KeyPgDn:
            // The page table holds 100 pages; past the last one PgDn only beeps.
            if (p.ended) break;
            if (page + 1 >= 100) {
                s.con.Beep();
                break;
            }
            // Starts noted beyond the current page are dropped and the next one comes from the
            // page just drawn, since deletions may have moved it.
            pageFirst.resize(page + 1);
            pageFirst.push_back(p.next);
            ++page;
            selected = 1;
            break;
        case console::KeyEnter:
            // The selection is a place on the page; its record number differs as soon as a deleted
            // record, such as the header, comes before it.
            if (selected > 0) EditInWindow(s, edit, path, p.shown[static_cast<std::size_t>(selected - 1)], recLen, fields);
            break;
        case console::KeyIns: EditInWindow(s, edit, path, 0, recLen, fields); break;
        case console::KeyF2: console::SortFile(s, path, recLen, SortKeyOffset, SortKeyLength); break;
        case console::KeyDel:
            if (selected > 0 && ConfirmDelete(s, p)) {
                // Only one byte changes and the file keeps its length, so the other records keep
                // their numbers.
                std::string b = *bytes;
                b[static_cast<std::size_t>((p.shown[static_cast<std::size_t>(selected - 1)] - 1) * recLen)] = 'D';
                WriteRecords(s, path, b);
            }
            break;
        case console::KeyEsc: return;
        default: break;
        }
    }
}

void EditSchedule(Session& s, std::string path) {
    path = RTrim(path);
    if (!console::CheckFileSize(path, 210) && !console::CheckFileSize(path, 430)) {
        console::ShowMessageBox(s, NamedFile(path) + "|is not a schedule file: its size is a whole number|of neither 210- nor "
                                          "430-byte records. It is left as it is.");
        return;
    }
    // An absent or empty file counts as size 0, for which ScheduleRecordLength gives 430, so a new
    // schedule has 15 slots a day.
    const int recLen = ScheduleRecordLength(std::max(0L, platform::FileSize(path)));
    const bool wide = recLen == 430;
    const WindowBox list{5, wide ? 4 : 2, 21, 76};
    const WindowBox edit{4, 20, wide ? 22 : 18, 57};
    const std::vector<FieldDesc> fields = ScheduleLayout(recLen);
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + list.top, c0 + list.left, r0 + list.bottom, c0 + list.right, s.ui.ColorWindow,
                        "Highlight Record  F2=Sort By Date",
                        "Hit <" + Glyph(196) + Glyph(217) + ", Ins, or ESC", 1, 0, 2);
    // The marks go on the right border. BrowserClick compares a clicked border character with the
    // same two preference glyphs, which is how the arrows turn the page.
    const std::string marks[4] = {Glyph(193), s.prefs.GlyphUp, s.prefs.GlyphDown, Glyph(194)};
    for (int i = 0; i < 4; ++i) console::PrintAt(s, r0 + 11 + i, c0 + list.right, marks[i], s.ui.ColorWindow);
    DispRecords(s, list, edit, path, recLen, fields);
}

} // namespace krv::shell
