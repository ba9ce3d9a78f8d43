// The data file a program holds for saving. A program that loads a file,
// changes it and saves it (the interactive program, qpt set) holds the file
// it last loaded or saved, locked, for as long as it may still save it; so
// another such program loading or saving that file waits until it is let go
// (at most the wait given) and is refused after that. Programs that only
// read data files (dump, validate, diff, program) hold nothing and are
// never held up.
#pragma once

#include <chrono>
#include <string>

namespace qpt {

namespace platform {
class FileLock;
}

// From now on ReadDataFile and WriteDataFile hold the file they load or
// save, waiting at most `wait` for another holder.
void HoldDataFilesForSaving(std::chrono::milliseconds wait);
bool HoldingDataFiles();
// Lets go of the file held (File > New: nothing is open for saving).
void ReleaseHeldDataFile();
// Lets go, and holds nothing any more (the state a program starts in).
void StopHoldingDataFiles();

// For the readers and writers: before path is loaded or saved, lock gets it
// (or stays empty when it is held already, nothing is held, or there is no
// file to lock). False when another program holds it (errno EWOULDBLOCK).
bool LockForSaving(const std::string& path, platform::FileLock& lock);
// After a load or save of path that succeeded: path is the file held now
// (lock, when it holds that file, or else the file locked anew).
void KeepHeld(const std::string& path, platform::FileLock& lock);

}  // namespace qpt
