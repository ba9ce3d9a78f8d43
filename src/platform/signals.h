// SIGTERM and SIGHUP end the program in order instead of killing it on the
// spot: the handler only records the signal and wakes the main loop.
#pragma once

namespace qpt::platform {

// Installs the handlers for SIGTERM and SIGHUP. Returns a descriptor that
// becomes readable when one arrives (for poll()), or -1 when it cannot be made.
// Installing again returns the same descriptor.
int InstallTerminationHandlers();

// Puts the handlers that were there before InstallTerminationHandlers back.
void RemoveTerminationHandlers();

// The signal that asked the program to end, or 0.
int TerminationSignal();

// Empties the wake-up descriptor after a wake; the recorded signal stays.
void DrainTerminationWakeup();

// Forgets a recorded signal (tests, and a program that has handled it).
void ClearTerminationSignal();

}  // namespace qpt::platform
