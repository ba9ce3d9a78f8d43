#include "datafile/held_file.h"

#include "platform/file_lock.h"

#include <cerrno>
#include <optional>

namespace qpt {
namespace {

std::optional<std::chrono::milliseconds> holdingWait;
platform::FileLock held;

}  // namespace

void HoldDataFilesForSaving(std::chrono::milliseconds wait) { holdingWait = wait; }

bool HoldingDataFiles() { return holdingWait.has_value(); }

void ReleaseHeldDataFile() { held.Release(); }

void StopHoldingDataFiles() {
  held.Release();
  holdingWait.reset();
}

bool LockForSaving(const std::string& path, platform::FileLock& lock) {
  if (!holdingWait || held.Covers(path)) return true;
  if (platform::LockFile(path, *holdingWait, lock) != platform::LockResult::kBusy) return true;
  errno = EWOULDBLOCK;
  return false;
}

void KeepHeld(const std::string& path, platform::FileLock& lock) {
  if (!holdingWait) return;
  if (lock.Held() && lock.Covers(path)) {
    held = std::move(lock);
    return;
  }
  if (held.Covers(path)) return;
  // A file put in the place of the one locked without a lock of its own
  // (where it was written directly): lock it as it is now.
  platform::FileLock now;
  if (platform::LockFile(path, std::chrono::milliseconds(0), now) ==
      platform::LockResult::kLocked) {
    held = std::move(now);
  }
}

}  // namespace qpt
