/*
 * Keeps a scrolling column of owned entries with one current row, and builds on it a one-line
 * field that drops such a list over the screen. Keys and clicks move the current row or choose it;
 * a choice goes to the onChoose callback or, without one, to the entry as L_SELECT. The combo box
 * installs that callback, so a click in the dropped list returns to it as CloseList(true), which
 * copies the list's current row into the field and then puts the events. selected_ is the settled
 * choice, while the list's current row may run ahead of it until the list closes.
 */
#include "toolkit/list.h"

#include <algorithm>

#include "toolkit/button.h"
#include "toolkit/canvas.h"
#include "toolkit/display/display.h"
#include "toolkit/fields.h"
#include "toolkit/window.h"

namespace qpt {

int CompareText(const UI_WINDOW_OBJECT& a, const UI_WINDOW_OBJECT& b) {
  return a.Text().compare(b.Text());
}

namespace {

// A button's row shows ShownText, while CompareText and the list's own Text() still go by Text().
std::string EntryShown(const UI_WINDOW_OBJECT& entry) {
  if (const auto* button = dynamic_cast<const UI_BUTTON*>(&entry)) return button->ShownText();
  return entry.Text();
}

}  // namespace

// ---- vertical list ---------------------------------------------------------

UI_VLIST::UI_VLIST(int left, int top, int width, int height, UI_COMPARE compare,
                   std::uint16_t options, bool withScrollBar)
    : UI_WINDOW_OBJECT(left, top, width, height, options),
      scrollBar(withScrollBar),
      compare_(std::move(compare)) {
  AddBaseKind(ID_VLIST);
}

// Takes ownership and returns the plain pointer, or nullptr for a null entry. With a compare
// function the list stays sorted, and upper_bound puts an entry that compares equal after those
// already there.
UI_WINDOW_OBJECT* UI_VLIST::Add(std::unique_ptr<UI_WINDOW_OBJECT> entry) {
  if (!entry) return nullptr;
  entry->parent = parent;
  UI_WINDOW_OBJECT* raw = entry.get();
  auto at = entries_.end();
  if (compare_) {
    at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                          [this](const auto& a, const auto& b) { return compare_(*a, *b) < 0; });
  }
  // The index is taken before the insert, which may invalidate the iterator.
  const int index = static_cast<int>(at - entries_.begin());
  entries_.insert(at, std::move(entry));
  // Keeps the same entry current: with A and C in the list and C current at 1, adding B at 1 moves
  // current_ to 2. The first entry added becomes current.
  if (current_ < 0) current_ = 0;
  else if (index <= current_) ++current_;
  return raw;
}

// Hands the entry back to the caller, who owns it from then on; an entry that is not in the list
// gives nullptr.
std::unique_ptr<UI_WINDOW_OBJECT> UI_VLIST::Subtract(UI_WINDOW_OBJECT* entry) {
  const int index = Index(entry);
  if (index < 0) return nullptr;
  std::unique_ptr<UI_WINDOW_OBJECT> out = std::move(entries_[static_cast<std::size_t>(index)]);
  entries_.erase(entries_.begin() + index);
  // Entries after the removed one shift down, so current_ follows. Removing the last of three
  // while it is current leaves Count() at 2 and moves current_ from 2 to 1.
  if (index < current_ || current_ >= Count()) --current_;
  if (entries_.empty()) current_ = -1;
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  return out;
}

int UI_VLIST::Index(const UI_WINDOW_OBJECT* entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() == entry) return static_cast<int>(i);
  }
  return -1;
}

UI_WINDOW_OBJECT* UI_VLIST::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].get();
}

void UI_VLIST::Destroy() {
  entries_.clear();
  current_ = -1;
  top_ = 0;
}

void UI_VLIST::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  for (const auto& e : entries_) e->SetPalette(palette);
}

std::string UI_VLIST::Text() const {
  const UI_WINDOW_OBJECT* e = Get(current_);
  return e ? e->Text() : std::string{};
}

