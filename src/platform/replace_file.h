// Replacing a file's contents so that a failure never leaves it half written.
#pragma once

#include <string>
#include <string_view>

namespace qpt::platform {

// Writes contents to a new file in the target's directory and renames it over
// the target only once every byte is on the disk; a link is followed to the
// file it names, and an existing file keeps its permissions. A target that
// exists but is not writable is refused, as opening it would be. A target
// that is not a regular file (a device, a pipe) is written directly.
// Returns true when the target holds contents; on failure the target is as
// it was, no temporary file is left behind, and errno tells why.
bool ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace qpt::platform
