// The terminal backend: the console buffer is shown through ncursesw (cells
// translated from code page 437 to Unicode, attributes to terminal colours),
// only when the program waits for a key, sleeps or ends.
//
// Cells of a picture behind the text (the console's picture layer) need
// colours that ncurses cannot send through its colour pairs on a terminal
// described with 256 colours. They are written by this backend itself,
// right after ncurses has brought the screen up to date: ncurses is given
// each picture cell too (its symbol in the nearest of the console's 16
// colours), so its idea of the screen stays whole, and every row in which a
// picture cell changed, or in which something changed beside picture cells,
// is redrawn by ncurses in full (wredrawln) and then has all its picture
// cells written again in exact colour. A cell that turns from picture back
// into text is thus always sent, even where ncurses took the two for equal. Input is read raw
// from the terminal (no signals from Ctrl-C and the like) and decoded here,
// mouse reports included. The terminal is restored when the platform goes
// away, at exit and on a fatal signal.
#include "platform/terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include <curses.h>

#include "platform/cp437.h"
#include "platform/term_input.h"

namespace krv::platform {
namespace {

// Signal handlers can reach only static state: whether the terminal is in
// the program's modes, and whether it has been resized.
std::atomic<bool> g_terminalActive{false};
volatile std::sig_atomic_t g_resized = 0;

constexpr char MouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char MouseOff[] = "\x1b[?1006l\x1b[?1000l";
constexpr std::array<int, 9> FatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteAll(const char* s, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(1, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

void RestoreTerminal() {
    if (!g_terminalActive.exchange(false)) return;
    WriteAll(MouseOff, sizeof MouseOff - 1);
    endwin();
}

void OnFatalSignal(int sig) {
    RestoreTerminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnResize(int) { g_resized = 1; }

constexpr int TrueColours = 16777216;

// What the terminal can give a picture: 24-bit colour where it says so (the
// COLORTERM convention, or the RGB flag of its terminfo entry), the
// 256-colour palette where it has one, else nothing.
int TerminalPictureColours() {
    if (!has_colors()) return 0;
    const char* ct = std::getenv("COLORTERM");
    if (ct && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0)) return TrueColours;
    if (tigetflag("RGB") > 0) return TrueColours;
    return COLORS >= 256 ? 256 : 0;
}

// The console's 16 colours as the terminal is likely to show them.
constexpr std::array<Rgb, 16> ConsolePalette = {{{0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                                 {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                                 {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                                 {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255}}};

int NearestConsoleColour(Rgb c) {
    int best = 0, bestD = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const Rgb p = ConsolePalette[static_cast<std::size_t>(i)];
        const int d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
        if (d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// The colour part of an SGR sequence for a picture colour: "38;2;r;g;b" or
// "38;5;n" for the foreground (48 for the background).
void AppendColour(std::string& out, int base, Rgb c, bool trueColour) {
    out += std::to_string(base);
    if (trueColour) {
        out += ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
    } else {
        out += ";5;" + std::to_string(Index256(c));
    }
}

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TerminalSize(int& rows, int& cols) {
    winsize ws{};
    if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

// Puts the terminal in the program's modes; the destructor gives it back.
class TerminalSession {
public:
    TerminalSession() {
        setlocale(LC_ALL, "");
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
        if (!newterm(nullptr, stdout, stdin)) throw std::runtime_error("cannot use this terminal (TERM)");
        g_terminalActive = true;
        static bool atExitSet = false;
        if (!atExitSet) {
            std::atexit(RestoreTerminal);
            atExitSet = true;
        }
        for (std::size_t i = 0; i < FatalSignals.size(); ++i) old_[i] = std::signal(FatalSignals[i], OnFatalSignal);
        oldWinch_ = std::signal(SIGWINCH, OnResize);
        raw();
        noecho();
        nonl();
        keypad(stdscr, FALSE);
        intrflush(stdscr, FALSE);
        leaveok(stdscr, FALSE);
        scrollok(stdscr, FALSE);
        if (has_colors()) start_color();
        refresh();
        WriteAll(MouseOn, sizeof MouseOn - 1);
    }
    ~TerminalSession() {
        RestoreTerminal();
        for (std::size_t i = 0; i < FatalSignals.size(); ++i) std::signal(FatalSignals[i], old_[i]);
        std::signal(SIGWINCH, oldWinch_);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

private:
    std::array<void (*)(int), 9> old_{};
    void (*oldWinch_)(int) = SIG_DFL;
};

class TerminalConsole final : public Console {
public:
    TerminalConsole(int rows, int cols) : Console(rows, cols) {
        colours_ = (has_colors() && COLORS >= 16) ? 16 : 8;
        pictureColours_ = TerminalPictureColours();
        pairs_.fill(-1);
        Resize(rows, cols);
    }

    void Resize(int rows, int cols) override {
        int tr = 0, tc = 0;
        const bool known = TerminalSize(tr, tc);
        if (known && (tr < rows || tc < cols)) {
            AskTerminalSize(rows, cols);
            TerminalSize(tr, tc);
        }
        if (known && (tr < rows || tc < cols)) {
            if (tr >= 25 && tc >= 80) {
                rows = 25;
                cols = 80;
            } else {
                throw ConsoleTooSmall("the console needs a terminal of at least 80 columns and 25 rows; this one has " +
                                      std::to_string(tc) + " columns and " + std::to_string(tr) + " rows");
            }
        }
        Console::Resize(rows, cols);
        rowOff_ = known ? std::max(0, (tr - rows) / 2) : 0;
        colOff_ = known ? std::max(0, (tc - cols) / 2) : 0;
        clear();
        Invalidate();
    }

    void SetTitle(const std::string& title) override {
        Console::SetTitle(title);
        titleDirty_ = true;
    }

    void Beep() override {
        Console::Beep();
        beep();
    }

    void Present() override {
        if (suspended_) return;
        if (g_resized) FollowTerminalResize();
        WaitUntilItFits();
        const int maxRow = std::min(rows_, LINES), maxCol = std::min(cols_, COLS);
        std::vector<int> pictureRows;
        for (int r = 0; r < maxRow; ++r) {
            bool changed = false, picture = false;
            for (int c = 0; c < maxCol; ++c) {
                const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
                const ShownCell cell = Composed(r + 1, c + 1);
                picture = picture || cell.picture || shown_[i].picture;
                if (!full_ && shown_[i] == cell) continue;
                changed = true;
                DrawShown(r, c, cell);
                shown_[i] = cell;
            }
            if ((changed || full_) && picture) {
                wredrawln(stdscr, rowOff_ + r, 1);
                pictureRows.push_back(r);
            }
        }
        full_ = false;
        if (cursorVisible_ && curRow_ >= 1 && curRow_ <= maxRow && curCol_ >= 1 && curCol_ <= maxCol) {
            curs_set(cursorSize_ >= 50 ? 2 : 1);
            move(rowOff_ + curRow_ - 1, colOff_ + curCol_ - 1);
        } else {
            curs_set(0);
        }
        refresh();
        WritePictureCells(pictureRows, maxCol);
        if (titleDirty_) {
            titleDirty_ = false;
            std::string osc = "\x1b]0;";
            for (char ch : title_)
                if (static_cast<unsigned char>(ch) >= 32 && ch != 127) osc.push_back(ch);
            osc += "\x07";
            WriteAll(osc.data(), osc.size());
        }
    }

    void Suspend() override {
        if (suspended_) return;
        Present();
        suspended_ = true;
        RestoreTerminal();
    }

    void Resume() override {
        if (!suspended_) return;
        suspended_ = false;
        reset_prog_mode();
        g_terminalActive = true;
        WriteAll(MouseOn, sizeof MouseOn - 1);
        FollowTerminalResize();
        Present();
    }

    // A resized terminal: the console is drawn again whole, centred when the
    // terminal is larger than it.
    void FollowTerminalResize() {
        g_resized = 0;
        int tr = 0, tc = 0;
        if (TerminalSize(tr, tc)) resizeterm(tr, tc);
        rowOff_ = std::max(0, (LINES - rows_) / 2);
        colOff_ = std::max(0, (COLS - cols_) / 2);
        clear();
        Invalidate();
    }

    // Where the console's top-left cell stands on the terminal (from 0).
    int RowOffset() const { return rowOff_; }
    int ColOffset() const { return colOff_; }

private:
    // A terminal made smaller than the console: it says so and waits, the
    // program standing still, until the terminal is large enough again.
    void WaitUntilItFits() {
        while (LINES < rows_ || COLS < cols_) {
            erase();
            const std::string need = "KRV needs a terminal of " + std::to_string(cols_) + " x " + std::to_string(rows_) +
                                     "; this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
            const std::string ask = "Make it larger to go on.";
            mvaddnstr(0, 0, need.c_str(), COLS);
            if (LINES > 1) mvaddnstr(1, 0, ask.c_str(), COLS);
            curs_set(0);
            refresh();
            while (!g_resized) poll(nullptr, 0, 100);
            FollowTerminalResize();
        }
    }

    void Invalidate() {
        shown_.assign(static_cast<std::size_t>(rows_) * cols_, ShownCell{false, Cell{0, 0xFF}, {}});
        full_ = true;
        clearok(curscr, TRUE);
    }

    // xterm's request to resize the window; terminals that do not know it
    // ignore it.
    static void AskTerminalSize(int rows, int cols) {
        const std::string req = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
        WriteAll(req.data(), req.size());
        int tr = 0, tc = 0;
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (TerminalSize(tr, tc) && tr >= rows && tc >= cols) break;
        }
        if (TerminalSize(tr, tc)) resizeterm(tr, tc);
    }

    short PairFor(std::uint8_t attr, bool& bold) {
        const TerminalColor tc = AttrToTerminal(attr, colours_);
        bold = tc.bold;
        if (!has_colors()) return 0;
        short& p = pairs_[attr];
        if (p < 0) {
            if (nextPair_ >= COLOR_PAIRS || nextPair_ > 32767) return 0;
            p = static_cast<short>(nextPair_++);
            init_pair(p, static_cast<short>(tc.fg), static_cast<short>(tc.bg));
        }
        return p;
    }

    void DrawGlyph(int r, int c, char32_t glyph, std::uint8_t attr) {
        bool bold = false;
        const short pair = PairFor(attr, bold);
        wchar_t wch[2] = {static_cast<wchar_t>(glyph), L'\0'};
        cchar_t cc;
        setcchar(&cc, wch, bold ? A_BOLD : A_NORMAL, pair, nullptr);
        mvadd_wch(rowOff_ + r, colOff_ + c, &cc);
    }

    // ncurses is given a picture cell as its symbol in the nearest console
    // colours; the exact colours follow in WritePictureCells.
    void DrawShown(int r, int c, const ShownCell& cell) {
        if (!cell.picture) {
            DrawGlyph(r, c, Cp437ToUnicode(cell.text.ch), cell.text.attr);
            return;
        }
        const int fg = NearestConsoleColour(cell.pic.fg), bg = NearestConsoleColour(cell.pic.bg);
        DrawGlyph(r, c, cell.pic.glyph, static_cast<std::uint8_t>(fg + 16 * bg));
    }

    // Writes the picture cells of the given rows in their own colours, then
    // puts the terminal's attributes and cursor back where ncurses left them.
    void WritePictureCells(const std::vector<int>& rows, int maxCol) {
        if (rows.empty()) return;
        const bool trueColour = pictureColours_ >= TrueColours;
        std::string out;
        for (const int r : rows) {
            int next = -1; // the column the terminal's cursor stands at, when known
            std::optional<PictureCell> last;
            for (int c = 0; c < maxCol; ++c) {
                const ShownCell& cell = shown_[static_cast<std::size_t>(r) * cols_ + c];
                // The terminal's last cell is left to ncurses: writing it may scroll.
                if (!cell.picture || (rowOff_ + r == LINES - 1 && colOff_ + c == COLS - 1)) {
                    next = -1;
                    continue;
                }
                if (next != c) {
                    out += "\x1b[" + std::to_string(rowOff_ + r + 1) + ";" + std::to_string(colOff_ + c + 1) + "H";
                }
                if (!last || last->fg != cell.pic.fg || last->bg != cell.pic.bg) {
                    out += "\x1b[0;";
                    AppendColour(out, 38, cell.pic.fg, trueColour);
                    out += ";";
                    AppendColour(out, 48, cell.pic.bg, trueColour);
                    out += "m";
                    last = cell.pic;
                }
                out += Utf8(cell.pic.glyph);
                next = c + 1;
            }
        }
        int cy = 0, cx = 0;
        getyx(stdscr, cy, cx);
        out += "\x1b[0m\x1b[" + std::to_string(cy + 1) + ";" + std::to_string(cx + 1) + "H";
        std::fflush(stdout);
        WriteAll(out.data(), out.size());
    }

    int colours_ = 8;
    std::array<short, 256> pairs_{};
    int nextPair_ = 1;
    std::vector<ShownCell> shown_;
    bool full_ = true;
    bool titleDirty_ = false;
    bool suspended_ = false;
    int rowOff_ = 0, colOff_ = 0;
};

class TerminalInput final : public Input {
public:
    explicit TerminalInput(TerminalConsole& con) : con_(con) {}

    InputEvent Wait() override {
        con_.Present();
        for (;;) {
            if (auto e = decoder_.Next()) return OnConsole(*e);
            if (g_resized) {
                con_.FollowTerminalResize();
                con_.Present();
            }
            pollfd p{0, POLLIN, 0};
            const int r = poll(&p, 1, decoder_.Partial() ? TerminalDecoder::EscWaitMs : -1);
            if (r < 0) {
                if (errno == EINTR) continue;
                throw InputExhausted();
            }
            if (r == 0) {
                decoder_.Timeout();
                continue;
            }
            if (!ReadSome()) {
                decoder_.Timeout();
                if (auto e = decoder_.Next()) return OnConsole(*e);
                throw InputExhausted(); // the terminal went away
            }
        }
    }

    std::optional<InputEvent> Poll() override {
        if (g_resized) con_.FollowTerminalResize();
        for (;;) {
            pollfd p{0, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || !ReadSome()) break;
        }
        if (decoder_.Partial() && SteadyMs() - lastRead_ >= TerminalDecoder::EscWaitMs) decoder_.Timeout();
        if (auto e = decoder_.Next()) return OnConsole(*e);
        return std::nullopt;
    }

private:
    // A click's terminal position as a console position (the console may
    // stand centred on a larger terminal).
    InputEvent OnConsole(InputEvent e) const {
        if (!e.IsKey() && e.kind != InputEvent::Kind::Resize) {
            e.row -= con_.RowOffset();
            e.col -= con_.ColOffset();
        }
        return e;
    }

    bool ReadSome() {
        char buf[512];
        ssize_t n;
        do {
            n = read(0, buf, sizeof buf);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        lastRead_ = SteadyMs();
        decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), lastRead_);
        return true;
    }

    TerminalConsole& con_;
    TerminalDecoder decoder_;
    std::int64_t lastRead_ = 0;
};

// Sleeping shows the screen first: the pause is there for the person to see it.
class PresentingClock final : public Clock {
public:
    explicit PresentingClock(Console& con) : con_(con) {}
    DateTime Now() const override { return sys_.Now(); }
    long SecondsSinceMidnight() const override { return sys_.SecondsSinceMidnight(); }
    void SleepMs(int ms) override {
        if (ms <= 0) return;
        con_.Present();
        sys_.SleepMs(ms);
    }

private:
    Console& con_;
    SystemClock sys_;
};

class TerminalPlatform final : public Platform {
public:
    TerminalPlatform(int rows, int cols) : console_(rows, cols), input_(console_), clock_(console_) {}
    ~TerminalPlatform() override {
        try {
            console_.Present(); // the last screen is shown before the terminal is given back
        } catch (...) {
        }
    }
    Console& console() override { return console_; }
    Input& input() override { return input_; }
    Clock& clock() override { return clock_; }
    bool headless() const override { return false; }

private:
    TerminalSession session_; // first in, last out: restores the terminal
    TerminalConsole console_;
    TerminalInput input_;
    PresentingClock clock_;
};

} // namespace

std::unique_ptr<Platform> OpenTerminalPlatform(int rows, int cols) {
    return std::make_unique<TerminalPlatform>(rows, cols);
}

} // namespace krv::platform