int UI_VLIST::Rows() const { return std::max(1, region.Height()); }

// Scrolls by the least amount that shows the current row: with 5 rows, top_ 0 and current_ 7, top_
// becomes 3 and rows 3 to 7 show.
void UI_VLIST::KeepVisible() {
  if (current_ < 0) return;
  if (current_ < top_) top_ = current_;
  if (current_ >= top_ + Rows()) top_ = current_ - Rows() + 1;
}

// Out-of-range indexes are clamped, which lets the key handling pass current_ - 1 or a whole page
// without a check.
void UI_VLIST::SetCurrentIndex(int index) {
  if (entries_.empty()) return;
  current_ = std::clamp(index, 0, Count() - 1);
  KeepVisible();
}

void UI_VLIST::Choose(int index) {
  UI_WINDOW_OBJECT* entry = Get(index);
  if (!entry) return;
  // The callback replaces the entry's own reaction, so with onChoose set the entry gets no
  // L_SELECT.
  if (onChoose) {
    onChoose(index);
    return;
  }
  // The list may have been given another parent since Add copied it, so the entry is brought up to
  // date before it acts.
  entry->parent = parent;
  entry->Event(UI_EVENT(L_SELECT));
}

EVENT_CODE UI_VLIST::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (event.IsMouse()) {
    const UI_REGION area = ScreenRegion();
    if (!area.Contains(event.position)) return S_UNKNOWN;
    // The wheel moves only the view; current_ stays where it is and may scroll out of sight.
    if (event.rawCode & M_WHEEL_UP) top_ = std::max(0, top_ - 1);
    if (event.rawCode & M_WHEEL_DOWN) top_ = std::clamp(top_ + 1, 0, std::max(0, Count() - Rows()));
    if (ccode != L_BEGIN_SELECT) return ccode;
    // Clicks in the bar's column choose no entry: the end cells scroll by one line, and those
    // between are swallowed.
    if (scrollBar && event.position.column == area.right) {
      if (event.position.line == area.top) top_ = std::max(0, top_ - 1);
      else if (event.position.line == area.bottom) top_ = std::clamp(top_ + 1, 0, std::max(0, Count() - Rows()));
      return ccode;
    }
    // Two lines below area.top with top_ at 3 is index 5. A click below the last entry counts as
    // handled but chooses nothing.
    const int index = top_ + event.position.line - area.top;
    if (index >= 0 && index < Count()) {
      current_ = index;
      Choose(index);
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
      return CallUser(event, ccode);
    case L_UP: SetCurrentIndex(current_ - 1); return ccode;
    case L_DOWN: SetCurrentIndex(current_ + 1); return ccode;
    case L_PGUP: SetCurrentIndex(current_ - Rows()); return ccode;
    case L_PGDN: SetCurrentIndex(current_ + Rows()); return ccode;
    case L_BOL: SetCurrentIndex(0); return ccode;
    case L_EOL: SetCurrentIndex(Count() - 1); return ccode;
    case L_SELECT:
      // An empty list has current_ at -1, which Choose ignores.
      Choose(current_);
      return ccode;
    default:
      return S_UNKNOWN;
  }
}

