#include "toolkit/window_object.h"

#include <algorithm>

#include "toolkit/event_manager.h"
#include "toolkit/window.h"
#include "toolkit/window_manager.h"

namespace qpt {

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT(int left, int top, int width, int height,
                                   std::uint16_t options)
    : region(UI_REGION::Of(left, top, width, height)),
      options_(options),
      palette_(WindowPalette()) {}

UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT() = default;

EVENT_CODE UI_WINDOW_OBJECT::Event(const UI_EVENT&) { return S_UNKNOWN; }

void UI_WINDOW_OBJECT::Draw(UI_CANVAS&, const UI_REGION&) {}
void UI_WINDOW_OBJECT::DrawOverlay(UI_CANVAS&) {}

void UI_WINDOW_OBJECT::AddBaseKind(KIND_CODE kind) {
  if (IsKind(kind)) return;
  for (std::size_t i = 1; i < kinds_.size(); ++i) {
    if (kinds_[i] == 0) {
      kinds_[i] = kind;
      return;
    }
  }
  // Full: keep the newest codes.
  std::rotate(kinds_.begin() + 1, kinds_.begin() + 2, kinds_.end());
  kinds_.back() = kind;
}

bool UI_WINDOW_OBJECT::IsKind(KIND_CODE kind) const {
  return kind != 0 && std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
}

std::span<const KIND_CODE> UI_WINDOW_OBJECT::Kinds() const { return kinds_; }

EVENT_CODE UI_WINDOW_OBJECT::LogicalEvent(const UI_EVENT& event) const {
  return EventMap().Map(event, kinds_);
}

UI_REGION UI_WINDOW_OBJECT::ScreenRegion() const {
  if (!parent) return region;
  if (IsFrame()) return parent->FrameArea(*this);
  const UI_REGION client = parent->ClientRegion();
  return region.Moved(client.left - parent->scrollColumn, client.top - parent->scrollLine);
}

void UI_WINDOW_OBJECT::SetOptions(std::uint16_t bits, bool on) {
  if (on) {
    options_ = static_cast<std::uint16_t>(options_ | bits);
  } else {
    options_ = static_cast<std::uint16_t>(options_ & ~bits);
  }
}

std::int16_t UI_WINDOW_OBJECT::HelpContext() const {
  for (const UI_WINDOW_OBJECT* o = this; o; o = o->parent) {
    if (o->helpContext != 0) return o->helpContext;
  }
  return 0;
}

UI_WINDOW* UI_WINDOW_OBJECT::TopWindow() {
  UI_WINDOW_OBJECT* o = this;
  while (o->parent) o = o->parent;
  return dynamic_cast<UI_WINDOW*>(o);
}

const UI_WINDOW* UI_WINDOW_OBJECT::TopWindow() const {
  const UI_WINDOW_OBJECT* o = this;
  while (o->parent) o = o->parent;
  return dynamic_cast<const UI_WINDOW*>(o);
}

UI_WINDOW_MANAGER* UI_WINDOW_OBJECT::WindowManager() const {
  const UI_WINDOW* top = TopWindow();
  return top ? top->windowManager : nullptr;
}

UI_EVENT_MANAGER* UI_WINDOW_OBJECT::EventManager() const {
  UI_WINDOW_MANAGER* wm = WindowManager();
  return wm ? wm->EventManager() : nullptr;
}

UI_DISPLAY* UI_WINDOW_OBJECT::Display() const {
  UI_WINDOW_MANAGER* wm = WindowManager();
  return wm ? wm->Display() : nullptr;
}

bool UI_WINDOW_OBJECT::IsCurrent() const {
  const UI_WINDOW_OBJECT* o = this;
  while (o->parent) {
    if (o->parent->Current() != o) return false;
    o = o->parent;
  }
  const UI_WINDOW* top = dynamic_cast<const UI_WINDOW*>(o);
  return top && top->active;
}

bool UI_WINDOW_OBJECT::Put(const UI_EVENT& event, bool atFront) const {
  UI_EVENT_MANAGER* em = EventManager();
  return em && em->Put(event, atFront);
}

void UI_WINDOW_OBJECT::PutValue() const {
  if (value != 0) Put(UI_EVENT(value));
}

EVENT_CODE UI_WINDOW_OBJECT::CallUser(const UI_EVENT& event, EVENT_CODE ccode) {
  if (!userFunction) return ccode;
  return userFunction(*this, event, ccode);
}

UI_HOT_TEXT ParseHotText(std::string_view text) {
  UI_HOT_TEXT out;
  out.shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '&' || c == '~') && out.hotIndex < 0 && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == c) {  // "&&" shows one '&'
        out.shown += c;
        ++i;
        continue;
      }
      out.hotIndex = static_cast<int>(out.shown.size());
      out.hotKey = static_cast<char>(next >= 'A' && next <= 'Z' ? next - 'A' + 'a' : next);
      continue;
    }
    out.shown += c;
  }
  return out;
}

}  // namespace qpt
