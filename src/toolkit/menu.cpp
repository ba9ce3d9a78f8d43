/*
 * Runs a menu bar whose items either act at once or drop a boxed menu below them. The bar
 * registers itself as its window's popup while active and passes events to the dropped menu first;
 * what that menu reports as S_UNKNOWN, such as left and right, the bar may handle itself. The
 * shared state is active_, dropped_ and current_: while dropped_ is set, current_ names the item
 * whose menu is open, so that menu has to be closed before current_ changes. Choosing closes the
 * menu first, then runs the item's user function and puts its value.
 */
#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/display/display.h"
#include "toolkit/keys.h"
#include "toolkit/window.h"

namespace qpt {

namespace {

// Width in screen cells, counted on the text as ParseHotText shows it and in decoded characters,
// so a two-byte UTF-8 letter counts as one.
int ShownWidth(std::string_view text) {
  return static_cast<int>(DecodeUtf8(ParseHotText(text).shown).size());
}

// The hot-key letter a key asks for: a plain letter or Alt with it.
char AskedHotKey(const UI_EVENT& event) {
  // Returns 0 for no hot key, which callers test as false. Alt+Q arrives as KA_ALT | 'q' and gives
  // 'q', a typed 'Q' gives 'q' too, and a key with Ctrl or Shift gives 0. Function and arrow keys
  // start at 0x101 and fail the range test.
  if (!event.IsKey()) return 0;
  const RAW_KEY key = event.rawCode;
  int base = key & ~K_MODIFIERS;
  if ((key & K_MODIFIERS) != 0 && (key & K_MODIFIERS) != KA_ALT) return 0;
  if (base <= 32 || base >= 127) return 0;
  if (base >= 'A' && base <= 'Z') base = base - 'A' + 'a';
  return static_cast<char>(base);
}

}  // namespace

// ---- pop-up item -----------------------------------------------------------

UI_POPUP_ITEM::UI_POPUP_ITEM(std::string text, EVENT_CODE eventValue, std::uint16_t options)
    : UI_WINDOW_OBJECT(0, 0, 0, 1, options), text_(std::move(text)) {
  AddBaseKind(ID_POPUP_ITEM);
  value = eventValue;
  // A separator must not be selectable, or Step would stop on it and Choose would run it.
  if (text_.empty()) SetOptions(WOF_NON_SELECTABLE, true);
}

std::unique_ptr<UI_POPUP_ITEM> UI_POPUP_ITEM::Separator() {
  return std::make_unique<UI_POPUP_ITEM>(std::string{}, 0, WOF_NON_SELECTABLE);
}

char UI_POPUP_ITEM::HotKey() const { return ParseHotText(text_).hotKey; }

EVENT_CODE UI_POPUP_ITEM::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (ccode != L_SELECT || !Selectable()) return S_UNKNOWN;
  // The user function's result is returned, but it does not hold back the value, which is put in
  // either case.
  const EVENT_CODE result = CallUser(event, ccode);
  PutValue();
  return result;
}

// ---- pop-up menu -----------------------------------------------------------

UI_POPUP_MENU::UI_POPUP_MENU() : UI_WINDOW_OBJECT(0, 0, 0, 0) { AddBaseKind(ID_POPUP_MENU); }

// The returned pointer stays good as more items are added, since the vector moves only the owning
// pointers and not the items.
UI_POPUP_ITEM* UI_POPUP_MENU::Add(std::unique_ptr<UI_POPUP_ITEM> item) {
  if (!item) return nullptr;
  items_.push_back(std::move(item));
  return items_.back().get();
}

UI_POPUP_ITEM* UI_POPUP_MENU::Add(std::string text, EVENT_CODE eventValue, std::uint16_t options) {
  return Add(std::make_unique<UI_POPUP_ITEM>(std::move(text), eventValue, options));
}

// Compares the stored text, before ParseHotText has worked on it, and returns the first match.
UI_POPUP_ITEM* UI_POPUP_MENU::Find(std::string_view text) const {
  for (const auto& item : items_) {
    if (item->Text() == text) return item.get();
  }
  return nullptr;
}

void UI_POPUP_MENU::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  for (const auto& item : items_) item->SetPalette(palette);
}

