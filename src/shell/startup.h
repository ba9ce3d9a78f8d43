// The interactive program: start-up, main loop and shutdown.
#pragma once

namespace qpt {

// The smallest terminal the program is drawn in: the 80 columns of its
// screen, and the 24 lines the tallest form needs (24 is the usual default).
// A smaller one, like no terminal, ends the program at once with status 1.
inline constexpr int kLeastColumns = 80;
inline constexpr int kLeastLines = 24;

// Runs the interactive program for the command line; returns the exit code.
int RunInteractive(int argc, char** argv);

}  // namespace qpt
