#include "toolkit/display/headless_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace qpt {

UI_HEADLESS_DISPLAY::UI_HEADLESS_DISPLAY(int cellWidth, int cellHeight, int columns, int lines)
    : UI_DISPLAY(cellWidth, cellHeight, columns, lines) {
  if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
}

UI_HEADLESS_DISPLAY::~UI_HEADLESS_DISPLAY() {
  for (int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

std::unique_ptr<UI_HEADLESS_DISPLAY> UI_HEADLESS_DISPLAY::Text(int columns, int lines) {
  return std::unique_ptr<UI_HEADLESS_DISPLAY>(new UI_HEADLESS_DISPLAY(1, 1, columns, lines));
}

std::unique_ptr<UI_HEADLESS_DISPLAY> UI_HEADLESS_DISPLAY::Graphics(int width, int height) {
  return std::unique_ptr<UI_HEADLESS_DISPLAY>(
      new UI_HEADLESS_DISPLAY(8, 16, width / 8, height / 16));
}

void UI_HEADLESS_DISPLAY::Flush(bool) { ++flushes_; }

void UI_HEADLESS_DISPLAY::Inject(const UI_RAW_INPUT& input) {
  injected_.push_back(input);
  if (pipe_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(pipe_[1], &byte, 1);
  }
}

void UI_HEADLESS_DISPLAY::ReadInput() {
  if (pipe_[0] >= 0) {
    std::array<char, 256> sink{};
    while (::read(pipe_[0], sink.data(), sink.size()) > 0) {
    }
  }
  while (!injected_.empty()) {
    const UI_RAW_INPUT input = injected_.front();
    injected_.pop_front();
    if (input.kind == UI_RAW_INPUT::kResize) Resize(input.column, input.line);
    PushInput(input);
  }
}

void UI_HEADLESS_DISPLAY::InjectKey(RAW_KEY key) { Inject({UI_RAW_INPUT::kKey, key, 0, 0}); }

void UI_HEADLESS_DISPLAY::InjectText(std::string_view text) {
  for (char c : text) InjectKey(static_cast<RAW_KEY>(static_cast<unsigned char>(c)));
}

void UI_HEADLESS_DISPLAY::InjectMouse(EVENT_CODE state, int column, int line) {
  Inject({UI_RAW_INPUT::kMouse, state, column, line});
}

void UI_HEADLESS_DISPLAY::InjectClick(int column, int line) {
  InjectMouse(M_LEFT_PRESS, column, line);
  InjectMouse(M_LEFT_RELEASE, column, line);
}

void UI_HEADLESS_DISPLAY::InjectResize(int columns, int lines) {
  Inject({UI_RAW_INPUT::kResize, 0, columns, lines});
}

void UI_HEADLESS_DISPLAY::InjectClose() { Inject({UI_RAW_INPUT::kClose, 0, 0, 0}); }

bool UI_HEADLESS_DISPLAY::Find(std::string_view text, UI_POSITION* where) const {
  const std::u32string needle = DecodeUtf8(text);
  const auto lines = ScreenText();
  for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
    const std::u32string row = DecodeUtf8(lines[static_cast<std::size_t>(line)]);
    const auto at = row.find(needle);
    if (at != std::u32string::npos) {
      if (where) *where = {static_cast<int>(at), line};
      return true;
    }
  }
  return false;
}

}  // namespace qpt
