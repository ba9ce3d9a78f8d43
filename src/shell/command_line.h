// What the interactive command line chooses: only the display mode.
#pragma once

namespace qpt {

// True when there is at least one argument and the second character of the
// first one is "t" or "T" ("/t", "-T", ...): text mode, no graphics tried.
bool WantsTextMode(int argc, const char* const* argv);

}  // namespace qpt
