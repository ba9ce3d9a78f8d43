#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/button.h"
#include "toolkit/canvas.h"
#include "toolkit/display/display.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/window_manager.h"

namespace qpt {

UI_WINDOW::UI_WINDOW(int left, int top, int width, int height, std::uint16_t advancedFlags,
                     std::int16_t help, std::uint16_t options)
    : UI_WINDOW_OBJECT(left, top, width, height, options), advanced(advancedFlags) {
  AddBaseKind(ID_WINDOW);
  helpContext = help;
  if (width <= 0) {
    resolveWidth_ = true;
    widthFromEdge_ = -width;
  }
  if (height <= 0) {
    resolveHeight_ = true;
    heightFromEdge_ = -height;
  }
  restoreRegion = region;
}

UI_WINDOW::~UI_WINDOW() = default;

void UI_WINDOW::Resolve(int columns, int lines) {
  if (resolveWidth_) region.right = columns - 1 - widthFromEdge_;
  if (resolveHeight_) region.bottom = lines - 1 - heightFromEdge_;
  resolveWidth_ = resolveHeight_ = false;
  if (!maximized_) restoreRegion = region;
}

// ---- objects ---------------------------------------------------------------

UI_WINDOW_OBJECT* UI_WINDOW::Add(std::unique_ptr<UI_WINDOW_OBJECT> object) {
  if (!object) return nullptr;
  object->parent = this;
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

std::unique_ptr<UI_WINDOW_OBJECT> UI_WINDOW::Subtract(UI_WINDOW_OBJECT* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [object](const auto& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<UI_WINDOW_OBJECT> out = std::move(*it);
  objects_.erase(it);
  if (popup_ == object) popup_ = nullptr;
  if (current_ == object) {
    current_ = nullptr;
    PickFirst();
  }
  out->parent = nullptr;
  return out;
}

void UI_WINDOW::Destroy() {
  current_ = nullptr;
  popup_ = nullptr;
  objects_.clear();
}

int UI_WINDOW::Index(const UI_WINDOW_OBJECT* object) const {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

UI_WINDOW_OBJECT* UI_WINDOW::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects_[static_cast<std::size_t>(index)].get();
}

bool UI_WINDOW::Has(KIND_CODE kind) const {
  return std::any_of(objects_.begin(), objects_.end(),
                     [kind](const auto& o) { return o->IsKind(kind); });
}

UI_PULLDOWN_MENU* UI_WINDOW::Menu() const {
  for (const auto& o : objects_) {
    if (o->IsKind(ID_PULLDOWN_MENU)) return static_cast<UI_PULLDOWN_MENU*>(o.get());
  }
  return nullptr;
}

std::string UI_WINDOW::Text() const {
  for (const auto& o : objects_) {
    if (o->IsKind(ID_TITLE)) return o->Text();
  }
  return {};
}

void UI_WINDOW::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  for (const auto& o : objects_) o->SetPalette(palette);
}

// ---- layout ----------------------------------------------------------------

bool UI_WINDOW::Boxed() const { return Has(ID_BORDER) || (options_ & WOF_BORDER); }

bool UI_WINDOW::HasTopLine() const {
  return Has(ID_TITLE) || Has(ID_SYSTEM_BUTTON) || Has(ID_MAXIMIZE_BUTTON);
}

UI_REGION UI_WINDOW::ClientRegion() const {
  UI_REGION r = ScreenRegion();
  if (Boxed()) {
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  } else if (HasTopLine()) {
    r.top += 1;
  }
  if (Has(ID_PULLDOWN_MENU)) r.top += 1;
  if (Has(ID_STATUS_LINE)) r.bottom -= 1;
  return r;
}

UI_REGION UI_WINDOW::ClipRegion() const {
  // A top-level window lets its objects reach its edge (a field on the last
  // line stays visible); a sub-window keeps them inside its client area.
  return parent ? ClientRegion().Intersect(parent->ClipRegion()) : ScreenRegion();
}

UI_REGION UI_WINDOW::FrameTopLine() const {
  const UI_REGION r = ScreenRegion();
  const int inset = Boxed() ? 1 : 0;
  return {r.left + inset, r.top, r.right - inset, r.top};
}

UI_REGION UI_WINDOW::MenuLine() const {
  if (!Has(ID_PULLDOWN_MENU)) return {};
  const UI_REGION r = ScreenRegion();
  const int inset = Boxed() ? 1 : 0;
  const int line = r.top + ((Boxed() || HasTopLine()) ? 1 : 0);
  return {r.left + inset, line, r.right - inset, line};
}

UI_REGION UI_WINDOW::StatusLine() const {
  if (!Has(ID_STATUS_LINE)) return {};
  const UI_REGION r = ScreenRegion();
  const int inset = Boxed() ? 1 : 0;
  const int line = r.bottom - inset;
  return {r.left + inset, line, r.right - inset, line};
}

UI_REGION UI_WINDOW::FrameArea(const UI_WINDOW_OBJECT& frame) const {
  const UI_REGION top = FrameTopLine();
  if (frame.IsKind(ID_BORDER)) return ScreenRegion();
  if (frame.IsKind(ID_SYSTEM_BUTTON)) return {top.left, top.top, top.left + 2, top.top};
  if (frame.IsKind(ID_MAXIMIZE_BUTTON)) return {top.right - 2, top.top, top.right, top.top};
  if (frame.IsKind(ID_TITLE)) {
    UI_REGION t = top;
    if (Has(ID_SYSTEM_BUTTON)) t.left += 3;
    if (Has(ID_MAXIMIZE_BUTTON)) t.right -= 3;
    return t;
  }
  if (frame.IsKind(ID_PULLDOWN_MENU)) return MenuLine();
  if (frame.IsKind(ID_STATUS_LINE)) return StatusLine();
  return frame.region;
}

// ---- focus -----------------------------------------------------------------

void UI_WINDOW::CollectFocusable(std::vector<UI_WINDOW_OBJECT*>& out) {
  for (const auto& o : objects_) {
    if (o->IsFrame() || !o->Selectable() || !o->TakesFocus()) continue;
    if (auto* sub = dynamic_cast<UI_WINDOW*>(o.get())) {
      sub->CollectFocusable(out);
    } else {
      out.push_back(o.get());
    }
  }
}

UI_WINDOW_OBJECT* UI_WINDOW::CurrentLeaf() const {
  UI_WINDOW_OBJECT* leaf = current_;
  while (auto* sub = dynamic_cast<UI_WINDOW*>(leaf)) {
    if (!sub->current_) break;
    leaf = sub->current_;
  }
  return leaf;
}

void UI_WINDOW::SetCurrentLocal(UI_WINDOW_OBJECT* object) {
  current_ = object;
  ScrollToShow(object);
  for (UI_WINDOW* w = this; w->parent; w = w->parent) {
    w->parent->current_ = w;
    w->parent->ScrollToShow(w);
  }
}

void UI_WINDOW::SetCurrent(UI_WINDOW_OBJECT* object) {
  if (object && object->parent != this) return;
  UI_WINDOW* top = TopWindow();
  UI_WINDOW_OBJECT* oldLeaf = top ? top->CurrentLeaf() : nullptr;
  SetCurrentLocal(object);
  UI_WINDOW_OBJECT* newLeaf = top ? top->CurrentLeaf() : nullptr;
  if (oldLeaf == newLeaf || !top || !top->active) return;
  if (oldLeaf) oldLeaf->Event(UI_EVENT(S_FOCUS_LOST));
  if (newLeaf) newLeaf->Event(UI_EVENT(S_CURRENT));
}

bool UI_WINDOW::Reachable(const UI_WINDOW_OBJECT& object) {
  for (const UI_WINDOW_OBJECT* o = &object; o; o = o->parent) {
    if (!o->Selectable()) return false;
  }
  return true;
}

void UI_WINDOW::Focus(UI_WINDOW_OBJECT* object) {
  if (object && object->parent) object->parent->SetCurrent(object);
}

bool UI_WINDOW::MoveFocus(bool forward) {
  std::vector<UI_WINDOW_OBJECT*> focusable;
  CollectFocusable(focusable);
  if (focusable.empty()) return false;
  const UI_WINDOW_OBJECT* leaf = CurrentLeaf();
  auto it = std::find(focusable.begin(), focusable.end(), leaf);
  const int n = static_cast<int>(focusable.size());
  int index;
  if (it == focusable.end()) {
    index = forward ? 0 : n - 1;
  } else {
    const int at = static_cast<int>(it - focusable.begin());
    index = forward ? (at + 1) % n : (at + n - 1) % n;
  }
  Focus(focusable[static_cast<std::size_t>(index)]);
  return true;
}

void UI_WINDOW::ScrollToShow(const UI_WINDOW_OBJECT* object) {
  if (!object || object->IsFrame() || !parent) return;
  const UI_REGION client = ClientRegion();
  const int height = client.Height(), width = client.Width();
  if (height <= 0 || width <= 0) return;
  const UI_REGION& r = object->region;
  if (r.top < scrollLine) scrollLine = r.top;
  if (r.bottom >= scrollLine + height) scrollLine = r.bottom - height + 1;
  if (r.left < scrollColumn) scrollColumn = r.left;
  if (r.right >= scrollColumn + width) scrollColumn = std::max(0, r.right - width + 1);
  scrollLine = std::max(0, scrollLine);
}

UI_WINDOW_OBJECT* UI_WINDOW::FrameObjectAt(UI_POSITION where) {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    if ((*it)->IsFrame() && !(*it)->IsKind(ID_BORDER) && (*it)->ScreenRegion().Contains(where)) {
      return it->get();
    }
  }
  return nullptr;
}

UI_WINDOW_OBJECT* UI_WINDOW::ObjectAt(UI_POSITION where) {
  if (!ClipRegion().Contains(where)) return nullptr;
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    UI_WINDOW_OBJECT* o = it->get();
    if (o->IsFrame() || !o->ScreenRegion().Contains(where)) continue;
    if (auto* sub = dynamic_cast<UI_WINDOW*>(o)) {
      if (UI_WINDOW_OBJECT* inner = sub->ObjectAt(where)) return inner;
    }
    return o;
  }
  return nullptr;
}

