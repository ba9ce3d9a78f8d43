#include "toolkit/display/display.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/display/terminal_display.h"

namespace qpt {

std::unique_ptr<UI_DISPLAY> CreateDisplay(DisplayKind kind) {
  switch (kind) {
    case DisplayKind::kTerminal: return CreateTerminalDisplay();
    case DisplayKind::kHeadlessText: return UI_HEADLESS_DISPLAY::Text();
    case DisplayKind::kHeadlessGraphics: return UI_HEADLESS_DISPLAY::Graphics();
    case DisplayKind::kGraphicsWindow: return nullptr;  // the SDL2 window comes later
  }
  return nullptr;
}

}  // namespace qpt
