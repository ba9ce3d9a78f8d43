// qpt read [--port DEV] [--trace FILE] -o FILE: Radio > Read, then Save As
// FILE.
#include <CLI/CLI.hpp>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "link/link_events.h"
#include "link/radio_batch.h"

namespace qpt::cli {

int RunRead(int argc, char** argv) {
  CLI::App app("Reads a radio into a data file", "qpt read");
  RadioBatchOptions radio;
  std::string output;
  bool force = false;
  AddRadioOptions(app, radio);
  app.add_option("-o,--output", output, "the data file to write")->required();
  app.add_flag("--force", force, "overwrite the data file if it exists");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (!MayWrite("read", output, force) || !TraceReady("read", radio)) return kExitFile;

  BatchSession session;
  if (!RunRadioCommand("read", session.Data().Map(), kCmdRead, radio).done) return kExitLink;
  return session.Save(output, SaveCommand::kSaveAs);
}

}  // namespace qpt::cli