// ---- events ----------------------------------------------------------------

void UI_WINDOW::Create() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    UI_WINDOW_OBJECT* o = objects_[i].get();
    o->Event(UI_EVENT(S_CREATE));
    o->Event(UI_EVENT(S_SIZE));
  }
  if (!current_) PickFirst();
  shown = true;
}

void UI_WINDOW::PickFirst() {
  std::vector<UI_WINDOW_OBJECT*> focusable;
  CollectFocusable(focusable);
  if (focusable.empty()) return;
  // Only within this window: a sub-window being created must not take the
  // focus of the window that holds it.
  for (UI_WINDOW_OBJECT* o = focusable.front(); o != this && o->parent; o = o->parent) {
    o->parent->current_ = o;
  }
}

EVENT_CODE UI_WINDOW::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (moving_ && event.IsKey()) {
    switch (ccode) {
      case L_UP: MoveStep(0, -1); break;
      case L_DOWN: MoveStep(0, 1); break;
      case L_LEFT: MoveStep(-1, 0); break;
      case L_RIGHT: MoveStep(1, 0); break;
      case L_SELECT:
      case L_CANCEL: moving_ = false; break;
      default: break;
    }
    return ccode;
  }
  switch (ccode) {
    case S_CREATE:
      if (!parent || !shown) Create();
      return ccode;
    case S_CURRENT:
      if (!current_ && !parent) PickFirst();  // objects added after it was shown
      if (UI_WINDOW_OBJECT* leaf = CurrentLeaf(); leaf && leaf != this) leaf->Event(event);
      return ccode;
    case S_NON_CURRENT:
      if (popup_) popup_->Event(UI_EVENT(S_HIDE));
      if (UI_WINDOW_OBJECT* leaf = CurrentLeaf(); leaf && leaf != this) {
        leaf->Event(UI_EVENT(S_FOCUS_LOST));
      }
      return ccode;
    case S_HIDE:
      if (popup_) popup_->Event(event);
      moving_ = false;
      return ccode;
    case S_MAXIMIZE:
      if (maximized_) Restore();
      else Maximize();
      return ccode;
    case S_RESTORE:
      Restore();
      return ccode;
    case S_MOVE:
      moving_ = true;
      return ccode;
    case L_SCROLL_LEFT:
      scrollColumn = std::max(0, scrollColumn - 1);
      return ccode;
    case L_SCROLL_RIGHT:
      ++scrollColumn;
      return ccode;
    case S_SIZE:
    case S_REDISPLAY:
      return ccode;
    default:
      break;
  }
  if (event.IsMouse() || (!event.IsKey() && event.position.Valid() &&
                          (ccode == L_BEGIN_SELECT || ccode == L_SELECT))) {
    return PositionedEvent(event, ccode);
  }
  if (popup_) {
    const EVENT_CODE r = popup_->Event(event);
    if (r != S_UNKNOWN) return r;
  }
  if (current_) {
    const EVENT_CODE r = current_->Event(event);
    if (r != S_UNKNOWN) return r;
  }
  return WindowEvent(event, ccode);
}

