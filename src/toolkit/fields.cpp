#include "toolkit/fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "toolkit/canvas.h"
#include "toolkit/keys.h"

namespace qpt {

namespace {

UI_ATTRIBUTE FieldAttr(const UI_WINDOW_OBJECT& o, const UI_PALETTE& p) {
  if (o.ViewOnly()) return p.viewOnly;
  if (!o.Selectable()) return p.disabled;
  return o.IsCurrent() ? p.fieldCurrent : p.field;
}

// A reversed attribute marks the editing position.
UI_ATTRIBUTE Reversed(UI_ATTRIBUTE a) {
  return Attr(Background(a), Foreground(a) & 7);
}

}  // namespace

// ---- string ----------------------------------------------------------------

UI_STRING::UI_STRING(int left, int top, int width, std::string text, int maxLength,
                     std::uint16_t options)
    : UI_WINDOW_OBJECT(left, top, width, 1, options), maxLength_(maxLength < 0 ? width : maxLength) {
  AddBaseKind(ID_STRING);
  SetText(std::move(text));
}

void UI_STRING::SetText(std::string text) {
  if (maxLength_ >= 0 && static_cast<int>(text.size()) > maxLength_) {
    text.resize(static_cast<std::size_t>(maxLength_));
  }
  text_ = std::move(text);
  cursor_ = static_cast<int>(text_.size());
  offset_ = 0;
}

void UI_STRING::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  SetText(text_);
}

bool UI_STRING::Accepts(char, const std::string&, int) const { return true; }

std::string UI_STRING::Shown() const { return text_; }

std::string UI_STRING::ShownText() const {
  std::string shown = Shown();
  if (hidden) shown.assign(shown.size(), '*');
  return shown;
}

bool UI_STRING::EditKey(const UI_EVENT& event, EVENT_CODE ccode) {
  const int size = static_cast<int>(text_.size());
  switch (ccode) {
    case L_LEFT: cursor_ = std::max(0, cursor_ - 1); break;
    case L_RIGHT: cursor_ = std::min(size, cursor_ + 1); break;
    case L_BOL: cursor_ = 0; break;
    case L_EOL: cursor_ = size; break;
    case L_WORD_LEFT:
      while (cursor_ > 0 && text_[static_cast<std::size_t>(cursor_ - 1)] == ' ') --cursor_;
      while (cursor_ > 0 && text_[static_cast<std::size_t>(cursor_ - 1)] != ' ') --cursor_;
      break;
    case L_WORD_RIGHT:
      while (cursor_ < size && text_[static_cast<std::size_t>(cursor_)] != ' ') ++cursor_;
      while (cursor_ < size && text_[static_cast<std::size_t>(cursor_)] == ' ') ++cursor_;
      break;
    case L_BACKSPACE:
      if (ViewOnly()) return false;
      if (clearPending_) {
        text_.clear();
        cursor_ = 0;
      } else if (cursor_ > 0) {
        text_.erase(static_cast<std::size_t>(--cursor_), 1);
      }
      break;
    case L_DELETE_CHAR:
      if (ViewOnly()) return false;
      if (cursor_ < size) text_.erase(static_cast<std::size_t>(cursor_), 1);
      break;
    default: {
      const auto typed = TypedChar(event.rawCode);
      if (!typed || ViewOnly()) return false;
      if (clearPending_) {
        text_.clear();
        cursor_ = 0;
      }
      clearPending_ = false;
      if (static_cast<int>(text_.size()) < maxLength_ && Accepts(*typed, text_, cursor_)) {
        text_.insert(static_cast<std::size_t>(cursor_), 1, *typed);
        ++cursor_;
      }
      return true;  // a typed key is the field's even when refused
    }
  }
  clearPending_ = false;
  return true;
}