void UI_VLIST::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  canvas.Fill(area, palette_.list);
  const bool bar = scrollBar && area.Width() > 1;
  const int textRight = bar ? area.right - 1 : area.right;
  // The clipped canvas keeps long texts from running into the scroll bar.
  UI_CANVAS text = canvas.Clipped({area.left, area.top, textRight, area.bottom});
  for (int row = 0; row < area.Height(); ++row) {
    const int index = top_ + row;
    const UI_WINDOW_OBJECT* entry = Get(index);
    if (!entry) break;
    UI_ATTRIBUTE attr = palette_.list;
    if (index == current_) attr = palette_.listCurrent;
    else if (!entry->Selectable()) attr = palette_.disabled;
    text.Fill({area.left, area.top + row, textRight, area.top + row}, attr);
    text.Text(area.left, area.top + row, EntryShown(*entry), attr);
  }
  if (!bar) return;
  const UI_ATTRIBUTE sb = palette_.scrollBar;
  for (int line = area.top; line <= area.bottom; ++line) canvas.Put(area.right, line, kShade, sb);
  canvas.Put(area.right, area.top, kArrowUp, sb);
  if (area.Height() > 1) canvas.Put(area.right, area.bottom, kArrowDown, sb);
  const int track = area.Height() - 2;
  if (track > 0 && Count() > 0) {
    // The block marks the current entry, not the scroll position. A height of 10 leaves a track of
    // 8; with 15 entries and current_ 7 it sits at 7 * 7 / 14 = 3. The first and last entries land
    // on the track's ends.
    const int at = Count() <= 1 ? 0 : std::max(0, current_) * (track - 1) / (Count() - 1);
    canvas.Put(area.right, area.top + 1 + at, kBlock, sb);
  }
}

// ---- combo box -------------------------------------------------------------

UI_COMBO_BOX::UI_COMBO_BOX(int left, int top, int width, int listHeight, std::uint16_t options,
                           bool scrollBar)
    : UI_WINDOW_OBJECT(left, top, width, 1, options),
      list_(std::make_unique<UI_VLIST>(0, 0, width, std::max(1, listHeight), UI_COMPARE{},
                                       WOF_NO_FLAGS, scrollBar)),
      listHeight_(std::max(1, listHeight)) {
  AddBaseKind(ID_COMBO_BOX);
  // The row must be current before CloseList reads it back through CurrentIndex. The callback
  // holds this, so the box must stay at one address.
  list_->onChoose = [this](int index) {
    list_->SetCurrentIndex(index);
    CloseList(true);
  };
}

UI_COMBO_BOX::~UI_COMBO_BOX() = default;

UI_STRING* UI_COMBO_BOX::AddEntry(std::string text, EVENT_CODE entryValue) {
  auto entry = std::make_unique<UI_STRING>(0, 0, region.Width(), std::move(text), 4096, WOF_VIEW_ONLY);
  entry->value = entryValue;
  return static_cast<UI_STRING*>(list_->Add(std::move(entry)));
}

int UI_COMBO_BOX::Count() const { return list_->Count(); }

// The cast is unchecked, so an entry put in through List() must be a UI_STRING as well.
UI_STRING* UI_COMBO_BOX::Entry(int index) const { return static_cast<UI_STRING*>(list_->Get(index)); }

std::string UI_COMBO_BOX::EntryText(int index) const {
  const UI_STRING* e = Entry(index);
  return e ? e->Text() : std::string{};
}

void UI_COMBO_BOX::SetEntryText(int index, std::string text) {
  UI_STRING* e = Entry(index);
  if (!e) return;
  // text_ is a copy of the chosen entry's text, so it is renewed too, before text is moved away.
  if (index == selected_) text_ = text;
  e->SetText(std::move(text));
}

// An index out of range leaves the earlier choice alone. No event is put here; CloseList does
// that.
void UI_COMBO_BOX::Select(int index) {
  if (index < 0 || index >= Count()) return;
  selected_ = index;
  text_ = EntryText(index);
  list_->SetCurrentIndex(index);
}

void UI_COMBO_BOX::SetText(std::string text) {
  text_ = std::move(text);
  // A text that no entry has is still shown, with nothing chosen.
  selected_ = -1;
  for (int i = 0; i < Count(); ++i) {
    if (EntryText(i) == text_) {
      selected_ = i;
      list_->SetCurrentIndex(i);
      break;
    }
  }
}

void UI_COMBO_BOX::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  list_->SetPalette(palette);
}

