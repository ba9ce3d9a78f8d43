// SIGTERM and SIGHUP, and for a batch command SIGINT, end the program in
// order instead of killing it on the spot: the handler only records the
// signal and wakes whoever waits (the main loop, a batch radio run, the
// simulated radio). One mechanism for every part of the program.
#pragma once

namespace qpt::platform {

// Installs the handlers for SIGTERM and SIGHUP, and for SIGINT too when
// `interrupt` is set: a batch command stops on Ctrl+C, while the interactive
// program reads Ctrl+C as a key. Returns a descriptor that becomes readable
// when a signal arrives (for poll()), or -1 when it cannot be made. The first
// installation forgets a signal recorded before; installing again returns
// the same descriptor (and adds SIGINT when asked).
int InstallTerminationHandlers(bool interrupt = false);

// Puts the handlers that were there before InstallTerminationHandlers back.
void RemoveTerminationHandlers();

// The signal that asked the program to end, or 0.
int TerminationSignal();

// Empties the wake-up descriptor after a wake; the recorded signal stays.
void DrainTerminationWakeup();

// Forgets a recorded signal (tests, and a program that has handled it).
void ClearTerminationSignal();

}  // namespace qpt::platform