EVENT_CODE UI_STRING::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  switch (ccode) {
    case S_CREATE:
    case S_SIZE:
    case S_NON_CURRENT:
      return ccode;
    case S_CURRENT:
      clearPending_ = (options_ & WOF_AUTO_CLEAR) != 0 && !ViewOnly();
      cursor_ = static_cast<int>(text_.size());
      return CallUser(event, ccode);
    case S_FOCUS_LOST:
      clearPending_ = false;
      return CallUser(event, ccode);
    case L_SELECT:
      if (event.IsMouse()) break;
      return CallUser(event, ccode);
    default:
      break;
  }
  if (event.IsMouse()) {
    if (ccode == L_BEGIN_SELECT) {
      const int at = offset_ + event.position.column - ScreenRegion().left;
      cursor_ = std::clamp(at, 0, static_cast<int>(text_.size()));
      clearPending_ = false;
    }
    return ccode;
  }
  if (event.IsKey() && EditKey(event, ccode)) return ccode;
  return S_UNKNOWN;
}

void UI_STRING::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const UI_ATTRIBUTE attr = FieldAttr(*this, palette_);
  canvas.Fill(area, attr);
  const std::string shown = ShownText();
  const int width = area.Width();
  const int size = static_cast<int>(shown.size());
  const bool editing = IsCurrent() && !ViewOnly();
  if (editing) {
    // Scroll only as far as the cursor needs: a text that fits is shown
    // whole, the cursor at its end standing on the last cell.
    const int reach = cursor_ < size ? cursor_ + 1 : cursor_;
    if (cursor_ < offset_) offset_ = cursor_;
    if (reach > offset_ + width) offset_ = reach - width;
    offset_ = std::clamp(offset_, 0, std::max(0, size - width));
  } else {
    offset_ = 0;
  }
  const std::string visible = offset_ < static_cast<int>(shown.size())
                                  ? shown.substr(static_cast<std::size_t>(offset_))
                                  : std::string{};
  int column = area.left;
  const int length = std::min(width, static_cast<int>(visible.size()));
  if (!editing && (options_ & WOF_JUSTIFY_RIGHT)) column = area.right - length + 1;
  if (!editing && (options_ & WOF_JUSTIFY_CENTER)) column = area.left + (width - length) / 2;
  canvas.Text(column, area.top, visible.substr(0, static_cast<std::size_t>(length)), attr);
  if (editing && width > 0) {
    const int cell = std::min(cursor_ - offset_, width - 1);
    const int at = area.left + cell;
    const std::size_t index = static_cast<std::size_t>(offset_ + cell);
    const char32_t under = index < shown.size() ? static_cast<unsigned char>(shown[index]) : U' ';
    canvas.Put(at, area.top, under, Reversed(attr));
    canvas.Cursor(at, area.top);
  }
}

// ---- number ----------------------------------------------------------------

UI_BIGNUM::UI_BIGNUM(int left, int top, int width, double number, int decimals, int maxLength,
                     std::uint16_t options)
    : UI_STRING(left, top, width, {}, maxLength, options), decimals_(decimals) {
  AddBaseKind(ID_BIGNUM);
  SetNumber(number);
}

std::string UI_BIGNUM::Format(double number, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 12), number);
  return buffer;
}

void UI_BIGNUM::SetNumber(double number) { SetText(Format(number, decimals_)); }

double UI_BIGNUM::Number() const {
  if (text_.empty()) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(text_.c_str(), &end);
  return end == text_.c_str() ? 0.0 : v;
}

bool UI_BIGNUM::Accepts(char c, const std::string& text, int at) const {
  if (c >= '0' && c <= '9') return !(at == 0 && !text.empty() && text[0] == '-');
  if (c == '-') return at == 0 && text.find('-') == std::string::npos;
  if (c == '.') {
    return decimals_ > 0 && text.find('.') == std::string::npos &&
           !(at == 0 && !text.empty() && text[0] == '-');
  }
  return false;
}

std::string UI_BIGNUM::Shown() const {
  if ((options_ & WOF_SHOW_EMPTY) && !IsCurrent() && Number() == 0.0) return {};
  return text_;
}