EVENT_CODE UI_WINDOW::PositionedEvent(const UI_EVENT& event, EVENT_CODE ccode) {
  const UI_POSITION where = event.position;
  if (popup_) {
    const EVENT_CODE r = popup_->Event(event);
    if (r != S_UNKNOWN) return r;
  }
  UI_WINDOW_OBJECT* target = FrameObjectAt(where);
  if (!target) target = ObjectAt(where);
  if (!target) return S_UNKNOWN;
  const bool reachable = target->IsFrame() || Reachable(*target);
  const bool press = event.IsMouse() ? ccode == L_BEGIN_SELECT : true;
  if (press && reachable && !target->IsFrame() && target->TakesFocus() &&
      !dynamic_cast<UI_WINDOW*>(target)) {
    Focus(target);
  }
  if (!event.IsMouse()) return ccode;  // a click put by the program only moves the focus
  if (!reachable) return ccode;
  const EVENT_CODE r = target->Event(event);
  return r == S_UNKNOWN ? ccode : r;
}

EVENT_CODE UI_WINDOW::WindowEvent(const UI_EVENT& event, EVENT_CODE ccode) {
  switch (ccode) {
    case L_NEXT:
    case L_PREVIOUS:
      if (parent) return S_UNKNOWN;  // the top window moves through everything
      MoveFocus(ccode == L_NEXT);
      return ccode;
    case L_MENU:
      if (UI_PULLDOWN_MENU* menu = Menu(); menu && !menu->Items().empty()) {
        menu->Activate(0, false);
        return ccode;
      }
      return S_UNKNOWN;
    case L_HELP: {
      if (parent) return S_UNKNOWN;
      UI_WINDOW_MANAGER* wm = WindowManager();
      if (!wm || !wm->helpSystem) return S_UNKNOWN;
      const UI_WINDOW_OBJECT* leaf = CurrentLeaf();
      wm->helpSystem->DisplayHelp(*wm, leaf ? leaf->HelpContext() : HelpContext());
      return ccode;
    }
    case L_CANCEL: {
      if (parent) return S_UNKNOWN;
      UI_EVENT close(S_CLOSE);
      close.data = this;
      Put(close);
      return ccode;
    }
    default:
      break;
  }
  if (!event.IsKey()) return S_UNKNOWN;
  const RAW_KEY key = event.rawCode;
  if ((key & K_MODIFIERS) == KA_ALT) {
    const int base = key & ~K_MODIFIERS;
    if (base > 32 && base < 127 && HotKeyPress(static_cast<char>(base), true)) return ccode;
  } else if (auto typed = TypedChar(key); typed && *typed != ' ') {
    char c = *typed;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (HotKeyPress(c, false)) return ccode;
  }
  return S_UNKNOWN;
}

