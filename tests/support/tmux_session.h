// The built program in a real terminal: `qpt -t` in an 80 x 25 pane of a
// tmux server of its own, in a directory of its own, driven with keys and
// read back with capture-pane.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qpt::test {

class TmuxSession {
 public:
  // Whether tmux and the built program are there to run.
  static bool Available(std::string& why);

  // Makes the directory; nothing runs until Start.
  TmuxSession();
  // Ends the server and removes the directory.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& Dir() const { return dir_; }
  // Runs `qpt -t arguments` in the directory; the pane shows "EXIT=<status>"
  // when it ends. Unless askPassword is set, the settings file there names an
  // empty password table, so that no password is asked.
  bool Start(const std::string& arguments = "");
  bool askPassword = false;
  // Runs `env qpt arguments` (env: assignments such as "TERM=dumb", or "-u
  // TERM") in a pane of columns x lines; "EXIT=<status>" shows when it ends.
  bool Run(const std::string& arguments, const std::string& env = "", int columns = 80,
           int lines = 25);
  // Ends the server, keeping the directory: Start or Run runs the program anew.
  void Stop();

  std::string Screen() const;
  // A property of the pane, as tmux formats name it ("#{pane_pid}",
  // "#{pane_tty}"), without its line end.
  std::string Pane(const std::string& format) const;
  // Waits until the screen shows, or no longer shows, `text`; returns the
  // screen as it was last read. A screen is drawn a moment after the key
  // that changes it, and a capture may come in the middle of its drawing:
  // wait for the text drawn last of all that the test looks at.
  std::string WaitFor(const std::string& text, bool shown = true) const;
  // Waits until `done` holds for the screen; returns the screen as it was
  // last read. Both wait as long as a loaded machine may take (kHangLimit):
  // the limit only ends a hang.
  std::string WaitUntil(const std::function<bool(const std::string&)>& done) const;
  // Sends keys as tmux send-keys names them ("M-e", "Down", "F1", "5").
  void Keys(const std::string& keys) const;
  // Types a text as it is (no key names).
  void Type(const std::string& text) const;
  // A left click at a cell (0-based), as the terminal reports it (X10 mouse).
  void Click(int column, int line) const;
  // The screen with its colour sequences; capture-pane gives a colour where
  // it changes, so a line begins with one only when the line before ends in
  // another.
  std::string ColouredScreen() const;
  // Whether the text is drawn greyed out (dark grey) on a coloured screen.
  static bool Greyed(const std::string& colouredScreen, const std::string& text);

  static bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }
  // The line of the screen holding `text`, or "".
  static std::string LineWith(const std::string& screen, const std::string& text);
  // Where `text` first is on the screen (column, line; columns count
  // characters, not bytes), or (-1, -1).
  static std::pair<int, int> Find(const std::string& screen, const std::string& text);

 private:
  std::string dir_;
  std::string tmux_;
};

}  // namespace qpt::test
