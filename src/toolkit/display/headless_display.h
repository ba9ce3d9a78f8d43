// Displays without a screen, for tests and batch runs: the screen is a cell
// buffer that tests read back as text, and input is injected.
#pragma once

#include <string_view>

#include "toolkit/display/display.h"
#include "toolkit/keys.h"

namespace qpt {

class UI_HEADLESS_DISPLAY : public UI_DISPLAY {
 public:
  // A text display of columns x lines cells.
  static std::unique_ptr<UI_HEADLESS_DISPLAY> Text(int columns = 80, int lines = 25);
  // A graphics display of width x height pixels, 8 x 16 cells.
  static std::unique_ptr<UI_HEADLESS_DISPLAY> Graphics(int width = 640, int height = 480);
  ~UI_HEADLESS_DISPLAY() override;
  using UI_DISPLAY::Text;  // drawing, beside the factory above

  void Flush(bool all = false) override;
  void Beep() override { ++beeps_; }
  void ReadInput() override;
  int InputFd() const override { return pipe_[0]; }

  // Injected input: readable on InputFd() until the devices read it.
  void InjectKey(RAW_KEY key);
  void InjectText(std::string_view text);  // one key per character
  // A mouse event at a cell; a click is a press then a release.
  void InjectMouse(EVENT_CODE state, int column, int line);
  void InjectClick(int column, int line);
  void InjectResize(int columns, int lines);
  // The user closing the program's window.
  void InjectClose();

  int Flushes() const { return flushes_; }
  int Beeps() const { return beeps_; }
  // Finds a text on the screen; false when absent.
  bool Find(std::string_view text, UI_POSITION* where = nullptr) const;

 private:
  UI_HEADLESS_DISPLAY(int cellWidth, int cellHeight, int columns, int lines);
  void Inject(const UI_RAW_INPUT& input);

  std::deque<UI_RAW_INPUT> injected_;
  int pipe_[2] = {-1, -1};
  int flushes_ = 0;
  int beeps_ = 0;
};

}  // namespace qpt
