#include "platform/beep.h"

#include <unistd.h>

namespace qpt::platform {

namespace {

// A terminal cannot choose pitch or length: ring its bell.
void TerminalBell(int, int) {
  if (isatty(STDOUT_FILENO) == 1) {
    const char bell = '\a';
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, &bell, 1);
  }
}

BeepSink installedSink = nullptr;

}  // namespace

void Beep() {
  constexpr int kHz = 200;
  constexpr int kMs = 100;
  (installedSink != nullptr ? installedSink : TerminalBell)(kHz, kMs);
}

BeepSink SetBeepSink(BeepSink sink) {
  BeepSink previous = installedSink;
  installedSink = sink;
  return previous;
}

}  // namespace qpt::platform
