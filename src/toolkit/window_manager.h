// The window manager: the windows on the screen, front first. It hands every
// event to the front window (or, for a click, to the window under the mouse
// unless a modal window is in front), closes windows on S_CLOSE, runs the
// exit function on L_EXIT_FUNCTION and returns L_EXIT to end the
// application. After every event it draws the screen and flushes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/window.h"

namespace qpt {

class UI_DISPLAY;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;

// Shows error texts and asks questions (the program installs its message
// window).
class UI_ERROR_SYSTEM {
 public:
  virtual ~UI_ERROR_SYSTEM() = default;
  virtual void ReportError(UI_WINDOW_MANAGER& windowManager, const std::string& text) = 0;
  // Asks with " &OK " and "&Cancel"; true for " &OK ". One that cannot ask
  // answers as "&Cancel" would.
  virtual bool AskQuestion(UI_WINDOW_MANAGER&, const std::string&) { return false; }
};

// Shows help for a help context (the program installs its help window).
class UI_HELP_SYSTEM {
 public:
  virtual ~UI_HELP_SYSTEM() = default;
  virtual void DisplayHelp(UI_WINDOW_MANAGER& windowManager, std::int16_t helpContext) = 0;
};

class UI_WINDOW_MANAGER {
 public:
  using EXIT_FUNCTION = std::function<EVENT_CODE(UI_WINDOW_MANAGER&)>;

  UI_WINDOW_MANAGER(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                    EXIT_FUNCTION exitFunction = {});
  ~UI_WINDOW_MANAGER();  // deletes the windows it owns
  UI_WINDOW_MANAGER(const UI_WINDOW_MANAGER&) = delete;
  UI_WINDOW_MANAGER& operator=(const UI_WINDOW_MANAGER&) = delete;

  // Adds in front and makes current: the window behind gets S_NON_CURRENT;
  // the new one S_CREATE (its first time) and S_CURRENT. Adding a window that
  // is already here brings it to the front.
  UI_WINDOW* Add(std::unique_ptr<UI_WINDOW> window);  // the manager owns it
  UI_WINDOW* Add(UI_WINDOW* window);                  // the caller keeps it
  // Unlinks without deleting; returns the window when the manager owned it.
  // The window gets S_HIDE; the one now in front S_CURRENT.
  std::unique_ptr<UI_WINDOW> Subtract(UI_WINDOW* window);

  // Handles one event; returns its code (L_EXIT ends the application).
  EVENT_CODE Event(const UI_EVENT& event);

  // Front first.
  const std::vector<UI_WINDOW*>& Windows() const { return windows_; }
  UI_WINDOW* First() const { return windows_.empty() ? nullptr : windows_.front(); }
  bool Contains(const UI_WINDOW* window) const;

  // Draws every window, back to front, over the background, then flushes.
  void Draw(bool all = false);

  UI_DISPLAY* Display() const { return display_; }
  UI_EVENT_MANAGER* EventManager() const { return eventManager_; }
  void SetExitFunction(EXIT_FUNCTION f) { exitFunction_ = std::move(f); }

  UI_ERROR_SYSTEM* errorSystem = nullptr;
  UI_HELP_SYSTEM* helpSystem = nullptr;
  // Reports an error through the error system (nothing without one).
  void ReportError(const std::string& text);
  // Asks through the error system; false without one.
  bool AskQuestion(const std::string& text);

 private:
  struct Held {
    UI_WINDOW* window;
    std::unique_ptr<UI_WINDOW> owned;
  };
  UI_WINDOW* AddHeld(UI_WINDOW* window, std::unique_ptr<UI_WINDOW> owned);
  void Close(UI_WINDOW* window);
  void Activate(UI_WINDOW* previousFront);
  EVENT_CODE ToWindow(UI_WINDOW* window, const UI_EVENT& event);
  UI_WINDOW* WindowAt(UI_POSITION where) const;
  void CollectGarbage();

  UI_DISPLAY* display_;
  UI_EVENT_MANAGER* eventManager_;
  EXIT_FUNCTION exitFunction_;
  std::vector<UI_WINDOW*> windows_;
  std::vector<Held> held_;                       // every window added and kept
  std::vector<std::unique_ptr<UI_WINDOW>> dead_;  // closed, deleted when safe
  int depth_ = 0;
};

}  // namespace qpt
