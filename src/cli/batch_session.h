// What the batch commands that work on a configuration share: the headless
// field screen, whose messages go to standard error as they arrive, the
// program's data, and loading and saving data files with the exit statuses
// of the batch commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/field_reference.h"
#include "datafile/configuration_file.h"
#include "fields/headless_screen.h"
#include "link/radio_batch.h"

namespace CLI {
class App;
}

namespace qpt::cli {

class BatchSession {
 public:
  BatchSession();
  ~BatchSession();
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  CONFIGURATION& Data() { return *data_; }
  HeadlessScreen& Screen() { return screen_; }
  // Where each field of the data is shown, made on first use.
  const FieldReference& Reference();

  // File > Load; on failure its message, and kExitFile.
  int Load(const std::string& path);
  // Saves the fields; the message either way; kExitDone or kExitFile.
  int Save(const std::string& path, SaveCommand command);
  // The deferred field messages have been shown (they went to standard error
  // as they arrived): clears them so that the next ones are not dropped.
  void MessagesShown();
  // Every message since the last call, oldest first, instead of standard
  // error: from now on the caller says what each is about.
  std::vector<std::string> TakeMessages();

 private:
  HeadlessScreen screen_;
  std::unique_ptr<CONFIGURATION> data_;
  std::unique_ptr<FieldReference> reference_;
};

// Parses the command line of a batch command (argv[0] is its name). Returns
// -1 to go on, else the status to exit with (0 after --help, kExitUsage after
// a usage error, which is printed).
int ParseCommandLine(CLI::App& app, int argc, char** argv);

// --port DEV and --trace FILE of the commands that talk to a radio.
void AddRadioOptions(CLI::App& app, RadioBatchOptions& options,
                     const std::string& portHelp = "the serial device (default: the one "
                                                   "COMPORT names)");
// Whether the trace file named (if any) can be written; else the reason is
// printed, and nothing should touch the radio.
bool TraceReady(const std::string& command, const RadioBatchOptions& options);

// The exit status of a program run: kExitPartly when it stopped part-way
// through the writing, kExitVerify when the read-back differs, kExitFile for
// a radio of another band, kExitDone when done, else kExitLink.
int ProgramExitStatus(const ProgramReport& report, bool done);

// A target that exists may be overwritten only when the technician said so,
// as Save As asks first. True to go on; else the refusal is printed.
bool MayWrite(const std::string& command, const std::string& path, bool force);

}  // namespace qpt::cli
