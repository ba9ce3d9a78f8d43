#include "toolkit/frame.h"

#include "toolkit/canvas.h"
#include "toolkit/display/display.h"
#include "toolkit/window.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {
bool WindowActive(const UI_WINDOW_OBJECT& o) {
  const UI_WINDOW* top = o.TopWindow();
  return top && top->active;
}
}  // namespace

UI_BORDER::UI_BORDER() : UI_WINDOW_OBJECT(0, 0, 0, 0) { AddBaseKind(ID_BORDER); }

void UI_BORDER::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  canvas.Box(area, WindowActive(*this) ? palette_.border : palette_.borderInactive);
}

UI_TITLE::UI_TITLE(std::string text) : UI_WINDOW_OBJECT(0, 0, 0, 1), text_(std::move(text)) {
  AddBaseKind(ID_TITLE);
}

EVENT_CODE UI_TITLE::Event(const UI_EVENT&) { return S_UNKNOWN; }

void UI_TITLE::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const UI_ATTRIBUTE attr = WindowActive(*this) ? palette_.title : palette_.titleInactive;
  canvas.Fill(area, attr);
  const int width = static_cast<int>(DecodeUtf8(text_).size());
  const int column = area.left + std::max(0, (area.Width() - width) / 2);
  canvas.Text(column, area.top, text_, attr);
}

std::vector<UI_SYSTEM_BUTTON::ITEM> UI_SYSTEM_BUTTON::DefaultItems() {
  return {{"&Move", S_MOVE}, {"&Close", S_CLOSE}};
}

UI_SYSTEM_BUTTON::UI_SYSTEM_BUTTON(std::vector<ITEM> items)
    : UI_WINDOW_OBJECT(0, 0, 3, 1), menu_(std::make_unique<UI_POPUP_MENU>()) {
  AddBaseKind(ID_SYSTEM_BUTTON);
  for (auto& item : items) {
    if (item.text.empty()) {
      menu_->Add(UI_POPUP_ITEM::Separator());
    } else {
      menu_->Add(std::move(item.text), item.value);
    }
  }
}

void UI_SYSTEM_BUTTON::SetPalette(const UI_PALETTE& palette) {
  UI_WINDOW_OBJECT::SetPalette(palette);
  menu_->SetPalette(palette);
}

void UI_SYSTEM_BUTTON::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const UI_ATTRIBUTE attr = WindowActive(*this) ? palette_.title : palette_.titleInactive;
  canvas.Text(area.left, area.top, "[-]", attr);
}

void UI_SYSTEM_BUTTON::Open() {
  UI_WINDOW* top = TopWindow();
  if (!top) return;
  const UI_REGION area = ScreenRegion();
  menu_->Open(this, area.left, area.top + 1);
  top->SetPopup(menu_.get());
}

EVENT_CODE UI_SYSTEM_BUTTON::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (ccode == L_BEGIN_SELECT || (ccode == L_SELECT && !event.IsMouse())) {
    if (menu_->IsOpen()) {
      menu_->Close();
    } else {
      Open();
    }
    return ccode;
  }
  return S_UNKNOWN;
}

UI_MAXIMIZE_BUTTON::UI_MAXIMIZE_BUTTON() : UI_WINDOW_OBJECT(0, 0, 3, 1) {
  AddBaseKind(ID_MAXIMIZE_BUTTON);
}

void UI_MAXIMIZE_BUTTON::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  const UI_ATTRIBUTE attr = WindowActive(*this) ? palette_.title : palette_.titleInactive;
  const UI_WINDOW* window = parent;
  canvas.Text(area.left, area.top, window && window->Maximized() ? "[v]" : "[^]", attr);
}

EVENT_CODE UI_MAXIMIZE_BUTTON::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (ccode != L_BEGIN_SELECT && !(ccode == L_SELECT && !event.IsMouse())) return S_UNKNOWN;
  if (parent) parent->Event(UI_EVENT(S_MAXIMIZE));
  return ccode;
}

UI_STATUS_LINE::UI_STATUS_LINE(std::string text)
    : UI_WINDOW_OBJECT(0, 0, 0, 1), text_(std::move(text)) {
  AddBaseKind(ID_STATUS_LINE);
}

void UI_STATUS_LINE::Draw(UI_CANVAS& canvas, const UI_REGION& area) {
  canvas.Fill(area, palette_.status);
  canvas.Text(area.left + 1, area.top, text_, palette_.status);
}

void UI_STATUS_LINE::SetText(std::string text) {
  text_ = std::move(text);
  if (UI_WINDOW_MANAGER* wm = WindowManager()) wm->Draw();
}

}  // namespace qpt
