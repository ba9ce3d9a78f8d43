// The main window's commands as a table: a range of event codes and the
// handler that carries them out. A command with no row does nothing; the
// modules that build a command add its row in main_commands.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "toolkit/event.h"

namespace qpt {

class MAIN_WINDOW;

using MainCommandHandler = EVENT_CODE (*)(MAIN_WINDOW& window, const UI_EVENT& event);

struct MainCommandRow {
  EVENT_CODE first;
  EVENT_CODE last;
  MainCommandHandler handler;
};

std::span<const MainCommandRow> MainCommandTable();

// The handler of a code, or nullptr.
MainCommandHandler FindMainCommand(EVENT_CODE code);

// Free memory the OS shell needs: it runs only with more than this.
inline constexpr std::uint64_t kShellMemory = 60000;

}  // namespace qpt
