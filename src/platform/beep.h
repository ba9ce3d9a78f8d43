// The short tone that goes with every message and with a confirmed success.
#pragma once

namespace qpt::platform {

// Something that can make a tone of `hz` for `ms` milliseconds.
using BeepSink = void (*)(int hz, int ms);

// 200 Hz for 100 ms through the installed sink.
void Beep();

// Installs the sink every later Beep goes to (a display that can make a
// tone, or a test); nullptr puts the default back: the terminal bell when
// standard output is a terminal, otherwise silence. Returns the sink that was
// installed before.
BeepSink SetBeepSink(BeepSink sink);

}  // namespace qpt::platform
