// Forms as a person meets them: scripted keys and clicks on the memory
// console, checked through the values and the cells.
#include "console/form.h"

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// Label "Name:" at 5,10 with a 6-wide field at 5,20; "Age:" at 6,10 with a
// 3-wide numeric field; a label alone at 7,10; "Sound [Y/N]" at 8,10 with a
// one-character field at 8,30.
Form SampleForm() {
    // Each field takes seven texts: label row, label column, label, field row, field column,
    // length and type. The closing 0, 0 is the origin, which leaves the positions unshifted. Field
    // 3 has length 0 and cannot be edited.
    return FormFromItems({"5", "10", "Name:", "5", "20", "6", "XR",  //
                          "6", "10", "Age:", "6", "20", "3", "N ",   //
                          "7", "10", "A label alone", "00", "0", "0", "X ", //
                          "8", "10", "Sound [Y/N]", "8", "30", "1", "XR"},
                         0, 0);
}

// Run needs all its keys queued beforehand, including one that ends the form. Tests that look at
// the form between keys use BeginForm and FeedForm instead.
struct FormTest : ::testing::Test {
    ConsoleFixture f;
    Session& s() { return *f.s; }
    int Run(Form& form, const FormKeys& keys = {}, int start = 1) { return ScreenForm(s(), form, keys, start); }
};

TEST(FormLayout, StoredTablesGiveFieldsPlacedAtTheOrigin) {
    const std::vector<std::string> items = {"08", "5", "Label", "8", "15", "-1", "X ", //
                                            "00", "0", "", "3", "4", "12", "NR"};
    // The origin is added to each position that is not 0: row 8 + 10 = 18, label column 5 + 11 =
    // 16 and field column 15 + 11 = 26.
    const Form f = ParseFormTable(FormTableBytes(items), 10, 11);
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Item(1).labelRow, 18);
    EXPECT_EQ(f.Item(1).labelCol, 16);
    EXPECT_EQ(f.Item(1).row, 18);
    EXPECT_EQ(f.Item(1).col, 26);
    EXPECT_EQ(f.Item(1).length, -1);
    EXPECT_FALSE(f.Item(1).Editable());
    EXPECT_EQ(f.Item(2).labelRow, 0); // 0 stays 0
    EXPECT_EQ(f.Item(2).labelCol, 0);
    EXPECT_EQ(f.Item(2).row, 13);
    EXPECT_EQ(f.Item(2).type, "NR");
    EXPECT_TRUE(f.Item(2).Editable());
}

