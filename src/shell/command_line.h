// What the interactive command line chooses: the display mode, and a data
// file to start with.
#pragma once

#include <optional>
#include <string>

namespace qpt {

// True when there is at least one argument and the second character of the
// first one is "t" or "T" ("/t", "-T", ...): text mode, no graphics tried.
bool WantsTextMode(int argc, const char* const* argv);

// The data file to load at start-up: the argument after the mode switch
// ("qpt -t radio.dat"), or the only argument when it is no switch of two
// characters ("qpt radio.dat"). Nothing without one.
std::optional<std::string> StartupDataFile(int argc, const char* const* argv);

}  // namespace qpt
