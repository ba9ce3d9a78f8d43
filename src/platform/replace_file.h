// Replacing a file's contents so that a failure never leaves it half written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qpt::platform {

class FileLock;

// Writes contents to a new file in the target's directory and puts it in the
// target's place only once every byte is on the disk; a link is followed to
// the file it names. The new file is made with the target's permissions (a
// new target: as the umask allows), never wider for a moment. Where the file
// system allows, it has no name until it takes the target's place, so a
// program killed meanwhile leaves nothing behind; elsewhere it has a short
// hidden name of its own beside the target (whatever the target's length).
// A target that exists but is not writable is refused, as opening it would
// be. A target that is not a regular file (a device, a pipe) is written
// directly, without waiting for a pipe that has no reader.
// When `keep` is given, the new file is locked before it takes the target's
// place, and keep holds it afterwards.
// Returns true when the target holds contents; on failure the target is as
// it was, no temporary file is left behind, and errno tells why.
bool ReplaceFile(const std::string& path, std::string_view contents, FileLock* keep = nullptr);

// The calls a replacement makes that a disk can fail, and whether unnamed
// files are tried: tests put others in place to play a full disk or a file
// system without unnamed files. Returns the ones that were in place.
struct ReplaceCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size) = nullptr;  // null: the real one
  bool unnamed = true;
};
ReplaceCalls SetReplaceCalls(const ReplaceCalls& calls);

}  // namespace qpt::platform
