// Temporary files of the program (print grids, print files): made with
// mkstemp in a directory of the program's own, which only the user can
// read and which is made once a run (under $TMPDIR, else /tmp) and removed
// at exit when it is empty.
#pragma once

#include <cstdio>
#include <string>

namespace qpt::platform {

// The directory, made on first use; an empty text when it cannot be made.
const std::string& PrivateTempDirectory();

// A new file in it, open for reading and writing as bytes, under a name
// nobody else can guess or have made; path receives the name. nullptr, and
// path empty, when it cannot be made.
std::FILE* CreateTempFile(std::string& path);

// Where CreateTempFile makes files now: the directory put in place, else
// the private one, else where that one would be made ($TMPDIR or /tmp),
// for messages.
std::string TempFileDirectory();

// Makes the files in `directory` from now on (an empty text: the private
// directory again). Tests use it to play a disk that refuses new files.
void SetTempDirectory(const std::string& directory);

}  // namespace qpt::platform
