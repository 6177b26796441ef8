#pragma once
// Forms: labels and one-line input fields inside a window, edited one field
// at a time with the keyboard or the mouse, and left with an escape, exit or
// extra key that the calling screen interprets. A screen describes its form
// with a layout table; the values travel in the same structure.
//
// Two levels: FieldEdit/FeedEdit and FormState/FeedForm hold the state of an
// edit and take one key or click at a time, so a screen can put its own
// handling around them; EditField and ScreenForm run them to the end.
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "shared/session.h"

namespace krv::console {

// One item of a form: a label, an input field, or both. A field is editable
// when its row, column and length are all above 0; a negative length shows
// the field and its label in ColorText and never edits it. The type is two
// characters: "N" digits only or "X" any text, then "R" required, " "
// optional, "E" (Esc returns at once) or "?" (Esc or a click accepts).
struct FormItem {
    int labelRow = 0, labelCol = 0;
    std::string label;
    int row = 0, col = 0, length = 0;
    std::string type = "X ";
    std::string value;

    bool Editable() const { return row > 0 && col > 0 && length > 0; }
};

// A form's items; item n (from 1) is items[n - 1].
struct Form {
    std::vector<FormItem> items;

    int Count() const { return static_cast<int>(items.size()); }
    FormItem& Item(int n) { return items.at(static_cast<std::size_t>(n - 1)); }
    const FormItem& Item(int n) const { return items.at(static_cast<std::size_t>(n - 1)); }
    std::string& Value(int n) { return Item(n).value; }
    const std::string& Value(int n) const { return Item(n).value; }
};

// Builds a form from layout items, seven per field (label row, label column,
// label, field row, field column, length, type), adding the origin to every
// row and column above 0. Throws std::invalid_argument when the count is not
// a multiple of seven or a number is not a number.
Form FormFromItems(const std::vector<std::string>& items, int originRow, int originCol);
// The same from a layout table as stored: a 16-bit little-endian count of
// items, then that many NUL-ended strings. Throws std::invalid_argument on a
// table that ends early.
Form ParseFormTable(std::string_view table, int originRow, int originCol);
// The stored layout table of a list of items (the inverse of the parser).
std::string FormTableBytes(const std::vector<std::string>& items);

// The keys a screen gives its form: escape, extra (0 = none) and exit.
struct FormKeys {
    int escKey = KeyEsc;
    int key2 = 0;
    int exitKey = KeyEsc;
};

// The text shown at (row, col) and whether it passes the field type.
struct FieldReading {
    std::string text;
    bool ok = true;
};
// Reads width characters from the screen and checks them against the type:
// "?R" fails when all blank; "N?" fails on a character that is not a digit
// (blanks allowed with a second character "E" or " ").
FieldReading ReadField(const Session& s, int row, int col, int width, const std::string& type);
// The same check on a text already read.
bool FieldTextOk(const std::string& text, const std::string& type);

// What one field edit is asked to do.
struct EditRequest {
    bool formMode = false; // false: a one-line prompt outside a form
    FormKeys keys;
    int fg = 0, bg = 7;
    int row = 1, col = 1, width = 1;
    std::string type = "X ";
    double min = 0, max = 999999;
    std::string def; // shown in the field at the start
};

// How a field edit ended.
struct EditResult {
    std::string text;   // the width characters shown, or "\x1b" when escaped
    bool escaped = false;
    int key = 0;        // the key that ended it (-99 for a click in a form)
    int mouseRow = 0, mouseCol = 0; // the click that ended it, 0 otherwise
};

// The state of a field edit in progress.
struct FieldEdit {
    EditRequest req;
    int cursor = 1; // the cursor's screen column
    bool insert = false;
    bool done = false;
    EditResult result;
};

// Starts an edit: clears the field in fg on bg, shows the default and a
// full-size cursor on the field's first cell, overwrite mode.
FieldEdit BeginEdit(Session& s, const EditRequest& req);
// Takes one key or click; returns true when the edit has ended (result set,
// cursor hidden). Invalid input beeps and the edit goes on.
bool FeedEdit(Session& s, FieldEdit& e, const Key& k);
// Edits one field to the end with keys from the session's input.
EditResult EditField(Session& s, const EditRequest& req);

// The state of a form in progress.
struct FormState {
    FormKeys keys;
    int current = 1;
    FieldEdit edit;
    bool done = false;
    int result = 0; // the key that ended the form
};

// Draws the form's labels and values and starts editing field `start` (or
// the first editable field when start is not an editable field).
FormState BeginForm(Session& s, Form& form, const FormKeys& keys, int start);
// Takes one key or click; returns true when the form has ended with the
// escape, exit or extra key (state.result), values stored in the form.
bool FeedForm(Session& s, Form& form, FormState& st, const Key& k);
// Runs the form to the end with keys from the session's input; returns the
// key that ended it. Colours ColorFormFg on ColorFormBg are left set.
int ScreenForm(Session& s, Form& form, const FormKeys& keys, int start);

} // namespace krv::console
