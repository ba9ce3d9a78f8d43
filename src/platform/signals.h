// SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1 and SIGUSR2 end the program in
// order instead of killing it on the spot (a radio taken out of programming
// mode, the terminal given back, exit status 128 + the signal): the handler
// only records the signal and wakes whoever waits (the main loop, a batch
// radio run, the simulated radio). SIGPIPE is ignored: a write into a closed
// pipe fails and says so. One mechanism for every part of the program.
#pragma once

namespace qpt::platform {

// Installs the handlers. Returns a descriptor that becomes readable when a
// signal arrives (for poll()), or -1 when it cannot be made. The first
// installation forgets a signal recorded before; installing again returns
// the same descriptor.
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
