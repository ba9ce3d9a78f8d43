// A radio read or program run without a window, for the batch commands: the
// same procedure and IO_MSG as the radio window, driven by a headless event
// manager. Progress goes to standard error (a bar on a terminal), messages
// as lines.
#pragma once

#include <string>

#include "link/program_report.h"
#include "toolkit/event.h"

namespace qpt {

class MAPLIST;

struct RadioBatchResult {
  bool done = false;        // the run finished (for a program run: and verified if asked)
  std::string message;      // the failure or stop message (already shown)
  std::string systemError;  // what the system said about the port, or empty
  bool interrupted = false;
  ProgramReport report;     // what a program run did
};

struct RadioBatchOptions {
  std::string device;  // the serial device, or empty for the one COMPORT names
  std::string trace;   // a file to trace every character of the run to, or empty
  bool safe = false;   // a program run made safe with:
  ProgramSafety safety;
};

// command: kCmdRead or kCmdProgram. A termination signal (SIGINT, ...) cancels
// the run as Escape does (the port is closed in order). Progress goes to
// standard error: a bar on a terminal, else a line per step and per tenth of
// its items.
RadioBatchResult RunRadioBatch(MAPLIST& map, EVENT_CODE command, const RadioBatchOptions& options);

// RunRadioBatch for the batch command name ("read"), which also reports on
// standard error what the system said about the port and an interruption.
RadioBatchResult RunRadioCommand(const char* name, MAPLIST& map, EVENT_CODE command,
                     const RadioBatchOptions& options);

}  // namespace qpt
