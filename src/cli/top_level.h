// The command line as a whole: what the first argument decides before the
// interactive program's own rule (a second character "t" for text mode, a
// data file to load) applies. None of it needs a terminal.
#pragma once

#include <optional>
#include <string>

namespace qpt::cli {

// Runs what the command line names and returns its exit status: --help,
// --version, help [COMMAND], a batch command, or a usage error (an unknown
// command or option, status 2). Nothing when the command line is the
// interactive program's: no argument, a two-character switch such as "-t",
// or a data file.
std::optional<int> RunCommandLine(int argc, char** argv);

// The text of qpt --help and of qpt --version.
std::string TopLevelHelp();
std::string VersionText();

}  // namespace qpt::cli
