#include "shell/application.h"

#include <cstdlib>
#include <filesystem>
#include <new>

#include "fields/text_format.h"
#include "forms/form_screen.h"
#include "link/io_msg.h"
#include "platform/beep.h"
#include "platform/memory.h"
#include "shell/exit_window.h"
#include "state/state.h"
#include "shell/yesno_window.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "toolkit/input_devices.h"
#include "toolkit/termination_device.h"
#include "utility/help_window.h"
#include "utility/form_print.h"
#include "utility/printer_port.h"

namespace qpt {

namespace {

UI_DISPLAY* beepDisplay = nullptr;

void DisplayBeep(int, int) {
  if (beepDisplay != nullptr) beepDisplay->Beep();
}

// Measures free memory and keeps the smallest figure seen.
void NoteFreeMemory() {
  const std::uint64_t now = platform::FreeMemory();
  if (now < smallestHeap) smallestHeap = now;
}

}  // namespace

namespace {

QPT_APPLICATION* oomApplication = nullptr;
std::unique_ptr<char[]> reserve;
constexpr std::size_t kReserveBytes = 256 * 1024;

void OnOutOfMemory() {
  std::set_new_handler(nullptr);  // a failure from here on is not ours to catch
  reserve.reset();
  if (oomApplication != nullptr) oomApplication->CloseForLackOfMemory();
  PrintHeapLines(stdout);
  std::exit(1);
}

}  // namespace

std::optional<std::string> LowMemoryWarning(std::uint64_t freeBytes) {
  if (freeBytes >= kWantedMemory) return std::nullopt;
  return FormatText("This application may require %lu of RAM, with only %lu of RAM  available. ",
                    static_cast<unsigned long>(kWantedMemory),
                    static_cast<unsigned long>(freeBytes));
}

std::string HelpFileName(const std::string& programPath) {
  std::filesystem::path path(programPath);
  path.replace_extension(".txt");
  return path.string();
}

void PrintHeapLines(std::FILE* out) {
  std::fprintf(out, "Smallest Heap %lu\n", static_cast<unsigned long>(smallestHeap));
  std::fprintf(out, "Heap at start %lu\n", static_cast<unsigned long>(heapAtStart));
  std::fprintf(out, "Heap at end   %lu\n", static_cast<unsigned long>(platform::FreeMemory()));
  std::fflush(out);
}

QPT_APPLICATION::QPT_APPLICATION(std::unique_ptr<UI_DISPLAY> display, UI_CLOCK* clock)
    : clock_(clock),
      startupWindowPalette_(WindowPalette()),
      startupBackground_(BackgroundPalette()),
      display_(std::move(display)) {
  beepDisplay = display_.get();
  platform::SetBeepSink(DisplayBeep);
}

QPT_APPLICATION::~QPT_APPLICATION() { TakeDown(); }

void QPT_APPLICATION::TakeDown() {
  if (oomApplication == this) InstallOutOfMemoryHandler(nullptr);
  helpWindow_.reset();
  if (windowManager_ != nullptr && messageWindow_ != nullptr &&
      windowManager_->errorSystem == messageWindow_.get()) {
    windowManager_->errorSystem = nullptr;
  }
  SetTheMessageWindow(nullptr);
  messageWindow_.reset();
  mainWindow_ = nullptr;
  forms_.reset();
  // Windows first: the editors of an open form still refer to the fields.
  windowManager_.reset();
  configuration_.reset();
  eventManager_.reset();
  platform::SetBeepSink(nullptr);
  beepDisplay = nullptr;
  display_.reset();
}

void QPT_APPLICATION::AddDevices() {
  // Keyboard, mouse, cursor, printer port, then the serial link. The
  // termination device comes last.
  eventManager_->Add(std::make_unique<UI_KEYBOARD>(*display_, D_ON));
  eventManager_->Add(std::make_unique<UI_MOUSE>(*display_, D_ON));
  eventManager_->DeviceState(E_MOUSE, DM_BUSY);
  eventManager_->Add(std::make_unique<UI_CURSOR>(*display_, D_OFF));
  eventManager_->Add(std::make_unique<PRINTER_PORT>(ReadPrinterPort()));
  eventManager_->Add(std::make_unique<IO_MSG>());
  eventManager_->Add(std::make_unique<TERMINATION_DEVICE>());
}

void ApplyStartupColours() {
  std::int16_t scheme = kToolkitColours;
  std::int16_t background = kToolkitColours;
  ReadSettingCode(kKeyForegroundPalette, scheme, kToolkitColours);
  ReadSettingCode(kKeyBackgroundPalette, background, kToolkitColours);
  ApplyColourSettings(scheme, background);
}

void QPT_APPLICATION::Start() {
  ApplyStartupColours();
  eventManager_ = std::make_unique<UI_EVENT_MANAGER>(
      display_.get(), UI_EVENT_MANAGER::kDefaultQueueSize, clock_);
  windowManager_ = std::make_unique<UI_WINDOW_MANAGER>(display_.get(), eventManager_.get(),
                                                       OpenExitWindow);
  AddDevices();
  messageWindow_ = std::make_unique<MESSAGE_WINDOW>();
  windowManager_->errorSystem = messageWindow_.get();
  SetTheMessageWindow(messageWindow_.get());
  if (auto warning = LowMemoryWarning(heapAtStart)) {
    messageWindow_->ShowText(windowManager_.get(), 0, "", " &OK ", "", *warning);
  }
  InstallOutOfMemoryHandler(this);
  InstallFormPrinting();
  auto main = std::make_unique<MAIN_WINDOW>();
  mainWindow_ = main.get();
  main->resetFields = [this] { ResetToDefaults(configuration_->Fields()); };
  main->startupWindowPalette = startupWindowPalette_;
  main->startupBackground = startupBackground_;
  if (setUpMainWindow) setUpMainWindow(*main);
  windowManager_->Add(std::move(main));
  display_->SetTitle(kMainTitle);  // the graphics window's caption
  // The field rules act on the forms' editors and on the Edit menu.
  forms_ = std::make_unique<FORM_FRAMEWORK>(
      *windowManager_,
      [](const std::string& title, const std::string& question, EVENT_CODE yes, EVENT_CODE no) {
        return std::make_unique<YESNO_WINDOW>(title, question, yes, no);
      },
      [this](std::string_view text, bool enable) {
        mainWindow_->LockEditItem(std::string(text), enable ? 1 : 0);
      });
  // The field dictionary and the item map come after the main window: the
  // start-up defaults of the rules lock Edit items in its menu. The help
  // window comes last; its macros read the fields.
  configuration_ = std::make_unique<CONFIGURATION>();
  mainWindow_->mapList = &configuration_->Map();
  mainWindow_->fieldList = &configuration_->Fields();
  helpWindow_ = std::make_unique<HELP_WINDOW>(helpFileName, configuration_->Fields(),
                                              kDefaultHelpTopic, *windowManager_);
}

int QPT_APPLICATION::Run() {
  UI_EVENT_MANAGER& em = *eventManager_;
  em.DeviceState(E_MOUSE, DM_NORMAL);  // start-up is over
  for (;;) {
    UI_EVENT event;
    if (devicesSuspended == 0) {
      em.Get(event, Q_NORMAL);
    } else if (em.Get(event, Q_NO_WAIT_NO_POLL) == S_NO_EVENT) {
      // The queued events are worked off: the devices come back.
      devicesSuspended = 0;
      em.DeviceState(E_KEY, D_ON);
      em.DeviceState(E_MOUSE, D_ON);
      em.DeviceState(E_MOUSE, DM_NORMAL);
      em.Get(event, Q_NORMAL);
    }
    if (const int sig = TerminationRequested(); sig != 0) return 128 + sig;
    if (Dispatch(event) == L_EXIT) return 0;
  }
}

EVENT_CODE QPT_APPLICATION::Dispatch(const UI_EVENT& event) {
  // The help window's closing lasts one pass: the window it uncovers takes
  // no commit from becoming current again.
  if (helpState == 1) helpState = 0;
  if (event.type == S_CLOSE && helpState != 0) helpState = 1;
  NoteFreeMemory();
  return windowManager_->Event(event);
}

void QPT_APPLICATION::CloseForLackOfMemory() {
  helpWindow_.reset();  // the help window goes first
  if (messageWindow_ != nullptr && windowManager_ != nullptr) {
    messageWindow_->ShowText(windowManager_.get(), 0, "", " &OK ", "",
                             "Heap Allocation problem : Closing Application");
  }
  if (display_ != nullptr) display_->Restore();
  PrintHeapLines(stdout);
  std::exit(1);
}


void InstallOutOfMemoryHandler(QPT_APPLICATION* app) {
  oomApplication = app;
  if (app == nullptr) {
    std::set_new_handler(nullptr);
    reserve.reset();
    return;
  }
  if (reserve == nullptr) reserve = std::make_unique<char[]>(kReserveBytes);
  std::set_new_handler(OnOutOfMemory);
}

}  // namespace qpt
