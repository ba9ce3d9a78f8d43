// The interactive program: start-up, main loop and shutdown.
#pragma once

namespace qpt {

// Runs the interactive program for the command line; returns the exit code.
int RunInteractive(int argc, char** argv);

}  // namespace qpt
