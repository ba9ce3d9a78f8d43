#include "support/tmux_session.h"

#include "support/eventually.h"
#include "support/run_qpt.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qpt::test {

namespace {

const std::string kBinary = std::string(QPT_BINARY_DIR) + "/src/qpt";

}  // namespace

bool TmuxSession::Available(std::string& why) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) {
    why = "tmux is missing";
    return false;
  }
  if (access(kBinary.c_str(), X_OK) != 0) {
    why = kBinary + " is not built";
    return false;
  }
  return true;
}

namespace {

// A tmux server name nobody else uses.
std::string NewServer() {
  static int servers = 0;
  return "LANG=C.UTF-8 tmux -u -L qpt-session-" + std::to_string(getpid()) + "-" +
         std::to_string(++servers) + " ";
}

}  // namespace

TmuxSession::TmuxSession() {
  char tmpl[] = "/tmp/qpt-tmux-session-XXXXXX";
  if (mkdtemp(tmpl) != nullptr) dir_ = tmpl;
  tmux_ = NewServer();
}

TmuxSession::~TmuxSession() {
  Stop();
  if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
}

// The next start gets a server of its own: one still going away would
// refuse it.
void TmuxSession::Stop() {
  std::system((tmux_ + "kill-server >/dev/null 2>&1").c_str());
  tmux_ = NewServer();
}

bool TmuxSession::Start(const std::string& arguments) {
  return Run("-t " + arguments);
}

bool TmuxSession::Run(const std::string& arguments, const std::string& env, int columns,
                      int lines) {
  if (dir_.empty()) return false;
  // Once: a second start in the same directory finds the line there.
  if (!askPassword && access((dir_ + "/none.passwd").c_str(), F_OK) != 0) {
    std::ofstream(dir_ + "/none.passwd") << "";
    std::ofstream(dir_ + "/RCF.INI", std::ios::app)
        << "PASSWORDFILE = \"" << dir_ << "/none.passwd\"\n";
  }
  // The pane runs a script, so no shell on the way expands anything early.
  const std::string script = dir_ + "/run.sh";
  std::ofstream(script) << "cd '" << dir_ << "' && env " << env << " '" << kBinary << "' "
                        << arguments << "\necho \"EXIT=$?\"\nsleep 180\n";
  const std::string size = "-x " + std::to_string(columns) + " -y " + std::to_string(lines);
  return std::system((tmux_ + "new-session -d -s qpt " + size + " 'sh " + script + "'").c_str()) ==
         0;
}

std::string TmuxSession::Screen() const { return CommandOutput(tmux_ + "capture-pane -p -t qpt"); }

std::string TmuxSession::Pane(const std::string& format) const {
  std::string out = CommandOutput(tmux_ + "display-message -p -t qpt '" + format + "'");
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string TmuxSession::WaitFor(const std::string& text, bool shown) const {
  return WaitUntil([&text, shown](const std::string& screen) { return Has(screen, text) == shown; });
}

std::string TmuxSession::WaitUntil(const std::function<bool(const std::string&)>& done) const {
  std::string screen;
  Eventually([&] { return done(screen = Screen()); }, kHangLimit, std::chrono::milliseconds(25));
  return screen;
}

void TmuxSession::Keys(const std::string& keys) const {
  std::system((tmux_ + "send-keys -t qpt " + keys).c_str());
}

void TmuxSession::Type(const std::string& text) const {
  std::system((tmux_ + "send-keys -t qpt -l '" + text + "'").c_str());
}

void TmuxSession::Click(int column, int line) const {
  char cmd[160];
  for (int button : {0, 3}) {  // press, release
    std::snprintf(cmd, sizeof cmd, "send-keys -t qpt -H 1b 5b 4d %x %x %x", 32 + button,
                  33 + column, 33 + line);
    std::system((tmux_ + cmd).c_str());
  }
}

std::string TmuxSession::ColouredScreen() const {
  return CommandOutput(tmux_ + "capture-pane -e -p -t qpt");
}

bool TmuxSession::Greyed(const std::string& colouredScreen, const std::string& text) {
  const std::size_t at = colouredScreen.find(text);
  if (at == std::string::npos) return false;
  // The last foreground colour set before the text on its line.
  const std::size_t lineStart = colouredScreen.rfind('\n', at) + 1;
  for (std::size_t from = colouredScreen.rfind("\x1b[", at);
       from != std::string::npos && from >= lineStart;
       from = from == 0 ? std::string::npos : colouredScreen.rfind("\x1b[", from - 1)) {
    const std::size_t m = colouredScreen.find('m', from);
    const std::string code = colouredScreen.substr(from + 2, m - from - 2);
    // Dark grey: the sixteen-colour terminal's bright black, or entry 240
    // of a 256-colour one.
    if (code == "90" || code == "38;5;240") return true;
    if (code == "0" || code == "39" || (code.size() == 2 && (code[0] == '3' || code[0] == '9')) ||
        code.rfind("38;5;", 0) == 0) {
      return false;
    }
  }
  return false;
}

std::string TmuxSession::LineWith(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return {};
  const std::size_t start = screen.rfind('\n', at);
  const std::size_t end = screen.find('\n', at);
  return screen.substr(start == std::string::npos ? 0 : start + 1,
                       end == std::string::npos ? std::string::npos : end - start - 1);
}

std::pair<int, int> TmuxSession::Find(const std::string& screen, const std::string& text) {
  int line = 0;
  std::size_t start = 0;
  while (start <= screen.size()) {
    const std::size_t end = screen.find('\n', start);
    const std::string row = screen.substr(start, end - start);
    if (const std::size_t at = row.find(text); at != std::string::npos) {
      int column = 0;
      for (std::size_t i = 0; i < at; ++i) {
        column += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
      }
      return {column, line};
    }
    if (end == std::string::npos) break;
    start = end + 1;
    ++line;
  }
  return {-1, -1};
}

}  // namespace qpt::test
