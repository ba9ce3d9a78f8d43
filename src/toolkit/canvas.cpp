#include "toolkit/canvas.h"

#include <algorithm>

namespace qpt {

UI_REGION UI_REGION::Intersect(const UI_REGION& o) const {
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
          std::min(bottom, o.bottom)};
}

UI_CANVAS::UI_CANVAS(UI_DISPLAY& display, const UI_REGION& clip)
    : display_(display),
      clip_(clip.Intersect(UI_REGION::Of(0, 0, display.Columns(), display.Lines()))) {}

UI_CANVAS UI_CANVAS::Clipped(const UI_REGION& region) const {
  UI_CANVAS c = *this;
  c.clip_ = clip_.Intersect(region);
  return c;
}

void UI_CANVAS::Put(int column, int line, char32_t ch, UI_ATTRIBUTE attr) {
  if (!clip_.Contains(column, line)) return;
  display_.Put(column * display_.CellWidth(), line * display_.CellHeight(), ch, attr);
}

void UI_CANVAS::Text(int column, int line, std::string_view utf8, UI_ATTRIBUTE attr) {
  int x = column;
  for (char32_t ch : DecodeUtf8(utf8)) Put(x++, line, ch, attr);
}

int UI_CANVAS::HotText(int column, int line, std::string_view text, UI_ATTRIBUTE attr,
                       UI_ATTRIBUTE hotAttr) {
  const UI_HOT_TEXT hot = ParseHotText(text);
  const std::u32string shown = DecodeUtf8(hot.shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const bool isHot = static_cast<int>(i) == hot.hotIndex;
    Put(column + static_cast<int>(i), line, shown[i], isHot ? hotAttr : attr);
  }
  return static_cast<int>(shown.size());
}

void UI_CANVAS::Fill(const UI_REGION& region, UI_ATTRIBUTE attr, char32_t ch) {
  const UI_REGION r = region.Intersect(clip_);
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) Put(column, line, ch, attr);
  }
}

void UI_CANVAS::Box(const UI_REGION& r, UI_ATTRIBUTE attr) {
  if (r.Empty()) return;
  for (int column = r.left + 1; column < r.right; ++column) {
    Put(column, r.top, kBoxH, attr);
    Put(column, r.bottom, kBoxH, attr);
  }
  for (int line = r.top + 1; line < r.bottom; ++line) {
    Put(r.left, line, kBoxV, attr);
    Put(r.right, line, kBoxV, attr);
  }
  Put(r.left, r.top, kBoxTL, attr);
  Put(r.right, r.top, kBoxTR, attr);
  Put(r.left, r.bottom, kBoxBL, attr);
  Put(r.right, r.bottom, kBoxBR, attr);
}

void UI_CANVAS::Cursor(int column, int line) {
  if (!clip_.Contains(column, line)) return;
  display_.SetCursor(column * display_.CellWidth(), line * display_.CellHeight(), true);
}

}  // namespace qpt