void UI_COMBO_BOX::OpenList() {
  UI_WINDOW* top = TopWindow();
  if (!top || open_ || ViewOnly() || Count() == 0) return;
  const UI_REGION field = ScreenRegion();
  int line = field.bottom + 1;
  const UI_DISPLAY* display = Display();
  const int lines = display ? display->Lines() : 25;
  if (line + listHeight_ > lines) line = std::max(0, field.top - listHeight_);
  list_->parent = nullptr;  // the list sits on the screen, over every window
  list_->region = UI_REGION::Of(field.left, line, field.Width(), listHeight_);
  if (selected_ >= 0) list_->SetCurrentIndex(selected_);
  open_ = true;
  top->SetPopup(this);
}

void UI_COMBO_BOX::CloseList(bool choose) {
  if (!open_) return;
  // Cleared first, so a nested call to CloseList returns at once.
  open_ = false;
  if (UI_WINDOW* top = TopWindow(); top && top->Popup() == this) top->SetPopup(nullptr);
  if (!choose) return;
  const int index = list_->CurrentIndex();
  Select(index);
  // The entry's own value is put before the box's value; an entry value of 0 means there is none
  // to put.
  if (UI_STRING* e = Entry(index); e && e->value) Put(UI_EVENT(e->value));
  PutValue();
}

EVENT_CODE UI_COMBO_BOX::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (open_) {
    if (event.IsMouse()) {
      if (list_->ScreenRegion().Contains(event.position)) return list_->Event(event);
      if (ScreenRegion().Contains(event.position) && ccode == L_BEGIN_SELECT) {
        // The click ends here as handled; falling through would reach OpenList below and drop the
        // list again.
        CloseList(false);
        return ccode;
      }
      if (ccode == L_BEGIN_SELECT) CloseList(false);
      return S_UNKNOWN;
    }
    switch (ccode) {
      case L_SELECT: CloseList(true); return ccode;
      case L_CANCEL: CloseList(false); return ccode;
      case L_NEXT:
      case L_PREVIOUS:
        CloseList(false);
        return S_UNKNOWN;  // the window moves the focus on
      case S_FOCUS_LOST:
      case S_HIDE:
        CloseList(false);
        // Leaves the switch so that the handling for a closed list still runs, where S_FOCUS_LOST
        // calls the user function.
        break;
      default:
        if (event.IsKey()) {
          // Only the list's highlight moves; selected_ and the shown text wait for L_SELECT, so
          // L_CANCEL has nothing to restore.
          list_->Event(event);
          return ccode;
        }
    }
  }
  if (event.IsMouse()) {
    if (ccode == L_BEGIN_SELECT && ScreenRegion().Contains(event.position)) OpenList();
    return ccode;
  }
  switch (ccode) {
    case S_CREATE:
    case S_SIZE:
    case S_NON_CURRENT:
    case S_HIDE:
      return ccode;
    case S_CURRENT:
    case S_FOCUS_LOST:
      return CallUser(event, ccode);
    case L_SELECT:
    case L_OPEN_LIST:
      OpenList();
      return ccode;
    case L_UP:
    case L_DOWN:
      if (ViewOnly() || Count() == 0) return ccode;
      // Changes the choice without dropping the list. The ends are clamped and, unlike
      // CloseList(true), no value is put.
      Select(std::clamp((selected_ < 0 ? 0 : selected_) + (ccode == L_DOWN ? 1 : -1), 0, Count() - 1));
      return ccode;
    default:
      return S_UNKNOWN;
  }
}

void UI_COMBO_BOX::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  UI_ATTRIBUTE attr = palette_.field;
  if (ViewOnly()) attr = palette_.viewOnly;
  else if (!Selectable()) attr = palette_.disabled;
  else if (IsCurrent()) attr = palette_.fieldCurrent;
  canvas.Fill(area, attr);
  UI_CANVAS text = canvas.Clipped({area.left, area.top, area.right - 1, area.bottom});
  text.Text(area.left, area.top, text_, attr);
  canvas.Put(area.right, area.top, kArrowDown, attr);
}

void UI_COMBO_BOX::DrawOverlay(UI_CANVAS& canvas) {
  // OpenList stored the region in screen coordinates, so it is passed on as it is.
  if (open_) list_->Draw(canvas, list_->region);
}

}  // namespace qpt
