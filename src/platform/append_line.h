// Appending a line to a log that several programs write at once (the fleet
// register): the whole line goes out in one write(2) to a file opened for
// appending, under an exclusive lock, so lines never mix and a crash never
// leaves part of one.
#pragma once

#include <string>
#include <string_view>

namespace qpt::platform {

// Appends line (which ends with a line end) to the regular file at path,
// made with mode 0644 when missing. `header` is written before it, in the
// same write, when the file is empty; a file whose last byte is not a line
// end (edited by hand) gets one first. A write the disk cuts short is taken
// back (the file cut to where it was). False, with the system's reason.
bool AppendLine(const std::string& path, std::string_view header, std::string_view line,
                std::string& error);

// Whether a line could be appended now: the file opens for appending (it is
// made, empty, when missing). False, with the system's reason.
bool CanAppend(const std::string& path, std::string& error);

}  // namespace qpt::platform
