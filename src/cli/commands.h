// Batch commands: `qpt NAME ...` where NAME is in the table runs that command
// instead of the interactive program.
#pragma once

#include <span>

namespace qpt::cli {

// Exit statuses of every batch command.
enum ExitStatus : int {
  kExitDone = 0,
  kExitRejected = 1,  // a value or the validation was rejected
  kExitDifferent = 1, // qpt diff: the configurations differ
  kExitUsage = 2,
  kExitFile = 3,      // unreadable, not of this product, or not writable
  kExitLink = 4,      // the radio link, or the printer, failed
  kExitVerify = 5,    // the read-back after programming differs from what was written
  kExitPartly = 6,    // the radio was left partly programmed
};

struct Command {
  const char* name;
  const char* summary;
  int (*run)(int argc, char** argv);  // argv[0] is the command name
};

// Every command, in the order the help lists them.
std::span<const Command> Commands();

// The command named by argv[1], or nullptr when argv[1] names none.
const Command* FindCommand(int argc, char** argv);

}  // namespace qpt::cli
