// The terminal backend: the console buffer is shown through ncursesw (cells
// translated from code page 437 to Unicode, attributes to terminal colours),
// only when the program waits for a key, sleeps or ends. Input is read raw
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
#include <cstring>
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
        const std::vector<Cell>& page = page_[visible_];
        const int maxRow = std::min(rows_, LINES), maxCol = std::min(cols_, COLS);
        for (int r = 0; r < maxRow; ++r)
            for (int c = 0; c < maxCol; ++c) {
                const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
                if (!full_ && shown_[i] == page[i]) continue;
                DrawCell(r, c, page[i]);
                shown_[i] = page[i];
            }
        full_ = false;
        if (cursorVisible_ && curRow_ >= 1 && curRow_ <= maxRow && curCol_ >= 1 && curCol_ <= maxCol) {
            curs_set(cursorSize_ >= 50 ? 2 : 1);
            move(rowOff_ + curRow_ - 1, colOff_ + curCol_ - 1);
        } else {
            curs_set(0);
        }
        refresh();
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
        shown_.assign(static_cast<std::size_t>(rows_) * cols_, Cell{0, 0xFF});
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

    void DrawCell(int r, int c, const Cell& cell) {
        bool bold = false;
        const short pair = PairFor(cell.attr, bold);
        wchar_t wch[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
        cchar_t cc;
        setcchar(&cc, wch, bold ? A_BOLD : A_NORMAL, pair, nullptr);
        mvadd_wch(rowOff_ + r, colOff_ + c, &cc);
    }

    int colours_ = 8;
    std::array<short, 256> pairs_{};
    int nextPair_ = 1;
    std::vector<Cell> shown_;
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
