// qpt diff A B, qpt diff FILE --port DEV: the fields in which two
// configurations differ, in dump notation; the radio is only read. Exit
// status 0 when they are equal, 1 when they differ, as diff's.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "datafile/dump_diff.h"
#include "datafile/field_dump.h"
#include "link/link_events.h"
#include "link/radio_batch.h"

namespace qpt::cli {
namespace {

// What the radio holds, as the data file of a read would carry it.
int RadioDump(BatchSession& session, const RadioBatchOptions& radio, std::string& dump) {
  CONFIGURATION& data = session.Data();
  NewConfiguration(data.Fields());
  if (!RunRadioCommand("diff", data.Map(), kCmdRead, radio).done) return kExitLink;
  if (KeepDataFileContent(data.Fields(), data.Map()) != 0) {
    std::fprintf(stderr, "qpt diff: what the radio holds does not fit a data file\n");
    return kExitFile;
  }
  session.MessagesShown();
  dump = DumpFields(data.Fields());
  return kExitDone;
}

}  // namespace

int RunDiff(int argc, char** argv) {
  CLI::App app("Prints the fields in which two configurations differ", "qpt diff");
  std::vector<std::string> files;
  RadioBatchOptions radio;
  app.add_option("FILES", files, "two data files, or one with --port")
      ->required()
      ->expected(1, 2)
      ->type_name("A [B]");
  AddRadioOptions(app, radio, "compare the data file with the radio on this serial device");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  const bool withRadio = !radio.device.empty();
  if (files.size() != (withRadio ? 1u : 2u) || (!withRadio && !radio.trace.empty())) {
    std::fprintf(stderr,
                 "qpt diff: give two data files, or one data file and --port DEV "
                 "(--trace goes with --port)\n");
    return kExitUsage;
  }
  if (!TraceReady("diff", radio)) return kExitFile;

  BatchSession session;
  if (const int status = session.Load(files[0]); status != kExitDone) return status;
  const std::string before = DumpFields(session.Data().Fields());
  std::string after;
  if (!withRadio) {
    if (const int status = session.Load(files[1]); status != kExitDone) return status;
    after = DumpFields(session.Data().Fields());
  } else if (const int status = RadioDump(session, radio, after); status != kExitDone) {
    return status;
  }
  const std::vector<std::string> lines = DiffDumps(session.Data().Fields(), before, after);
  for (const std::string& line : lines) std::cout << line << '\n';
  std::cout.flush();
  if (!std::cout) return kExitFile;
  return lines.empty() ? kExitDone : kExitDifferent;
}

}  // namespace qpt::cli
