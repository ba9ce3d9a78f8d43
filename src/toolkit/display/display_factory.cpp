#include <cstdlib>

#include "toolkit/display/display.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/display/terminal_display.h"
#if QPT_HAVE_SDL2
#include "toolkit/display/sdl_display.h"
#endif

namespace qpt {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<UI_DISPLAY> CreateGraphicsDisplay(std::string* whyNot) {
  if (whyNot) whyNot->clear();
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return nullptr;
#if QPT_HAVE_SDL2
  std::string problem;
  if (auto window = UI_SDL_DISPLAY::Open(SDL_DISPLAY_OPTIONS{}, &problem)) return window;
  if (whyNot) *whyNot = problem;
  return nullptr;
#else
  if (whyNot) *whyNot = "this build of the program has no graphics (it was built without SDL2)";
  return nullptr;
#endif
}

std::unique_ptr<UI_DISPLAY> CreateDisplay(DisplayKind kind) {
  switch (kind) {
    case DisplayKind::kTerminal: return CreateTerminalDisplay();
    case DisplayKind::kHeadlessText: return UI_HEADLESS_DISPLAY::Text();
    case DisplayKind::kHeadlessGraphics: return UI_HEADLESS_DISPLAY::Graphics();
    case DisplayKind::kGraphicsWindow: return CreateGraphicsDisplay();
  }
  return nullptr;
}

}  // namespace qpt