namespace {

UI_WINDOW_OBJECT* FindHotKey(const UI_WINDOW& window, char key) {
  for (const auto& o : window.Objects()) {
    if (o->IsFrame() || !o->Selectable()) continue;
    if (auto* sub = dynamic_cast<const UI_WINDOW*>(o.get())) {
      if (UI_WINDOW_OBJECT* inner = FindHotKey(*sub, key)) return inner;
      continue;
    }
    if (o->HotKey() == key) return o.get();
  }
  return nullptr;
}

}  // namespace

bool UI_WINDOW::HotKeyPress(char key, bool alt) {
  if (alt) {
    if (UI_PULLDOWN_MENU* menu = Menu()) {
      if (UI_PULLDOWN_ITEM* item = menu->FindHotKey(key)) {
        const auto& items = menu->Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (items[i].get() == item) menu->Activate(static_cast<int>(i), true);
        }
        return true;
      }
    }
  }
  UI_WINDOW_OBJECT* target = FindHotKey(*this, key);
  if (!target) return false;
  if (target->TakesFocus()) Focus(target);
  if (auto* button = dynamic_cast<UI_BUTTON*>(target)) button->Press(UI_EVENT(L_SELECT));
  return true;
}

// ---- size and place --------------------------------------------------------

void UI_WINDOW::Maximize() {
  if (maximized_) return;
  UI_DISPLAY* display = Display();
  restoreRegion = region;
  const int columns = display ? display->Columns() : 80;
  const int lines = display ? display->Lines() : 25;
  region = parent ? region : UI_REGION::Of(0, 0, columns, lines);
  maximized_ = true;
}

