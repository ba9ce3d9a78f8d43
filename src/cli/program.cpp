// qpt program FILE [--port DEV] [--no-validate]: File > Load, the final
// validation (unless --no-validate), then Radio > Program.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "cli/validate.h"
#include "link/link_events.h"
#include "link/radio_batch.h"

namespace qpt::cli {

int RunProgram(int argc, char** argv) {
  CLI::App app("Programs a radio from a data file", "qpt program");
  std::string file;
  RadioBatchOptions radio;
  bool noValidate = false;
  app.add_option("FILE", file, "the data file")->required();
  AddRadioOptions(app, radio);
  app.add_flag("--no-validate", noValidate, "program without the final validation");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (!TraceReady("program", radio)) return kExitFile;

  BatchSession session;
  if (const int status = session.Load(file); status != kExitDone) return status;
  if (!noValidate) {
    if (const int status = RunBatchValidation(); status != kExitDone) return status;
  }
  return RunRadioCommand("program", session.Data().Map(), kCommandProgram, radio) ? kExitDone
                                                                                : kExitLink;
}

}  // namespace qpt::cli
