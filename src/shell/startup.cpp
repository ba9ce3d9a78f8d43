#include "shell/startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datafile/configuration_file.h"
#include "datafile/held_file.h"
#include "platform/beep.h"
#include "platform/memory.h"
#include "platform/program_path.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/message_window.h"
#include "shell/password_window.h"
#include "state/state.h"
#include "toolkit/display/terminal_display.h"

namespace qpt {

namespace {

// Graphics when asked for and a graphical display opens; the terminal
// otherwise, and always with the text-mode switch. A graphical display that
// is there but cannot be used is named before the terminal takes over; a
// terminal that cannot show the program is said in whyNot.
std::unique_ptr<UI_DISPLAY> ChooseDisplay(bool textMode, std::string& whyNot) {
  if (!textMode) {
    std::string noGraphics;
    if (auto graphics = CreateGraphicsDisplay(&noGraphics);
        graphics != nullptr && graphics->Installed()) {
      return graphics;
    }
    if (!noGraphics.empty()) {
      std::fprintf(stderr, "qpt: graphics is not available: %s; running in the terminal\n",
                   noGraphics.c_str());
    }
  }
  auto terminal = CreateTerminalDisplay(&whyNot);
  if (terminal != nullptr && terminal->Installed() &&
      (terminal->Columns() < kLeastColumns || terminal->Lines() < kLeastLines)) {
    whyNot = "the terminal is " + std::to_string(terminal->Columns()) + " x " +
             std::to_string(terminal->Lines()) + " characters and the program needs " +
             std::to_string(kLeastColumns) + " x " + std::to_string(kLeastLines) +
             " (make the window larger)";
    return nullptr;  // the terminal is given back as it was
  }
  return terminal;
}

// Start-up with a data file: File > Load of it before the first key. The
// main window takes its name; a file that cannot be loaded is reported and
// the defaults stay.
void LoadStartupFile(QPT_APPLICATION& app, const std::string& path) {
  std::string message;
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  if (LoadConfiguration(app.Configuration().Fields(), app.Configuration().Map(), path,
                        message) == 0) {
    app.MainWindow().SetFileName(ec ? path : full);
    platform::Beep();
  } else {
    ShowMessage(&app.WindowManager(), 0, "", " &OK ", "", "%s", message.c_str());
  }
  app.EventManager().Put(UI_EVENT(S_REDISPLAY));  // the screen without the box
}

}  // namespace

int RunInteractive(int argc, char** argv) {
  heapAtStart = platform::FreeMemory();
  smallestHeap = platform::FreeMemory();
  const std::string helpFile = platform::ShippedFile(
      HelpFileName(platform::ProgramPath(argc > 0 ? argv[0] : nullptr)), platform::Shipped::kData);
  std::string whyNot;
  std::unique_ptr<UI_DISPLAY> display = ChooseDisplay(WantsTextMode(argc, argv), whyNot);
  if (display == nullptr || !display->Installed()) {
    display.reset();
    std::fprintf(stderr,
                 "qpt: the interactive program cannot start: %s\n"
                 "qpt: the batch commands need no terminal: qpt --help lists them\n",
                 whyNot.empty() ? "no terminal or graphical display was found" : whyNot.c_str());
    return 1;
  }
  int status = 0;
  {
    QPT_APPLICATION app(std::move(display));
    app.helpFileName = helpFile;
    // A settings file that is not read is told once the screen is up.
    std::string settingsNotice;
    const SettingsNotice toStandardError =
        SetSettingsNotice([&settingsNotice](const std::string& text) { settingsNotice = text; });
    const std::string passwords = PasswordFilePath();
    app.setUpMainWindow = [&passwords](MAIN_WINDOW& main) { UsePasswordFile(main, passwords); };
    app.Start();
    const auto tell = [&app](const std::string& text) {
      ShowMessage(&app.WindowManager(), 0, "", " &OK ", "", "%s", text.c_str());
    };
    SetSettingsNotice(tell);
    // The file open for saving is held against changes by other programs;
    // one held by another is waited for a moment only.
    HoldDataFilesForSaving(std::chrono::seconds(1));
    if (auto file = StartupDataFile(argc, argv)) LoadStartupFile(app, *file);
    if (!settingsNotice.empty()) {
      tell(settingsNotice);
      app.EventManager().Put(UI_EVENT(S_REDISPLAY));  // the screen without the box
    }
    status = app.Run();
    SetSettingsNotice(toStandardError);
  }
  PrintHeapLines(stdout);
  return status;
}

}  // namespace qpt