// Lays the menu out anew at each opening, so texts, items and screen size may change in between.
// Registering a popup with the window is left to the caller; the menu bar registers itself instead
// of this menu.
void UI_POPUP_MENU::Open(UI_WINDOW_OBJECT* owner, int column, int line) {
  owner_ = owner;
  parent = owner ? owner->parent : nullptr;
  // The items act through the owner's window, so they get its parent before one of them can be
  // chosen.
  for (const auto& item : items_) item->parent = parent;
  int width = 0;
  for (const auto& item : items_) width = std::max(width, ShownWidth(item->Text()));
  width += 4;  // box and a blank each side
  // One line for each item plus the top and bottom of the box: 5 items with a widest text of 10
  // make a box of 14 by 7.
  const int height = static_cast<int>(items_.size()) + 2;
  int columns = 80, lines = 25;
  if (const UI_DISPLAY* display = owner ? owner->Display() : nullptr) {
    columns = display->Columns();
    lines = display->Lines();
  }
  column = std::clamp(column, 0, std::max(0, columns - width));
  if (line + height > lines) line = std::max(0, lines - height);
  area_ = UI_REGION::Of(column, line, width, height);
  // Starting before the first item makes Step land on the first selectable one; with none,
  // current_ stays -1.
  current_ = -1;
  Step(1);
  open_ = true;
}

void UI_POPUP_MENU::Close() {
  if (!open_) return;
  open_ = false;
  // The window's popup is cleared only if it is this menu. When the menu bar is the popup, it
  // stays registered and clears itself in Deactivate.
  if (UI_WINDOW* top = owner_ ? owner_->TopWindow() : nullptr; top && top->Popup() == this) {
    top->SetPopup(nullptr);
  }
}

// Moves to the next selectable item, wrapping at the ends. If no item is selectable, current_ is
// left alone.
void UI_POPUP_MENU::Step(int direction) {
  const int n = static_cast<int>(items_.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n * k keeps the sum from going negative before the remainder: with 4 items, current_
    // 0 and direction -1, the first try is (0 - 1 + 4) % 4 = 3. From -1, going down tries item 0
    // first and going up tries the last.
    const int i = ((current_ < 0 ? (direction > 0 ? -1 : 0) : current_) + direction * k + n * k) % n;
    if (items_[static_cast<std::size_t>(i)]->Selectable()) {
      current_ = i;
      return;
    }
  }
}

EVENT_CODE UI_POPUP_MENU::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return S_UNKNOWN;
  UI_POPUP_ITEM* item = items_[static_cast<std::size_t>(index)].get();
  if (!item->Selectable()) return L_SELECT;  // stays open on a greyed item
  current_ = index;
  // Closed before the item acts, so its user function already finds this menu shut.
  Close();
  item->Event(UI_EVENT(L_SELECT));
  return L_SELECT;
}

EVENT_CODE UI_POPUP_MENU::Event(const UI_EVENT& event) {
  if (!open_) return S_UNKNOWN;
  const EVENT_CODE ccode = LogicalEvent(event);
  if (event.IsMouse()) {
    if (!area_.Contains(event.position)) {
      if (ccode == L_BEGIN_SELECT) Close();
      return S_UNKNOWN;
    }
    // The box's top line gives -1 and its bottom line the item count; Choose turns both away.
    const int index = event.position.line - area_.top - 1;
    if (ccode == L_BEGIN_SELECT) return Choose(index);
    return ccode;
  }
  if (!event.IsKey()) {
    if (ccode == S_HIDE || ccode == S_FOCUS_LOST) Close();
    return S_UNKNOWN;
  }
  switch (ccode) {
    case L_UP: Step(-1); return ccode;
    case L_DOWN: Step(1); return ccode;
    case L_BOL: current_ = -1; Step(1); return ccode;
    // Stepping back from item 0 wraps to the last item, or to the nearest selectable one above it.
    case L_EOL: current_ = 0; Step(-1); return ccode;
    case L_SELECT: return Choose(current_);
    case L_CANCEL: Close(); return ccode;
    case L_LEFT:
    case L_RIGHT:
    case L_MENU:
      return S_UNKNOWN;  // for the menu bar
    default: break;
  }
  if (const char key = AskedHotKey(event)) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]->HotKey() == key && items_[i]->Selectable()) return Choose(static_cast<int>(i));
    }
  }
  return ccode;  // a menu that is open takes every key
}

// The menu has no picture in its parent's area; DrawOverlay paints it at area_.
void UI_POPUP_MENU::Draw(UI_CANVAS&, const UI_REGION&) {}

void UI_POPUP_MENU::DrawOverlay(UI_CANVAS& canvas) {
  if (!open_) return;
  canvas.Fill(area_, palette_.menu);
  canvas.Box(area_, palette_.menu);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int line = area_.top + 1 + static_cast<int>(i);
    const UI_POPUP_ITEM& item = *items_[i];
    if (item.IsSeparator()) {
      for (int c = area_.left + 1; c < area_.right; ++c) canvas.Put(c, line, kBoxH, palette_.menu);
      continue;
    }
    UI_ATTRIBUTE attr = palette_.menu;
    // Greyed is tested before current, so a greyed item is not highlighted.
    if (!item.Selectable()) attr = palette_.menuDisabled;
    else if (static_cast<int>(i) == current_) attr = palette_.menuCurrent;
    canvas.Fill({area_.left + 1, line, area_.right - 1, line}, attr);
    const UI_ATTRIBUTE hot = item.Selectable() ? HotKeyAttr(palette_, attr) : attr;
    canvas.HotText(area_.left + 2, line, item.Text(), attr, hot);
  }
}

