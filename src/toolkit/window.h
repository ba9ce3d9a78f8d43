// A window: a window object that holds other objects in order, with one of
// them current. Top-level windows are given to the window manager; a window
// added to another window is a sub-window (a group is one too).
//
// Frame objects (border, title, system and maximise buttons, pull-down menu,
// status line) are added like any object; they take the window's edge lines
// and what is left is the client area where the other objects' regions are
// measured from. With a border, the title line is the top border line.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/window_object.h"

namespace qpt {

class UI_PULLDOWN_MENU;

// Advanced flags of a window (given to the window manager).
inline constexpr std::uint16_t WOAF_NO_DESTROY = 0x0010;  // not deleted when closed
inline constexpr std::uint16_t WOAF_MODAL = 0x0100;
inline constexpr std::uint16_t WOAF_NO_CLOSE = 0x0200;    // cannot be closed

class UI_WINDOW : public UI_WINDOW_OBJECT {
 public:
  // Cells on the screen (or in the holder's client area). A width or height
  // of 0 or less leaves that many cells free at the far edge of the screen.
  UI_WINDOW(int left, int top, int width, int height, std::uint16_t advanced = 0,
            std::int16_t helpContext = 0, std::uint16_t options = WOF_NO_FLAGS);
  ~UI_WINDOW() override;

  // Adds at the end of the objects; the window owns it. The first object that
  // can take the focus becomes current when the window is shown.
  UI_WINDOW_OBJECT* Add(std::unique_ptr<UI_WINDOW_OBJECT> object);
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    Add(std::move(object));
    return raw;
  }
  // Unlinks without deleting; gives the object back.
  std::unique_ptr<UI_WINDOW_OBJECT> Subtract(UI_WINDOW_OBJECT* object);
  // Deletes every object (frame objects too).
  void Destroy();

  const std::vector<std::unique_ptr<UI_WINDOW_OBJECT>>& Objects() const { return objects_; }
  int Index(const UI_WINDOW_OBJECT* object) const;  // -1 when not held
  UI_WINDOW_OBJECT* Get(int index) const;
  int Count() const { return static_cast<int>(objects_.size()); }

  // The current object of this window (it may be a sub-window).
  UI_WINDOW_OBJECT* Current() const { return current_; }
  // Makes an object current: the old one gets S_FOCUS_LOST, the new one
  // S_CURRENT (when this window is itself current); holders of this window
  // make it their current object too.
  void SetCurrent(UI_WINDOW_OBJECT* object);
  // The innermost current object (through sub-windows).
  UI_WINDOW_OBJECT* CurrentLeaf() const;
  // Moves the focus to the next (or previous) object that can take it, into
  // and out of sub-windows, wrapping at the end; false when there is none.
  bool MoveFocus(bool forward);
  // The object (innermost) at a screen position, or nullptr; frame
  // objects are looked up apart.
  UI_WINDOW_OBJECT* ObjectAt(UI_POSITION where);
  UI_WINDOW_OBJECT* FrameObjectAt(UI_POSITION where);
  // Makes an object held anywhere in this window current (SetCurrent on each
  // holder).
  static void Focus(UI_WINDOW_OBJECT* object);
  // Whether the object and every window holding it are selectable.
  static bool Reachable(const UI_WINDOW_OBJECT& object);

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  void DrawOverlay(UI_CANVAS& canvas) override;
  bool TakesFocus() const override { return true; }
  void SetPalette(const UI_PALETTE& palette) override;  // to every object too

  // Title text (empty without a title object).
  std::string Text() const override;
  UI_PULLDOWN_MENU* Menu() const;

  std::uint16_t advanced;
  bool Modal() const { return (advanced & WOAF_MODAL) != 0; }

  // The client area on the screen, and the lines the frame objects take.
  UI_REGION ClientRegion() const;
  UI_REGION FrameTopLine() const;   // title line
  UI_REGION MenuLine() const;       // empty without a menu
  UI_REGION StatusLine() const;     // empty without a status line
  // Where a frame object of this window sits on the screen.
  UI_REGION FrameArea(const UI_WINDOW_OBJECT& frame) const;
  // The region on the screen that its objects are clipped to.
  UI_REGION ClipRegion() const;

  // Maximising: the region the window returns to.
  UI_REGION restoreRegion;
  bool Maximized() const { return maximized_; }
  void Maximize();
  void Restore();

  // Scrolling the client area (sub-windows and big forms).
  int scrollColumn = 0, scrollLine = 0;
  // Scrolls so that an object held here is inside the client area.
  void ScrollToShow(const UI_WINDOW_OBJECT* object);

  // An object whose drop-down part (menu, list) is open takes the keys
  // first and draws over everything.
  void SetPopup(UI_WINDOW_OBJECT* owner) { popup_ = owner; }
  UI_WINDOW_OBJECT* Popup() const { return popup_; }

  // Set by the window manager.
  UI_WINDOW_MANAGER* windowManager = nullptr;
  bool shown = false;     // has had S_CREATE
  bool active = false;    // the front window (or held by it)

  // Resolves a region given with width/height 0 or less against the screen.
  void Resolve(int columns, int lines);

 protected:
  // What the window does with a logical code none of its objects took.
  virtual EVENT_CODE WindowEvent(const UI_EVENT& event, EVENT_CODE ccode);
  // Presses the object whose hot key is `key` (menu first with Alt).
  bool HotKeyPress(char key, bool alt);
  // Moves the focus to an object and hands it a positioned event.
  EVENT_CODE PositionedEvent(const UI_EVENT& event, EVENT_CODE ccode);

 private:
  void Create();
  void PickFirst();  // the first object that can take the focus becomes current
  bool Has(KIND_CODE kind) const;
  bool Boxed() const;
  bool HasTopLine() const;
  void CollectFocusable(std::vector<UI_WINDOW_OBJECT*>& out);
  void SetCurrentLocal(UI_WINDOW_OBJECT* object);
  void MoveStep(int dx, int dy);

  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> objects_;
  UI_WINDOW_OBJECT* current_ = nullptr;
  UI_WINDOW_OBJECT* popup_ = nullptr;
  bool maximized_ = false;
  bool moving_ = false;
  int widthFromEdge_ = 0, heightFromEdge_ = 0;  // for width/height <= 0
  bool resolveWidth_ = false, resolveHeight_ = false;
};

// A group: a sub-window with a box and a title on its top edge.
class UI_GROUP : public UI_WINDOW {
 public:
  UI_GROUP(int left, int top, int width, int height, std::string title,
           std::uint16_t options = WOF_NO_FLAGS);
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  std::string Text() const override { return title_; }

 private:
  std::string title_;
};

}  // namespace qpt
