#include "toolkit/button.h"

#include <algorithm>

#include "toolkit/canvas.h"

namespace qpt {

UI_BUTTON::UI_BUTTON(int left, int top, int width, std::string text, EVENT_CODE eventValue,
                     std::uint16_t buttonFlags, std::uint16_t options)
    : UI_WINDOW_OBJECT(left, top, width, 1, options), flags(buttonFlags), text_(std::move(text)) {
  AddBaseKind(ID_BUTTON);
  value = eventValue;
}

std::string UI_BUTTON::ShownText() const {
  return (flags & BTF_PLAIN_TEXT) ? text_ : ParseHotText(text_).shown;
}

char UI_BUTTON::HotKey() const {
  return (flags & BTF_PLAIN_TEXT) ? 0 : ParseHotText(text_).hotKey;
}

EVENT_CODE UI_BUTTON::Press(const UI_EVENT& event) {
  if (!Selectable()) return S_UNKNOWN;
  const EVENT_CODE result = CallUser(event, L_SELECT);
  if (value != 0) {
    UI_EVENT e(value);
    e.text = ShownText();
    Put(e);
  }
  return result;
}

EVENT_CODE UI_BUTTON::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (event.IsMouse()) {
    if (ccode == L_BEGIN_SELECT) {
      down_ = true;
    } else if (ccode == L_END_SELECT) {
      const bool inside = ScreenRegion().Contains(event.position);
      const bool wasDown = down_;
      down_ = false;
      if (wasDown && inside) return Press(event);
    }
    return ccode;
  }
  switch (ccode) {
    case S_CREATE:
    case S_SIZE:
    case S_NON_CURRENT:
      return ccode;
    case S_CURRENT:
    case S_FOCUS_LOST:
      down_ = false;
      return CallUser(event, ccode);
    case L_SELECT:
    case L_SPACE:
      return Press(event);
    default:
      return S_UNKNOWN;
  }
}

void UI_BUTTON::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  UI_ATTRIBUTE attr = palette_.button;
  if (!Selectable()) attr = palette_.disabled;
  else if (IsCurrent()) attr = palette_.buttonCurrent;
  canvas.Fill(area, attr);
  const std::string shown = ShownText();
  const int width = static_cast<int>(shown.size());
  const int column = area.left + std::max(0, (area.Width() - width) / 2);
  if (flags & BTF_PLAIN_TEXT) {
    canvas.Text(column, area.top, shown, attr);
  } else {
    canvas.HotText(column, area.top, text_, attr, Selectable() ? HotKeyAttr(palette_, attr) : attr);
  }
}

PROGRESS_BAR::PROGRESS_BAR(int left, int top, int width) : UI_WINDOW_OBJECT(left, top, width, 1) {
  AddBaseKind(ID_PROGRESS_BAR);
  SetOptions(WOF_NON_SELECTABLE, true);
}

void PROGRESS_BAR::SetPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

int PROGRESS_BAR::FilledCells() const { return percent_ * region.Width() / 100; }

void PROGRESS_BAR::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const int filled = FilledCells();
  for (int i = 0; i < area.Width(); ++i) {
    const bool full = i < filled;
    canvas.Put(area.left + i, area.top, full ? kBlock : kShade,
               full ? palette_.progressFilled : palette_.progressEmpty);
  }
}

}  // namespace qpt