// ---- pull-down item --------------------------------------------------------

UI_PULLDOWN_ITEM::UI_PULLDOWN_ITEM(std::string text, EVENT_CODE eventValue)
    : UI_WINDOW_OBJECT(0, 0, 0, 1), text_(std::move(text)) {
  AddBaseKind(ID_PULLDOWN_ITEM);
  value = eventValue;
}

UI_POPUP_ITEM* UI_PULLDOWN_ITEM::Add(std::unique_ptr<UI_POPUP_ITEM> item) {
  return menu_.Add(std::move(item));
}

UI_POPUP_ITEM* UI_PULLDOWN_ITEM::Add(std::string text, EVENT_CODE eventValue, std::uint16_t options) {
  return menu_.Add(std::move(text), eventValue, options);
}

char UI_PULLDOWN_ITEM::HotKey() const { return ParseHotText(text_).hotKey; }

void UI_PULLDOWN_ITEM::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  menu_.SetPalette(palette);
}

EVENT_CODE UI_PULLDOWN_ITEM::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (ccode != L_SELECT || !Selectable()) return S_UNKNOWN;
  // An item in a bar leaves everything to Activate, which drops the menu or, with no menu, calls
  // the user function and puts the value. Going on to the lines below would do that twice.
  if (bar) {
    const auto& items = bar->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].get() == this) bar->Activate(static_cast<int>(i), true);
    }
    return ccode;
  }
  const EVENT_CODE result = CallUser(event, ccode);
  PutValue();
  return result;
}

// ---- pull-down menu --------------------------------------------------------

UI_PULLDOWN_MENU::UI_PULLDOWN_MENU() : UI_WINDOW_OBJECT(0, 0, 0, 1) {
  AddBaseKind(ID_PULLDOWN_MENU);
}

UI_PULLDOWN_ITEM* UI_PULLDOWN_MENU::Add(std::unique_ptr<UI_PULLDOWN_ITEM> item) {
  if (!item) return nullptr;
  item->bar = this;
  items_.push_back(std::move(item));
  return items_.back().get();
}

UI_PULLDOWN_ITEM* UI_PULLDOWN_MENU::Add(std::string text, EVENT_CODE eventValue) {
  return Add(std::make_unique<UI_PULLDOWN_ITEM>(std::move(text), eventValue));
}

UI_PULLDOWN_ITEM* UI_PULLDOWN_MENU::Find(std::string_view text) const {
  for (const auto& item : items_) {
    if (item->Text() == text) return item.get();
  }
  return nullptr;
}

UI_PULLDOWN_ITEM* UI_PULLDOWN_MENU::FindHotKey(char key) const {
  for (const auto& item : items_) {
    if (item->HotKey() == key && item->Selectable()) return item.get();
  }
  return nullptr;
}

void UI_PULLDOWN_MENU::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  for (const auto& item : items_) item->SetPalette(palette);
}

// Items start one cell in and have one blank between them: widths of 4 and 4 put the first three
// at 1, 6 and 11 from the bar's left edge. Draw and ItemAt both use this, so clicks match what is
// shown.
int UI_PULLDOWN_MENU::ItemColumn(int index) const {
  int column = ScreenRegion().left + 1;
  for (int i = 0; i < index && i < static_cast<int>(items_.size()); ++i) {
    column += ShownWidth(items_[static_cast<std::size_t>(i)]->Text()) + 1;
  }
  return column;
}

// The blank between two items belongs to neither and gives -1.
int UI_PULLDOWN_MENU::ItemAt(int column) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const int left = ItemColumn(i);
    if (column >= left && column < left + ShownWidth(items_[static_cast<std::size_t>(i)]->Text())) {
      return i;
    }
  }
  return -1;
}

void UI_PULLDOWN_MENU::Activate(int index, bool drop) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  UI_WINDOW* top = TopWindow();
  if (!top) return;
  for (const auto& item : items_) item->parent = parent;
  // Must come before current_ changes, since current_ is what tells which menu is open.
  if (dropped_) items_[static_cast<std::size_t>(current_)]->Menu().Close();
  current_ = index;
  active_ = true;
  dropped_ = false;
  top->SetPopup(this);
  if (!drop) return;
  UI_PULLDOWN_ITEM& item = *items_[static_cast<std::size_t>(index)];
  if (!item.HasMenu()) {
    // The bar gives up the popup before the user function runs. CallUser and PutValue are called
    // directly because the item's Event would lead back to Activate without end.
    Deactivate();
    if (item.Selectable()) {
      item.CallUser(UI_EVENT(L_SELECT), L_SELECT);
      item.PutValue();
    }
    return;
  }
  // The box starts one column left of the item's text, on the line under the bar.
  item.Menu().Open(&item, ItemColumn(index) - 1, ScreenRegion().top + 1);
  dropped_ = true;
}

