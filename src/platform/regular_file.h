// Reading a small file whole, without ever waiting on it: what a name that
// should be a settings or data file turns out to be (a pipe, a device, a
// link to /dev/urandom, a huge file) must not hang or swamp the program.
#pragma once

#include <cstddef>
#include <string>

namespace qpt::platform {

enum class FileRead {
  kRead,        // text holds the whole file
  kMissing,     // nothing of that name (or a link to nothing)
  kNotRegular,  // a directory, pipe, device or socket: not read at all
  kTooLarge,    // a regular file of more than the bytes allowed: not read
  kFailed,      // could not be opened or read; errno tells why
};

// Reads the file at path (a link is followed) when it is a regular file of
// at most maxBytes. Opening never blocks, so a pipe without a writer is
// refused at once. On anything but kRead, text is empty.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text);

// Whether path names something that is there but is not a regular file (a
// link followed): a directory, pipe, device or socket.
bool IsOtherThanRegularFile(const std::string& path);

}  // namespace qpt::platform