void UI_WINDOW::Restore() {
  if (!maximized_) return;
  region = restoreRegion;
  maximized_ = false;
}

void UI_WINDOW::MoveStep(int dx, int dy) {
  UI_DISPLAY* display = Display();
  const int columns = display ? display->Columns() : 80;
  const int lines = display ? display->Lines() : 25;
  const UI_REGION moved = region.Moved(dx, dy);
  if (moved.left < 0 || moved.top < 0 || moved.right >= columns || moved.bottom >= lines) return;
  region = moved;
}

// ---- drawing ---------------------------------------------------------------

void UI_WINDOW::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  UI_CANVAS own = canvas.Clipped(parent ? area.Intersect(parent->ClipRegion()) : area);
  own.Fill(area, palette_.window);
  if (Boxed() && !Has(ID_BORDER)) own.Box(area, active || !parent ? palette_.border : palette_.borderInactive);
  for (const auto& o : objects_) {
    if (o->IsKind(ID_BORDER)) o->Draw(own, area);
  }
  for (const auto& o : objects_) {
    if (o->IsFrame() && !o->IsKind(ID_BORDER)) o->Draw(own, o->ScreenRegion());
  }
  UI_CANVAS inside = own.Clipped(ClipRegion());
  for (const auto& o : objects_) {
    if (!o->IsFrame()) o->Draw(inside, o->ScreenRegion());
  }
}

void UI_WINDOW::DrawOverlay(UI_CANVAS& canvas) {
  for (const auto& o : objects_) {
    if (dynamic_cast<UI_WINDOW*>(o.get())) o->DrawOverlay(canvas);
  }
  if (popup_) popup_->DrawOverlay(canvas);
}

// ---- group -----------------------------------------------------------------

UI_GROUP::UI_GROUP(int left, int top, int width, int height, std::string title,
                   std::uint16_t options)
    : UI_WINDOW(left, top, width, height, 0, 0, static_cast<std::uint16_t>(options | WOF_BORDER)),
      title_(std::move(title)) {
  AddBaseKind(ID_GROUP);
}

void UI_GROUP::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  UI_WINDOW::Draw(canvas, area);
  if (!title_.empty()) {
    UI_CANVAS own = canvas.Clipped(area.Intersect(parent ? parent->ClipRegion() : area));
    own.HotText(area.left + 2, area.top, title_, palette_.window, HotKeyAttr(palette_, palette_.window));
  }
}

}  // namespace qpt