void UI_PULLDOWN_MENU::Deactivate() {
  if (dropped_) items_[static_cast<std::size_t>(current_)]->Menu().Close();
  dropped_ = false;
  active_ = false;
  if (UI_WINDOW* top = TopWindow(); top && top->Popup() == this) top->SetPopup(nullptr);
}

// Wraps around the bar, so -1 from item 0 of 3 gives (0 - 1 + 3) % 3 = 2. Greyed items are not
// skipped.
void UI_PULLDOWN_MENU::Move(int direction) {
  const int n = static_cast<int>(items_.size());
  if (n == 0) return;
  // Activate clears dropped_, so whether a menu was open is noted first.
  const bool drop = dropped_;
  // Activate is told not to drop, because dropping an item without a menu would run it just for
  // being passed over. The menu, if there is one, is opened below.
  Activate((current_ + direction + n) % n, false);
  UI_PULLDOWN_ITEM& item = *items_[static_cast<std::size_t>(current_)];
  if (drop && item.HasMenu()) {
    item.Menu().Open(&item, ItemColumn(current_) - 1, ScreenRegion().top + 1);
    dropped_ = true;
  }
}

EVENT_CODE UI_PULLDOWN_MENU::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  const bool onBar = event.IsMouse() && ScreenRegion().Contains(event.position);
  // Clicks on the bar are taken before the open menu sees them. The menu would treat them as
  // clicks outside and close, and a second click on the open item could no longer be told from a
  // first.
  if (onBar) {
    if (ccode != L_BEGIN_SELECT) return ccode;
    const int index = ItemAt(event.position.column);
    if (index < 0) {
      Deactivate();
    } else if (active_ && dropped_ && index == current_) {
      Deactivate();
    } else {
      Activate(index, true);
    }
    return ccode;
  }
  if (!active_) return S_UNKNOWN;
  UI_POPUP_MENU* menu = dropped_ ? &items_[static_cast<std::size_t>(current_)]->Menu() : nullptr;
  if (menu) {
    // A chosen item's user function runs inside this call, so the bar must still exist when it
    // returns.
    const EVENT_CODE r = menu->Event(event);
    // A menu that closed itself, by a choice, L_CANCEL or a click outside, takes the whole bar out
    // of action with it.
    if (!menu->IsOpen()) {
      dropped_ = false;
      Deactivate();
    }
    if (r != S_UNKNOWN) return r;
    if (event.IsMouse()) return S_UNKNOWN;  // a click elsewhere closed the menu
  }
  if (!event.IsKey()) {
    if (ccode == S_HIDE || ccode == S_FOCUS_LOST) Deactivate();
    return S_UNKNOWN;
  }
  switch (ccode) {
    case L_LEFT: Move(-1); return ccode;
    case L_RIGHT: Move(1); return ccode;
    case L_SELECT:
    case L_DOWN:
      if (active_) Activate(current_, true);
      return ccode;
    case L_CANCEL:
    case L_MENU:
      Deactivate();
      return ccode;
    default:
      break;
  }
  if (!active_) return ccode;
  if (const char key = AskedHotKey(event)) {
    // Letters count here when the bar is active without a dropped menu; the first selectable item
    // with the letter is opened or run.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]->HotKey() == key && items_[i]->Selectable()) {
        Activate(static_cast<int>(i), true);
        return ccode;
      }
    }
  }
  return ccode;
}

void UI_PULLDOWN_MENU::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  canvas.Fill(area, palette_.menu);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const UI_PULLDOWN_ITEM& item = *items_[i];
    UI_ATTRIBUTE attr = palette_.menu;
    if (!item.Selectable()) attr = palette_.menuDisabled;
    else if (active_ && static_cast<int>(i) == current_) attr = palette_.menuCurrent;
    const UI_ATTRIBUTE hot = item.Selectable() ? HotKeyAttr(palette_, attr) : attr;
    canvas.HotText(ItemColumn(static_cast<int>(i)), area.top, item.Text(), attr, hot);
  }
}

// The bar is the registered popup, so it has to pass the drawing on to the dropped menu.
void UI_PULLDOWN_MENU::DrawOverlay(UI_CANVAS& canvas) {
  if (active_ && dropped_) items_[static_cast<std::size_t>(current_)]->Menu().DrawOverlay(canvas);
}

}  // namespace qpt
