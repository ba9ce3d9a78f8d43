// The interactive program's objects, made in start-up order and taken down
// in shutdown order, and the main loop that runs between the two.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "datafile/configuration_file.h"
#include "shell/main_window.h"
#include "shell/message_window.h"
#include "toolkit/clock.h"
#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"
#include "toolkit/palette.h"
#include "toolkit/window_manager.h"

namespace qpt {

class FORM_FRAMEWORK;
class HELP_WINDOW;

// Free memory below which start-up warns.
inline constexpr std::uint64_t kWantedMemory = 150000;

// The low-memory warning for a figure, or nothing when there is enough.
std::optional<std::string> LowMemoryWarning(std::uint64_t freeBytes);

// The help file: the program's own path with its extension made ".txt".
std::string HelpFileName(const std::string& programPath);

// Start-up's colours: FGRNDPALETTE and BGRNDPALETTE read from the settings
// file and applied to the toolkit's palettes (255, "ZINC", keeps its own).
void ApplyStartupColours();

// The three heap lines of the shutdown.
void PrintHeapLines(std::FILE* out);

class QPT_APPLICATION {
 public:
  // Takes the display start-up chose; the clock is the system's unless a
  // test gives its own.
  explicit QPT_APPLICATION(std::unique_ptr<UI_DISPLAY> display, UI_CLOCK* clock = nullptr);
  // Shutdown: message window, then window manager with its windows, event
  // manager with its devices, and the display last (the terminal comes back).
  ~QPT_APPLICATION();
  QPT_APPLICATION(const QPT_APPLICATION&) = delete;
  QPT_APPLICATION& operator=(const QPT_APPLICATION&) = delete;

  // The colour settings first, before anything is drawn; then from the
  // event manager to the main window: everything the loop needs. Warns (and
  // waits for " &OK ") when heapAtStart is below kWantedMemory.
  void Start();

  // The main loop: one event a pass until the window manager returns L_EXIT
  // or a termination signal arrives. Returns the exit status: 0, or 128 plus
  // the signal's number.
  int Run();
  // One pass of the loop for an event taken from the queue: the help state
  // steps, the smallest free memory is noted, and the window manager gets
  // the event. Returns the window manager's code.
  EVENT_CODE Dispatch(const UI_EVENT& event);

  // Out of memory: takes the help window down, tells the user and ends the
  // program with exit status 1. Never returns.
  [[noreturn]] void CloseForLackOfMemory();

  UI_DISPLAY& Display() { return *display_; }
  UI_EVENT_MANAGER& EventManager() { return *eventManager_; }
  UI_WINDOW_MANAGER& WindowManager() { return *windowManager_; }
  MESSAGE_WINDOW& MessageWindow() { return *messageWindow_; }
  MAIN_WINDOW& MainWindow() { return *mainWindow_; }
  // The field list and the map list over it, made during Start.
  CONFIGURATION& Configuration() { return *configuration_; }
  // The help system, made last by Start from helpFileName.
  HELP_WINDOW& HelpWindow() { return *helpWindow_; }

  // The palettes as they were when the application was made, before Start
  // applied the settings (for the colours window).
  const UI_PALETTE& StartupWindowPalette() const { return startupWindowPalette_; }
  const UI_BACKGROUND& StartupBackground() const { return startupBackground_; }
  std::string helpFileName;
  // Wires the main window up before it is shown (its first activation asks
  // for the password): the password window, the field reset of New.
  std::function<void(MAIN_WINDOW&)> setUpMainWindow;

 private:
  void AddDevices();
  void TakeDown();

  UI_CLOCK* clock_;
  UI_PALETTE startupWindowPalette_;
  UI_BACKGROUND startupBackground_;
  std::unique_ptr<UI_DISPLAY> display_;
  std::unique_ptr<UI_EVENT_MANAGER> eventManager_;
  std::unique_ptr<UI_WINDOW_MANAGER> windowManager_;
  std::unique_ptr<MESSAGE_WINDOW> messageWindow_;
  std::unique_ptr<FORM_FRAMEWORK> forms_;
  std::unique_ptr<CONFIGURATION> configuration_;
  std::unique_ptr<HELP_WINDOW> helpWindow_;
  MAIN_WINDOW* mainWindow_ = nullptr;  // owned by the window manager
};

// Installs the out-of-memory handler for `app` (nullptr removes it). A
// reserve is held back from the start so the last message can still be made.
void InstallOutOfMemoryHandler(QPT_APPLICATION* app);

}  // namespace qpt