// ---- multi-line text -------------------------------------------------------

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    while (width > 0 && static_cast<int>(paragraph.size()) > width) {
      std::size_t cut = paragraph.rfind(' ', static_cast<std::size_t>(width));
      if (cut == std::string_view::npos || cut == 0) {
        lines.emplace_back(paragraph.substr(0, static_cast<std::size_t>(width)));
        paragraph.remove_prefix(static_cast<std::size_t>(width));
      } else {
        lines.emplace_back(paragraph.substr(0, cut));
        paragraph.remove_prefix(cut + 1);
      }
    }
    lines.emplace_back(paragraph);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

UI_TEXT::UI_TEXT(int left, int top, int width, int height, std::string text, int maxLength,
                 std::uint16_t options)
    : UI_WINDOW_OBJECT(left, top, width, height, options), maxLength_(maxLength) {
  AddBaseKind(ID_TEXT);
  SetText(std::move(text));
}

void UI_TEXT::SetText(std::string text) {
  if (maxLength_ >= 0 && static_cast<int>(text.size()) > maxLength_) {
    text.resize(static_cast<std::size_t>(maxLength_));
  }
  text_ = std::move(text);
  firstLine_ = 0;
}

std::vector<std::string> UI_TEXT::Lines() const {
  const bool bar = scrollBar && region.Width() > 1;
  return WrapText(text_, bar ? region.Width() - 1 : region.Width());
}

void UI_TEXT::ScrollBy(int lines) {
  const int last = std::max(0, static_cast<int>(Lines().size()) - region.Height());
  firstLine_ = std::clamp(firstLine_ + lines, 0, last);
}

EVENT_CODE UI_TEXT::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  switch (ccode) {
    case S_CREATE:
    case S_SIZE:
    case S_NON_CURRENT:
      return ccode;
    case S_CURRENT:
    case S_FOCUS_LOST:
      return CallUser(event, ccode);
    case L_UP: ScrollBy(-1); return ccode;
    case L_DOWN: ScrollBy(1); return ccode;
    case L_PGUP: ScrollBy(-region.Height()); return ccode;
    case L_PGDN: ScrollBy(region.Height()); return ccode;
    case L_SELECT:
      if (event.IsMouse()) return ccode;
      return CallUser(event, ccode);
    default:
      break;
  }
  if (event.IsMouse()) {
    const UI_REGION area = ScreenRegion();
    if (event.rawCode & M_WHEEL_UP) ScrollBy(-1);
    if (event.rawCode & M_WHEEL_DOWN) ScrollBy(1);
    if (scrollBar && ccode == L_BEGIN_SELECT && event.position.column == area.right) {
      if (event.position.line == area.top) ScrollBy(-1);
      if (event.position.line == area.bottom) ScrollBy(1);
    }
    return ccode;
  }
  if (!event.IsKey() || ViewOnly()) return S_UNKNOWN;
  if (ccode == L_BACKSPACE) {
    if (!text_.empty()) text_.pop_back();
    return ccode;
  }
  if (const auto typed = TypedChar(event.rawCode)) {
    if (maxLength_ < 0 || static_cast<int>(text_.size()) < maxLength_) text_ += *typed;
    return ccode;
  }
  return S_UNKNOWN;
}

void UI_TEXT::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const UI_ATTRIBUTE attr = FieldAttr(*this, palette_);
  canvas.Fill(area, attr);
  const auto lines = Lines();
  for (int i = 0; i < area.Height(); ++i) {
    const std::size_t index = static_cast<std::size_t>(firstLine_ + i);
    if (index >= lines.size()) break;
    canvas.Text(area.left, area.top + i, lines[index], attr);
  }
  if (!scrollBar || area.Width() <= 1) return;
  const UI_ATTRIBUTE sb = palette_.scrollBar;
  for (int line = area.top; line <= area.bottom; ++line) canvas.Put(area.right, line, kShade, sb);
  canvas.Put(area.right, area.top, kArrowUp, sb);
  if (area.Height() > 1) canvas.Put(area.right, area.bottom, kArrowDown, sb);
  const int track = area.Height() - 2;
  const int last = static_cast<int>(lines.size()) - area.Height();
  if (track > 0 && last > 0) {
    canvas.Put(area.right, area.top + 1 + firstLine_ * (track - 1) / last, kBlock, sb);
  }
}

}  // namespace qpt
