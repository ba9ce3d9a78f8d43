// Where the running program lives: the files that ship with it (help text,
// password file) sit beside it.
#pragma once

#include <string>

namespace qpt::platform {

// The running executable's path (/proc/self/exe), else `argv0` as given,
// else "qpt".
std::string ProgramPath(const char* argv0 = nullptr);

// The directory of ProgramPath(), without a trailing "/" ("." when it has
// none).
std::string ProgramDirectory();

}  // namespace qpt::platform
