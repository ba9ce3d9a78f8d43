// qpt program FILE [--port DEV] [--trace LOG] [--no-validate] [--no-backup]
// [--no-verify] [--force]: File > Load, the final validation (unless
// --no-validate), then Radio > Program made safe: the radio is backed up
// first, a radio of another band is refused unless --force, and every item
// written is read back. One summary line goes to standard output.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "datafile/dump_text.h"
#include "cli/validate.h"
#include "link/link_events.h"
#include "link/radio_batch.h"

namespace qpt::cli {
namespace {

int ProgramStatus(const RadioBatchResult& result, const std::string& file) {
  const ProgramReport& report = result.report;
  const int status = ProgramExitStatus(report, result.done);
  if (status == kExitFile) {
    std::fprintf(stderr, "qpt program: give --force to program a radio of another band\n");
  }
  if (status != kExitLink) return status;
  if (report.AllWritten()) {
    std::fprintf(stderr,
                 "qpt program: every item was written, but the run failed before its end; "
                 "qpt diff %s --port DEV tells whether the radio holds it\n",
                 ShownName(file).c_str());
  }
  return kExitLink;
}

}  // namespace

int ProgramExitStatus(const ProgramReport& report, bool done) {
  if (report.PartlyProgrammed()) return kExitPartly;
  if (!report.differences.empty()) return kExitVerify;
  if (report.bandRefused) return kExitFile;
  return done ? kExitDone : kExitLink;
}

int RunProgram(int argc, char** argv) {
  CLI::App app("Programs a radio from a data file", "qpt program");
  std::string file;
  RadioBatchOptions radio;
  radio.safe = true;
  bool noValidate = false, noBackup = false, noVerify = false;
  app.add_option("FILE", file, "the data file")->required();
  AddRadioOptions(app, radio);
  app.add_flag("--no-validate", noValidate, "program without the final validation");
  app.add_flag("--no-backup", noBackup, "do not back the radio up before writing");
  app.add_flag("--no-verify", noVerify, "do not read back the items written");
  app.add_flag("--force", radio.safety.force, "program a radio of another band all the same");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (!TraceReady("program", radio)) return kExitFile;
  radio.safety.backup = !noBackup;
  radio.safety.verify = !noVerify;

  BatchSession session;
  if (const int status = session.Load(file); status != kExitDone) return status;
  if (!noValidate) {
    if (const int status = RunBatchValidation(session, "program"); status != kExitDone) return status;
  }
  const RadioBatchResult result =
      RunRadioCommand("program", session.Data().Map(), kCmdProgram, radio);
  std::cout << SummaryLine(result.report) << std::endl;
  return ProgramStatus(result, file);
}

}  // namespace qpt::cli
