#include "toolkit/display/display.h"

#include <algorithm>

namespace qpt {

UI_DISPLAY::UI_DISPLAY(int cellWidth, int cellHeight, int columns, int lines)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), columns_(0), lines_(0) {
  Resize(columns, lines);
}

UI_DISPLAY::~UI_DISPLAY() = default;

void UI_DISPLAY::Resize(int columns, int lines) {
  columns_ = std::max(columns, 1);
  lines_ = std::max(lines, 1);
  cells_.assign(static_cast<std::size_t>(columns_) * lines_, UI_CELL{});
}

int UI_DISPLAY::TextWidth(std::string_view text) const {
  return static_cast<int>(DecodeUtf8(text).size()) * cellWidth_;
}

void UI_DISPLAY::Put(int x, int y, char32_t ch, UI_ATTRIBUTE attr) {
  if (x < 0 || y < 0) return;
  const int column = x / cellWidth_;
  const int line = y / cellHeight_;
  if (column >= columns_ || line >= lines_) return;
  cells_[static_cast<std::size_t>(line) * columns_ + column] = UI_CELL{ch, attr};
}

void UI_DISPLAY::Text(int x, int y, std::string_view utf8, UI_ATTRIBUTE attr) {
  int cx = x;
  for (char32_t ch : DecodeUtf8(utf8)) {
    Put(cx, y, ch, attr);
    cx += cellWidth_;
  }
}

void UI_DISPLAY::Fill(int left, int top, int right, int bottom, UI_ATTRIBUTE attr, char32_t ch) {
  for (int y = top; y <= bottom; y += cellHeight_) {
    for (int x = left; x <= right; x += cellWidth_) Put(x, y, ch, attr);
  }
}

void UI_DISPLAY::SetCursor(int x, int y, bool visible) {
  cursor_ = {x / cellWidth_, y / cellHeight_};
  cursorVisible_ = visible;
}

const UI_CELL& UI_DISPLAY::Cell(int column, int line) const {
  static const UI_CELL blank{};
  if (column < 0 || line < 0 || column >= columns_ || line >= lines_) return blank;
  return cells_[static_cast<std::size_t>(line) * columns_ + column];
}

std::vector<std::string> UI_DISPLAY::ScreenText() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(lines_));
  for (int line = 0; line < lines_; ++line) {
    std::u32string row;
    for (int column = 0; column < columns_; ++column) row += Cell(column, line).ch;
    out.push_back(EncodeUtf8(row));
  }
  return out;
}

void UI_DISPLAY::PushInput(const UI_RAW_INPUT& input) {
  if (input.kind == UI_RAW_INPUT::kResize || input.kind == UI_RAW_INPUT::kClose) {
    std::erase_if(input_, [&input](const UI_RAW_INPUT& i) { return i.kind == input.kind; });
  } else if (input_.size() >= kPendingInputLimit) {
    if (!droppingInput_) Beep();
    droppingInput_ = true;
    return;
  }
  input_.push_back(input);
}

bool UI_DISPLAY::TakeInput(UI_RAW_INPUT::Kind kind, UI_RAW_INPUT& out) {
  auto it = std::find_if(input_.begin(), input_.end(),
                         [kind](const UI_RAW_INPUT& i) { return i.kind == kind; });
  if (it == input_.end()) return false;
  out = *it;
  input_.erase(it);
  if (input_.size() < kPendingInputLimit) droppingInput_ = false;
  return true;
}

bool UI_DISPLAY::HasInput(UI_RAW_INPUT::Kind kind) const {
  return std::any_of(input_.begin(), input_.end(),
                     [kind](const UI_RAW_INPUT& i) { return i.kind == kind; });
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    if (extra && i + extra >= text.size()) {
      out += U'\uFFFD';
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace qpt
