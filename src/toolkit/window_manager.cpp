#include "toolkit/window_manager.h"

#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"
#include "toolkit/input_devices.h"

namespace qpt {

UI_WINDOW_MANAGER::UI_WINDOW_MANAGER(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                                     EXIT_FUNCTION exitFunction)
    : display_(display), eventManager_(eventManager), exitFunction_(std::move(exitFunction)) {}

UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER() {
  for (auto& h : held_) {
    if (h.window) h.window->windowManager = nullptr;
  }
  windows_.clear();
  held_.clear();
  dead_.clear();
}

bool UI_WINDOW_MANAGER::Contains(const UI_WINDOW* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

UI_WINDOW* UI_WINDOW_MANAGER::Add(std::unique_ptr<UI_WINDOW> window) {
  UI_WINDOW* raw = window.get();
  return AddHeld(raw, std::move(window));
}

UI_WINDOW* UI_WINDOW_MANAGER::Add(UI_WINDOW* window) { return AddHeld(window, nullptr); }

UI_WINDOW* UI_WINDOW_MANAGER::AddHeld(UI_WINDOW* window, std::unique_ptr<UI_WINDOW> owned) {
  if (!window) return nullptr;
  UI_WINDOW* previous = First();
  if (Contains(window)) {
    if (previous == window) return window;
    windows_.erase(std::find(windows_.begin(), windows_.end(), window));
  } else {
    auto held = std::find_if(held_.begin(), held_.end(),
                             [window](const Held& h) { return h.window == window; });
    if (held == held_.end()) {
      held_.push_back({window, std::move(owned)});
    } else if (owned) {
      held->owned = std::move(owned);
    }
    window->windowManager = this;
    if (display_) window->Resolve(display_->Columns(), display_->Lines());
  }
  windows_.insert(windows_.begin(), window);
  Activate(previous);
  return window;
}

void UI_WINDOW_MANAGER::Activate(UI_WINDOW* previousFront) {
  UI_WINDOW* front = First();
  if (previousFront && previousFront != front && Contains(previousFront)) {
    previousFront->active = false;
    previousFront->Event(UI_EVENT(S_NON_CURRENT));
  }
  if (!front || front->active) return;
  if (!front->shown) front->Event(UI_EVENT(S_CREATE));
  // The window may have been taken off again while it was being created.
  if (First() != front) return;
  front->active = true;
  front->Event(UI_EVENT(S_CURRENT));
}

std::unique_ptr<UI_WINDOW> UI_WINDOW_MANAGER::Subtract(UI_WINDOW* window) {
  auto held = std::find_if(held_.begin(), held_.end(),
                           [window](const Held& h) { return h.window == window; });
  if (held == held_.end()) return nullptr;
  std::unique_ptr<UI_WINDOW> owned = std::move(held->owned);
  held_.erase(held);
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) {
    window->windowManager = nullptr;
    return owned;
  }
  const bool wasFront = it == windows_.begin();
  windows_.erase(it);
  window->active = false;
  window->Event(UI_EVENT(S_HIDE));
  window->windowManager = nullptr;
  if (wasFront) Activate(nullptr);
  return owned;
}

void UI_WINDOW_MANAGER::Close(UI_WINDOW* window) {
  if (!window || (window->advanced & WOAF_NO_CLOSE)) return;
  std::unique_ptr<UI_WINDOW> owned = Subtract(window);
  if (!owned) return;  // the caller keeps it
  if (window->advanced & WOAF_NO_DESTROY) {
    held_.push_back({window, std::move(owned)});  // kept for the next Add
  } else {
    dead_.push_back(std::move(owned));
  }
}

void UI_WINDOW_MANAGER::CollectGarbage() { dead_.clear(); }

UI_WINDOW* UI_WINDOW_MANAGER::WindowAt(UI_POSITION where) const {
  for (UI_WINDOW* w : windows_) {
    if (w->ScreenRegion().Contains(where)) return w;
  }
  return nullptr;
}

EVENT_CODE UI_WINDOW_MANAGER::ToWindow(UI_WINDOW* window, const UI_EVENT& event) {
  return window ? window->Event(event) : S_UNKNOWN;
}

EVENT_CODE UI_WINDOW_MANAGER::Event(const UI_EVENT& event) {
  ++depth_;
  EVENT_CODE result = S_UNKNOWN;
  switch (event.type) {
    case L_EXIT:
      result = L_EXIT;
      break;
    case L_EXIT_FUNCTION:
      result = exitFunction_ ? exitFunction_(*this) : L_EXIT;
      break;
    case S_CLOSE: {
      UI_WINDOW* target = First();
      if (event.data) {
        auto* asked = static_cast<UI_WINDOW*>(event.data);
        target = Contains(asked) ? asked : nullptr;
      }
      Close(target);
      result = S_CLOSE;
      break;
    }
    case S_REDISPLAY:
      result = S_REDISPLAY;
      break;
    default: {
      UI_WINDOW* front = First();
      const bool positioned = event.IsMouse() || (!event.IsKey() && event.position.Valid());
      if (positioned && front) {
        UI_WINDOW* under = WindowAt(event.position);
        const bool press = event.IsMouse() ? (event.rawCode & M_LEFT_CHANGE) && (event.rawCode & M_LEFT)
                                           : true;
        if (under && under != front && press && !front->Modal()) {
          Add(under);  // brings it to the front
          front = under;
        }
      }
      result = ToWindow(front, event);
      break;
    }
  }
  --depth_;
  if (depth_ == 0) {
    CollectGarbage();
    Draw(event.type == S_REDISPLAY);
  }
  return result;
}

void UI_WINDOW_MANAGER::Draw(bool all) {
  if (!display_) return;
  UI_CANVAS canvas(*display_, UI_REGION::Of(0, 0, display_->Columns(), display_->Lines()));
  display_->SetCursor(0, 0, false);
  const UI_BACKGROUND& background = BackgroundPalette();
  canvas.Fill(canvas.Clip(), background.attr, background.fill);
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    (*it)->Draw(canvas, (*it)->ScreenRegion());
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) (*it)->DrawOverlay(canvas);
  if (!CursorAllowed(eventManager_)) {
    const UI_POSITION c = display_->CursorCell();
    display_->SetCursor(c.column * display_->CellWidth(), c.line * display_->CellHeight(), false);
  }
  display_->Flush(all);
}

bool UI_WINDOW_MANAGER::AskQuestion(const std::string& text) {
  return errorSystem != nullptr && errorSystem->AskQuestion(*this, text);
}

void UI_WINDOW_MANAGER::ReportError(const std::string& text) {
  if (errorSystem) errorSystem->ReportError(*this, text);
}

}  // namespace qpt
