// The ncurses backend. All ncurses calls of the program are in this file.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <langinfo.h>
#include <cstring>
#include <string>
#include <unordered_map>

#include "toolkit/display/terminal_colours.h"

#include "toolkit/canvas.h"
#include "toolkit/display/terminal_display.h"
#include "toolkit/keys.h"

namespace qpt {

namespace {

// Terminal capabilities of modified keys, where the terminal has them.
struct ExtendedKey {
  const char* capability;
  RAW_KEY key;
};
constexpr std::array kExtendedKeys{
    ExtendedKey{"kLFT5", Ctrl(K_LEFT)},  ExtendedKey{"kRIT5", Ctrl(K_RIGHT)},
    ExtendedKey{"kUP5", Ctrl(K_UP)},     ExtendedKey{"kDN5", Ctrl(K_DOWN)},
    ExtendedKey{"kLFT3", Alt(K_LEFT)},   ExtendedKey{"kRIT3", Alt(K_RIGHT)},
    ExtendedKey{"kUP3", Alt(K_UP)},      ExtendedKey{"kDN3", Alt(K_DOWN)},
    ExtendedKey{"kIC3", Alt(K_INSERT)},  ExtendedKey{"kDC3", Alt(K_DELETE)},
    ExtendedKey{"kIC5", Ctrl(K_INSERT)}, ExtendedKey{"kDC5", Ctrl(K_DELETE)},
    ExtendedKey{"kHOM5", Ctrl(K_HOME)},  ExtendedKey{"kEND5", Ctrl(K_END)},
};

struct PlainKey {
  int curses;
  RAW_KEY key;
};
constexpr std::array kPlainKeys{
    PlainKey{KEY_UP, K_UP},         PlainKey{KEY_DOWN, K_DOWN},
    PlainKey{KEY_LEFT, K_LEFT},     PlainKey{KEY_RIGHT, K_RIGHT},
    PlainKey{KEY_HOME, K_HOME},     PlainKey{KEY_END, K_END},
    PlainKey{KEY_PPAGE, K_PGUP},    PlainKey{KEY_NPAGE, K_PGDN},
    PlainKey{KEY_IC, K_INSERT},     PlainKey{KEY_DC, K_DELETE},
    PlainKey{KEY_BTAB, Shift(K_TAB)}, PlainKey{KEY_BACKSPACE, K_BACKSPACE},
    PlainKey{KEY_ENTER, K_ENTER},   PlainKey{KEY_SLEFT, Shift(K_LEFT)},
    PlainKey{KEY_SRIGHT, Shift(K_RIGHT)}, PlainKey{KEY_SHOME, Shift(K_HOME)},
    PlainKey{KEY_SEND, Shift(K_END)}, PlainKey{KEY_SDC, Shift(K_DELETE)},
    PlainKey{KEY_SIC, Shift(K_INSERT)},
};

class TERMINAL_DISPLAY;
TERMINAL_DISPLAY* g_open = nullptr;

class TERMINAL_DISPLAY : public UI_DISPLAY {
 public:
  TERMINAL_DISPLAY() : UI_DISPLAY(1, 1, 80, 25) {
    SetInstalled(false);
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      problem_ = "it needs a terminal, and standard input and output are not one";
      return;
    }
    const char* kind = ::getenv("TERM");
    if (kind == nullptr || *kind == '\0') {
      problem_ = "TERM is not set, so the kind of terminal is not known (set it: "
                 "TERM=xterm-256color, linux, ...)";
      return;
    }
    std::setlocale(LC_ALL, "");
    // A UTF-8 terminal shows the drawing characters as they are; others get
    // the terminal's own line-drawing set.
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!::getenv("ESCDELAY")) set_escdelay(25);
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
      problem_ = std::string("no terminfo entry describes the terminal kind \"") + kind +
                 "\" (TERM)";
      return;
    }
    set_term(screen_);
    // A terminal that cannot place its cursor (dumb, a printing terminal)
    // would show nothing of the screen but a scroll of text.
    const char* move = tigetstr(const_cast<char*>("cup"));
    if (move == nullptr || move == reinterpret_cast<char*>(-1) ||
        tigetflag(const_cast<char*>("hc")) > 0) {
      endwin();
      delscreen(screen_);
      screen_ = nullptr;
      problem_ = std::string("the terminal kind \"") + kind +
                 "\" (TERM) cannot move its cursor (use a full terminal: TERM=xterm-256color, "
                 "linux, vt100, ...)";
      return;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
      start_color();
      StartColours();
    }
    mousemask(ALL_MOUSE_EVENTS, nullptr);  // presses and releases, no motion
    mouseinterval(0);
    for (const auto& e : kExtendedKeys) {
      const char* s = tigetstr(const_cast<char*>(e.capability));
      if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
      const int code = key_defined(s);
      if (code > 0) extended_[code] = e.key;
    }
    Resize(COLS, LINES);
    shadow_.assign(static_cast<std::size_t>(COLS) * LINES, UI_CELL{U'\0', 0});
    active_ = true;
    g_open = this;
    SetInstalled(true);
  }

  // Why the terminal cannot show the program; "" once it is open.
  const std::string& Problem() const { return problem_; }

  ~TERMINAL_DISPLAY() override {
    Restore();
    if (screen_) delscreen(screen_);
    if (g_open == this) g_open = nullptr;
  }

  void Restore() override {
    if (!active_) return;
    active_ = false;
    curs_set(1);
    endwin();
  }

  void Suspend() override {
    if (!active_) return;
    def_prog_mode();
    endwin();
    active_ = false;
  }

  void Resume() override {
    if (active_ || !screen_) return;
    reset_prog_mode();
    active_ = true;
    Flush(true);
  }

  void Beep() override {
    if (active_) beep();
  }

  // A terminal that hung up stays readable for ever: no longer wait on it.
  int InputFd() const override { return active_ && !hungUp_ ? STDIN_FILENO : -1; }

  void Flush(bool all) override {
    if (!active_) return;
    const std::size_t size = static_cast<std::size_t>(Columns()) * Lines();
    if (all || shadow_.size() != size) {
      shadow_.assign(size, UI_CELL{U'\0', 0});
      clearok(curscr, TRUE);
    }
    for (int line = 0; line < Lines(); ++line) {
      for (int column = 0; column < Columns(); ++column) {
        const UI_CELL& cell = Cell(column, line);
        UI_CELL& old = shadow_[static_cast<std::size_t>(line) * Columns() + column];
        if (cell == old) continue;
        old = cell;
        DrawCell(column, line, cell);
      }
    }
    if (CursorVisible()) {
      curs_set(1);
      move(CursorCell().line, CursorCell().column);
    } else {
      curs_set(0);
    }
    refresh();
  }

  void ReadInput() override {
    if (!active_ || hungUp_) return;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) {
      hungUp_ = true;
      return;
    }
    for (;;) {
      wint_t ch = 0;
      const int kind = get_wch(&ch);
      if (kind == ERR) return;
      if (kind == KEY_CODE_YES) {
        FunctionKey(static_cast<int>(ch), false);
      } else if (ch == 27) {
        Escape();
      } else {
        CharacterKey(ch, false);
      }
    }
  }

 private:
  void Key(RAW_KEY key) { PushInput({UI_RAW_INPUT::kKey, key, 0, 0}); }

  void CharacterKey(wint_t ch, bool alt) {
    RAW_KEY key = 0;
    if (ch == 127 || ch == 8) key = K_BACKSPACE;
    else if (ch == '\n') key = K_ENTER;
    else if (ch < 256) key = static_cast<RAW_KEY>(ch);
    else return;  // outside what the program's texts hold
    Key(alt ? Alt(key) : key);
  }

  // Esc alone, or Esc and a key: that key with Alt.
  void Escape() {
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    if (kind == ERR) return Key(K_ESC);
    if (kind == KEY_CODE_YES) return FunctionKey(static_cast<int>(ch), true);
    if (ch == 27) {
      Key(K_ESC);
      return Escape();
    }
    CharacterKey(ch, true);
  }

  void FunctionKey(int code, bool alt) {
    if (code == KEY_MOUSE) return Mouse();
    if (code == KEY_RESIZE) {
      Resize(COLS, LINES);
      PushInput({UI_RAW_INPUT::kResize, 0, COLS, LINES});
      return;
    }
    RAW_KEY key = 0;
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
      const int n = code - KEY_F(0) - 1;  // 0-based
      const RAW_KEY f = KeyF(n % 12 + 1);
      static constexpr std::array<RAW_KEY, 6> kMods{0,      KA_SHIFT, KA_CTRL, KA_CTRL | KA_SHIFT,
                                                    KA_ALT, KA_ALT | KA_SHIFT};
      key = static_cast<RAW_KEY>(f | kMods[static_cast<std::size_t>(n / 12)]);
    } else if (auto it = extended_.find(code); it != extended_.end()) {
      key = it->second;
    } else {
      for (const auto& p : kPlainKeys) {
        if (p.curses == code) key = p.key;
      }
    }
    if (key == 0) return;
    Key(alt ? static_cast<RAW_KEY>(key | KA_ALT) : key);
  }

  void Mouse() {
    MEVENT m{};
    if (getmouse(&m) != OK) return;
    auto push = [&](EVENT_CODE state) { PushInput({UI_RAW_INPUT::kMouse, state, m.x, m.y}); };
    if (m.bstate & BUTTON1_PRESSED) push(M_LEFT_PRESS);
    if (m.bstate & BUTTON1_RELEASED) push(M_LEFT_RELEASE);
    if (m.bstate & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
      push(M_LEFT_PRESS);
      push(M_LEFT_RELEASE);
    }
    if (m.bstate & BUTTON4_PRESSED) push(M_WHEEL_UP);
#ifdef BUTTON5_PRESSED
    if (m.bstate & BUTTON5_PRESSED) push(M_WHEEL_DOWN);
#endif
  }

  // Colours as the terminal can show them; a terminal of 256 colours that
  // can redefine them gets the PC's own values in entries 16-31.
  void StartColours() {
    mode_ = ChooseColourMode(COLORS, can_change_color());
    colours_ = TerminalColours(mode_);
    if (mode_ != TerminalColourMode::kRedefined) return;
    for (int i = 0; i < kPcColours; ++i) {
      const UI_RGB c = PcColour(i);
      const auto scale = [](int v) { return v * 1000 / 255; };
      if (init_extended_color(kFirstRedefinedColour + i, scale(c.r), scale(c.g),
                              scale(c.b)) == ERR) {
        mode_ = TerminalColourMode::kFixed256;  // refused after all
        colours_ = TerminalColours(mode_);
        return;
      }
    }
  }

  // Colour pairs are made as they are first needed, so that any terminal's
  // number of pairs serves the combinations a screen really uses.
  int PairOf(int fg, int bg) {
    const int key = fg * kPcColours + bg;
    if (auto it = pairOf_.find(key); it != pairOf_.end()) return it->second;
    if (nextPair_ >= COLOR_PAIRS) return 0;
    const int pair = nextPair_++;
    init_extended_pair(pair, colours_[static_cast<std::size_t>(fg)],
                       colours_[static_cast<std::size_t>(bg)]);
    pairOf_[key] = pair;
    return pair;
  }

  attr_t Attributes(UI_ATTRIBUTE a, short* pair) {
    *pair = 0;
    if (mode_ == TerminalColourMode::kNone) return Background(a) != 0 ? A_REVERSE : A_NORMAL;
    int fg = Foreground(a), bg = Background(a);
    attr_t extra = A_NORMAL;
    if (mode_ == TerminalColourMode::kEight) {
      // Bright colours: bold for a foreground; a background loses its light.
      if (fg & 8) extra = A_BOLD;
      fg &= 7;
      bg &= 7;
    }
    *pair = static_cast<short>(PairOf(fg, bg));
    return extra;
  }

  void DrawCell(int column, int line, const UI_CELL& cell) {
    short pair = 0;
    const attr_t attrs = Attributes(cell.attr, &pair);
    const cchar_t* special = unicode_ ? nullptr : Special(cell.ch);
    cchar_t c{};
    if (special) {
      // Read the line-drawing character out first: setcchar clears its
      // target before copying, so it cannot copy from the target itself.
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t specialAttrs = 0;
      short specialPair = 0;
      getcchar(special, text, &specialAttrs, &specialPair, nullptr);
      setcchar(&c, text, (specialAttrs & A_ALTCHARSET) | attrs, pair, nullptr);
    } else {
      wchar_t text[2] = {static_cast<wchar_t>(cell.ch < 32 ? U' ' : cell.ch), 0};
      setcchar(&c, text, attrs, pair, nullptr);
    }
    // Writing the bottom-right cell would move the cursor past the end of
    // the screen (and scroll some terminals): it is inserted in place, which
    // curses draws without scrolling.
    if (line == Lines() - 1 && column == Columns() - 1) {
      mvins_wch(line, column, &c);
    } else {
      mvadd_wch(line, column, &c);
    }
  }

  static const cchar_t* Special(char32_t ch) {
    switch (ch) {
      case kBoxH: return WACS_HLINE;
      case kBoxV: return WACS_VLINE;
      case kBoxTL: return WACS_ULCORNER;
      case kBoxTR: return WACS_URCORNER;
      case kBoxBL: return WACS_LLCORNER;
      case kBoxBR: return WACS_LRCORNER;
      case kShade: return WACS_CKBOARD;
      case kBlock: return WACS_BLOCK;
      case kArrowUp: return WACS_UARROW;
      case kArrowDown: return WACS_DARROW;
      default: return nullptr;
    }
  }

  SCREEN* screen_ = nullptr;
  std::string problem_;
  bool unicode_ = false;
  bool active_ = false;
  bool hungUp_ = false;
  TerminalColourMode mode_ = TerminalColourMode::kNone;
  std::array<int, kPcColours> colours_{};
  std::unordered_map<int, int> pairOf_;
  int nextPair_ = 1;
  std::vector<UI_CELL> shadow_;
  std::unordered_map<int, RAW_KEY> extended_;
};

}  // namespace

std::unique_ptr<UI_DISPLAY> CreateTerminalDisplay(std::string* whyNot) {
  auto display = std::make_unique<TERMINAL_DISPLAY>();
  if (whyNot) *whyNot = display->Problem();
  return display;
}

void RestoreTerminal() {
  if (g_open) g_open->Restore();
}

}  // namespace qpt
