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

// Where a file that ships with the program is, given where it lies beside
// the program (the build tree, or a copy of the program with its files):
// there if it is there, else where an install puts it, found from the
// program's own directory so that an install under any root (DESTDIR, a
// package) finds its own: the data directory (share/qpt) for the help file,
// the configuration directory (/etc/qpt) for the password file. When
// neither is there, the installed place if its directory exists (to name
// in a message), else the place beside the program.
enum class Shipped { kData, kConfiguration };
std::string ShippedFile(const std::string& besideProgram, Shipped where);

}  // namespace qpt::platform