TEST(FormLayout, DamagedTablesAreRefusedWithTheirFault) {
    std::string cut = FormTableBytes({"1", "1", "A", "1", "5", "2", "X "});
    // Cutting three bytes reaches into the last text, so the table still announces seven items but
    // only six can be read whole.
    cut.resize(cut.size() - 3);
    const struct {
        std::string table;
        std::string message;
    } cases[] = {
        {"", "no item count"},
        {cut, "ends after 6 of 7 items"},
        {FormTableBytes({"1", "1", "A"}), "3 items is not seven per field"},
        {FormTableBytes({"1", "x", "A", "1", "5", "2", "X "}), "label column \"x\" is not a number"},
    };
    for (const auto& c : cases) {
        try {
            ParseFormTable(c.table, 0, 0);
            // Reached only when the table was accepted without an exception, which is a failure
            // for every case here.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ReadFieldTest, TypesAcceptTheirTexts) {
    // Number types take digits and blanks but no sign or point. The second letter R demands a
    // filled field: for text one character is enough, for numbers every cell needs a digit, so "5
    // " fails as NR and passes as N.
    const struct {
        const char* text;
        const char* type;
        bool ok;
    } cases[] = {
        {"   ", "XR", false}, {"AB ", "XR", true}, {"   ", "X ", true}, {"5 ", "NR", false},
        {"5 ", "N ", true},   {"5 ", "NE", true},  {"5A", "N ", false}, {"  ", "N ", true},
        {"12", "NR", true},   {"  ", "NR", false}, {"1.", "N ", false}, {"-1", "N ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldTextOk(c.text, c.type), c.ok) << c.text << "|" << c.type;

    ConsoleFixture f;
    // The x lies in the fourth cell, so reading three cells gives a valid "42 " and reading four
    // does not.
    f.con.Write(3, 4, "42 x", 7);
    const FieldReading r = ReadField(*f.s, 3, 4, 3, "N ");
    EXPECT_EQ(r.text, "42 ");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(ReadField(*f.s, 3, 4, 4, "N ").ok);
}

TEST_F(FormTest, DrawsLabelsValuesAndTheEditedFieldInTheirColours) {
    Form form = SampleForm();
    form.Value(1) = "Ann";
    form.Value(2) = "7";
    form.Value(4) = "Y";
    // A length of -4 still shows four cells, so "abc" comes out padded to "abc ".
    form.items.push_back(FormItem{9, 10, "Fixed", 9, 20, -4, "X ", "abc"});
    FormState st = BeginForm(s(), form, {}, 2);
    EXPECT_EQ(f.con.RowText(5, 10, 25), "Name:     Ann   ");
    EXPECT_EQ(f.Attrs(5, 10, 10)[0], s().ui.ColorWindow);
    EXPECT_EQ(f.Attrs(5, 20, 25), std::vector<int>(6, s().ui.ColorPick));
    // Field 2 is being edited: its cells in the input colours, cursor on it.
    EXPECT_EQ(f.con.RowText(6, 20, 22), "7  ");
    // A cell's attribute is the foreground plus 16 times the background.
    EXPECT_EQ(f.Attrs(6, 20, 22), std::vector<int>(3, s().ui.ColorInputFg + 16 * s().ui.ColorInputBg));
    EXPECT_EQ(f.con.CursorRow(), 6);
    EXPECT_EQ(f.con.CursorCol(), 20);
    EXPECT_TRUE(f.con.CursorVisible());
    EXPECT_EQ(f.con.CursorSize(), 100);
    EXPECT_EQ(f.con.RowText(7, 10, 22), "A label alone");
    // A negative length: label and value in ColorText, never edited.
    EXPECT_EQ(f.con.RowText(9, 10, 23), "Fixed     abc ");
    EXPECT_EQ(f.Attrs(9, 10, 10)[0], s().ui.ColorText);
    EXPECT_EQ(f.Attrs(9, 20, 23), std::vector<int>(4, s().ui.ColorText));
    // Down from the last editable field goes round to the first.
    FeedForm(s(), form, st, KeyFromCode(KeyDown));
    FeedForm(s(), form, st, KeyFromCode(KeyDown));
    // From field 2 the first Down passes over the label alone to field 4. The second skips the
    // fixed field 5 and wraps to field 1.
    EXPECT_EQ(st.current, 1);
}

TEST_F(FormTest, ARequiredFieldCannotBeLeftBlank) {
    Form form = SampleForm();
    f.in.PushKey(KeyTab);
    f.in.PushKey(KeyEnter);
    f.in.PushKey(KeyDown);
    f.in.PushKeys("bo");
    f.in.PushKey(KeyEnter); // accepted: on to field 2
    // Field 4 is also required and still blank, yet Esc ends the form from field 2, so a blank
    // field elsewhere does not hold the user back.
    f.in.PushKey(KeyEsc);   // exit key Esc
    EXPECT_EQ(Run(form), KeyEsc);
    // One beep each for Tab, Enter and Down on the blank field.
    EXPECT_EQ(f.con.Beeps(), 3);
    EXPECT_EQ(form.Value(1), "BO    "); // letters upper-cased, field width kept
}

TEST_F(FormTest, NumbersOutsideTheRangeAreRefused) {
    EditRequest req;
    // In form mode a full field tries to move on by itself. A prompt outside a form stays on its
    // last cell instead.
    req.formMode = true;
    req.row = 3;
    req.col = 5;
    req.width = 2;
    req.type = "NR";
    req.min = 1;
    req.max = 12;
    f.in.PushKeys("13");  // typing past the end tries to move on: refused
    f.in.PushKey(KeyTab); // still 13: refused
    f.in.PushKeys("2");   // over the 3: accepted, and on by itself
    const EditResult r = EditField(s(), req);
    EXPECT_EQ(r.text, "12");
    // The reported key is the one that completed the field, here the digit itself, since no Enter
    // was needed.
    EXPECT_EQ(r.key, '2');
    EXPECT_EQ(f.con.Beeps(), 2);
    EXPECT_FALSE(f.con.CursorVisible());
}

TEST_F(FormTest, UpAndDownMoveOverEditableFieldsOnly) {
    const struct {
        int start;
        std::vector<int> keys;
        int current;
    } cases[] = {
        {1, {KeyUp}, 1},               // Up from the first stays there
        {1, {KeyBackTab}, 1},
        {4, {KeyUp}, 2},               // over the label alone
        {4, {KeyDown}, 1},             // Down from the last goes round
        {2, {KeyDown, KeyDown}, 1},
        {1, {KeyDown, KeyTab}, 4},
        {1, {KeyEnter}, 2},
    };
    for (const auto& c : cases) {
        Form form = SampleForm();
        // Fields 1 and 4 are required, so they need values or the moves away from them would be
        // refused.
        form.Value(1) = "X";
        form.Value(4) = "Y";
        FormState st = BeginForm(s(), form, {}, c.start);
        // Keys are fed one at a time without an exit key, so the current field can be read while
        // the form is still running.
        for (int k : c.keys) FeedForm(s(), form, st, KeyFromCode(k));
        EXPECT_EQ(st.current, c.current) << "start " << c.start;
        EXPECT_FALSE(st.done);
    }
}

TEST_F(FormTest, LeavingTheFieldSidewaysMovesToTheNeighbour) {
    Form form = SampleForm();
    form.Value(1) = "ABCDEF";
    FormState st = BeginForm(s(), form, {}, 2);
    FeedForm(s(), form, st, KeyFromCode(KeyLeft)); // off the first column: previous field
    EXPECT_EQ(st.current, 1);
    // Moving back put the cursor on the first of six cells. Five Rights reach the last cell and
    // the sixth leaves the field.
    for (int i = 0; i < 6; ++i) FeedForm(s(), form, st, KeyFromCode(KeyRight));
    EXPECT_EQ(st.current, 2); // off the last column: next field
    FeedForm(s(), form, st, KeyFromCode('9'));
    FeedForm(s(), form, st, KeyFromCode(KeyBackspace)); // blanks the 9, cursor back on the first cell
    FeedForm(s(), form, st, KeyFromCode('4'));
    FeedForm(s(), form, st, KeyFromCode(KeyEnter));
    EXPECT_EQ(form.Value(2), "4  ");
}

TEST_F(FormTest, AOneCharacterFieldMovesOnByItself) {
    Form form = SampleForm();
    form.Value(1) = "X";
    FormState st = BeginForm(s(), form, {}, 4);
    // One letter fills the field, so it moves on without Enter, and from the last field that means
    // round to field 1.
    FeedForm(s(), form, st, KeyFromCode('n'));
    EXPECT_EQ(form.Value(4), "N");
    EXPECT_EQ(st.current, 1);
}

TEST_F(FormTest, ClicksOnLabelsFieldsAndTheCloseBox) {
    // Clicking the N of "[Y/N]" stores N in that field and makes it current.
    Form form = SampleForm();
    form.Value(1) = "X";
    // Puts the characters that the later clicks aim at into columns 2 to 5 of row 2.
    f.con.Write(2, 2, "\xFE\xB3\xF9+", 7);
    FormState st = BeginForm(s(), form, {}, 1);
    // The label starts at column 10, which puts the Y of "[Y/N]" at column 17 and the N at column
    // 19.
    f.in.PushClick(8, 19);
    FeedForm(s(), form, st, WaitKey(s()));
    EXPECT_EQ(form.Value(4), "N");
    // A clicked letter leaves its field current, whereas typing the same letter would have moved
    // on to field 1.
    EXPECT_EQ(st.current, 4);
    EXPECT_EQ(f.con.RowText(8, 30, 30), "N");
    // A click on a field's cells makes it current; the value stays.
    f.in.PushClick(6, 21);
    FeedForm(s(), form, st, WaitKey(s()));
    EXPECT_EQ(st.current, 2);
    EXPECT_EQ(form.Value(4), "N");

    const struct {
        int col;
        int result;
    } boxes[] = {{2, -62}, {4, KeyF3}, {5, KeyF2}};
    // Each click ends its form, so every round needs a new form and state. The results are the
    // keys given to BeginForm: column 4 yields the first, column 5 the second and column 2 the
    // third.
    for (const auto& b : boxes) {
        Form g = SampleForm();
        g.Value(1) = "X";
        FormState t = BeginForm(s(), g, {KeyF3, KeyF2, -62}, 1);
        f.in.PushClick(2, b.col);
        EXPECT_TRUE(FeedForm(s(), g, t, WaitKey(s())));
        EXPECT_EQ(t.result, b.result) << "column " << b.col;
    }
}

TEST_F(FormTest, AClickIsRefusedWhileTheFieldIsInvalid) {
    Form form = SampleForm(); // field 1 required and blank
    FormState st = BeginForm(s(), form, {}, 1);
    // The click is on field 2, but the blank required field 1 has to be valid before it can be
    // left, so the form beeps and stays.
    f.in.PushClick(6, 21);
    EXPECT_FALSE(FeedForm(s(), form, st, WaitKey(s())));
    EXPECT_EQ(st.current, 1);
    EXPECT_EQ(f.con.Beeps(), 1);
}

TEST_F(FormTest, ClickModesOfTheTwoScreensThatSetThem) {
    Form form = SampleForm();
    form.Value(1) = "X";
    f.con.Write(12, 3, "7", 7);
    // With 1, a click takes the character under it as input for the current field. The 7 stands
    // outside the form at 12,3 and still ends up in field 2.
    s().ui.FormField = 1;
    FormState st = BeginForm(s(), form, {}, 2);
    f.in.PushClick(12, 3);
    FeedForm(s(), form, st, WaitKey(s()));
    EXPECT_EQ(form.Value(2), "7");
    EXPECT_EQ(f.con.RowText(6, 20, 22), "7  ");
    EXPECT_EQ(st.current, 4); // then on, as any other key

    // With 2, the column of the click decides. The click at 44 leaves the form running, so the
    // same state can take the click at 41, which ends it with the second of its keys.
    s().ui.FormField = 2;
    Form g = SampleForm();
    g.Value(1) = "X";
    FormState t = BeginForm(s(), g, {KeyEsc, KeyF4, KeyEsc}, 1);
    f.in.PushClick(8, 44); // layout column 44 is not inside 40..43
    EXPECT_FALSE(FeedForm(s(), g, t, WaitKey(s())));
    f.in.PushClick(8, 41);
    EXPECT_TRUE(FeedForm(s(), g, t, WaitKey(s())));
    EXPECT_EQ(t.result, KeyF4);

    // The setting lives in the session and outlasts a form, so it is put back before the last
    // case, where a click on a plus sign gives the second key.
    s().ui.FormField = 0;
    f.con.Write(14, 50, "+", 7);
    Form h = SampleForm();
    h.Value(1) = "X";
    FormState u = BeginForm(s(), h, {KeyEsc, KeyF4, KeyEsc}, 1);
    f.in.PushClick(14, 50);
    EXPECT_TRUE(FeedForm(s(), h, u, WaitKey(s())));
    EXPECT_EQ(u.result, KeyF4);
}

TEST_F(FormTest, EscAndF3KeepWhatWasTyped) {
    const struct {
        FormKeys keys;
        int key;
        int result;
    } cases[] = {
        {{KeyF3, 0, KeyEsc}, KeyEsc, KeyEsc},    // small forms: Esc continues
        {{KeyF3, 0, KeyEsc}, KeyF3, KeyF3},      // ... and F3 cancels
        {{KeyEsc, 0, KeyEsc}, KeyEsc, KeyEsc},
        {{KeyEsc, 0, KeyF2}, KeyEsc, KeyEsc},    // Esc as the escape key
        {{KeyEsc, 0, KeyF2}, KeyF2, KeyF2},
        {{KeyEsc, KeyF4, KeyEsc}, KeyF4, KeyF4}, // the extra key
    };
    for (const auto& c : cases) {
        Form form = SampleForm();
        form.Value(1) = "OLD";
        // Typing starts at the first cell and overwrites, so "ne" over "OLD" gives "NED". No Enter
        // follows, which shows that the exit keys store the text themselves.
        f.in.PushKeys("ne");
        f.in.PushKey(c.key);
        EXPECT_EQ(Run(form, c.keys), c.result) << c.key;
        EXPECT_EQ(form.Value(1), "NED   ") << c.key;
        // On the way out the form leaves its own colours current, hides the cursor and moves it to
        // row 1, whichever key ended it.
        EXPECT_EQ(s().ui.CurrentFg, s().ui.ColorFormFg);
        EXPECT_EQ(s().ui.CurrentBg, s().ui.ColorFormBg);
        EXPECT_FALSE(f.con.CursorVisible());
        EXPECT_EQ(f.con.CursorRow(), 1);
    }
}

TEST_F(FormTest, EveryFieldTypeInAForm) {
    // In the last case "5 6" fills the field but has a blank inside, so moving on is refused with
    // one beep. Left then reaches the middle cell, and 0 makes it "506".
    const struct {
        const char* type;
        std::vector<int> typed;
        int beeps;
        const char* value;
    } cases[] = {
        {"X ", {KeyEnter}, 0, "   "},                          // optional text may stay blank
        {"XR", {KeyEnter, KeyTab, ' ', 'a', KeyEnter}, 2, " A "}, // required: all blank refused
        {"N ", {'5', ' ', KeyEnter}, 0, "5  "},                 // blanks among the digits
        {"N ", {'5', 'x', KeyEnter, KeyBackspace, KeyEnter}, 1, "5  "}, // a letter refused
        {"NR", {KeyEnter, '1', '2', '3'}, 1, "123"},            // required number, on by itself
        {"NR", {'5', ' ', '6', KeyLeft, '0', KeyEnter}, 1, "506"}, // digits only
    };
    for (const auto& c : cases) {
        // With a single field, moving on comes back to the same field, so later keys in a case
        // still land in it.
        Form form = FormFromItems({"1", "1", "F", "1", "5", "3", c.type}, 0, 0);
        // The console is shared by all the cases and its beep count keeps growing, so each case
        // compares against its own start.
        const int before = f.con.Beeps();
        for (int k : c.typed) f.in.PushKey(k);
        f.in.PushKey(KeyEsc);
        Run(form, {KeyF3, 0, KeyEsc});
        EXPECT_EQ(f.con.Beeps() - before, c.beeps) << c.type << " " << c.value;
        EXPECT_EQ(form.Value(1), c.value) << c.type << " " << c.value;
    }
}

TEST_F(FormTest, PromptsOutsideAForm) {
    const struct {
        const char* type;
        std::vector<int> keys;
        const char* text;
        bool escaped;
    } cases[] = {
        {"XE", {'a', KeyEsc}, "\x1b", true},                // Esc returns at once
        {"X?", {'a', KeyEsc}, "A  ", false},                // Esc accepts
        {"X ", {'a', KeyEsc, 'b', KeyEnter}, "AB ", false}, // Esc ignored
        {"X ", {'a', 'b', 'c', 'd', KeyEnter}, "ABD", false}, // past the end: stays on the last cell
        {"X ", {'a', 'b', KeyLeft, KeyIns, 'z', KeyEnter}, "AZB", false},
        {"X ", {'a', 'b', 'c', KeyHome, KeyLeft, KeyLeft, KeyDel, KeyEnter}, "BC ", false},
        {"XR", {KeyEnter, KeyF1, 'q', KeyEnter}, "Q  ", false},
        {"NE", {'1', ' ', '2', KeyEnter}, "1 2", false},
    };
    for (const auto& c : cases) {
        EditRequest req;
        req.row = 10;
        req.col = 30;
        req.width = 3;
        req.type = c.type;
        for (int k : c.keys) f.in.PushKey(k);
        const EditResult r = EditField(s(), req);
        EXPECT_EQ(r.text, c.text) << c.type;
        EXPECT_EQ(r.escaped, c.escaped) << c.type;
        // No key may be left over, which shows that the prompt did not end before the last key of
        // its case.
        EXPECT_EQ(f.in.Pending(), 0u) << c.type;
    }
}

TEST_F(FormTest, APromptShowsItsDefaultAndTakesAClickAsEsc) {
    EditRequest req;
    req.row = 4;
    req.col = 6;
    req.width = 4;
    req.type = "X?";
    req.def = "ab";
    req.fg = 0;
    req.bg = 7;
    FieldEdit e = BeginEdit(s(), req);
    EXPECT_EQ(f.con.RowText(4, 6, 9), "ab  ");
    // Black on colour 7 gives 0 + 16 * 7 = 112 in all four cells, the padding included.
    EXPECT_EQ(f.Attrs(4, 6, 9), std::vector<int>(4, 112));
    // This click is far from the field. It still ends the prompt as Esc does, and because type
    // "X?" accepts on Esc, the default comes back as the text, together with the place of the
    // click.
    f.in.PushClick(20, 20);
    EXPECT_TRUE(FeedEdit(s(), e, WaitKey(s())));
    EXPECT_EQ(e.result.text, "ab  ");
    EXPECT_EQ(e.result.key, KeyEsc);
    EXPECT_EQ(e.result.mouseRow, 20);
    EXPECT_EQ(e.result.mouseCol, 20);
}

TEST_F(FormTest, TheAutomaticManagerFormTellsWhoManages) {
    s().g.tm.TeamName[1] = "Visitors";
    s().g.tm.TeamName[2] = "Homers";
    Form form = FormFromItems({"3", "5", "Automatic manager", "00", "0", "0", "X ", //
                               "4", "5", "Visitors", "4", "20", "1", "XR",          //
                               "5", "5", "Home", "5", "20", "1", "XR"},
                              0, 0);
    // Field 1 is only the title, so field 2 belongs to team 1 and field 3 to team 2.
    form.Value(2) = "Y";
    form.Value(3) = "N";
    FormState st = BeginForm(s(), form, {}, 2);
    EXPECT_EQ(f.con.RowText(4, 34, 55), "Computer will manage '");
    EXPECT_EQ(f.con.RowText(5, 34, 60), "Player will manage 'Homers'");
    EXPECT_EQ(f.Attrs(5, 34, 34)[0], s().ui.ColorText);
    FeedForm(s(), form, st, KeyFromCode('n'));
    // The message changes as soon as the letter is typed. The new one has 29 characters and the
    // old one had 31, so the blanks up to column 75 prove that the old tail was erased.
    EXPECT_EQ(f.con.RowText(4, 34, 75), "Player will manage 'Visitors'" + std::string(13, ' '));
}

} // namespace
} // namespace krv::console
