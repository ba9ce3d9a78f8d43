// qpt dump FILE: loads the data file as File > Load does and prints every
// field, one line each, in field-list order.
#include "cli/batch_session.h"
#include "cli/commands.h"
#include "datafile/field_dump.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace qpt::cli {

int RunDump(int argc, char** argv) {
  CLI::App app("Prints every field of a data file, one line each", "qpt dump");
  std::string file;
  app.add_option("FILE", file, "the data file")->required()->type_name("");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  BatchSession session;
  if (const int status = session.Load(file); status != kExitDone) return status;
  DumpFields(session.Data().Fields(), std::cout);
  std::cout.flush();
  return std::cout ? kExitDone : kExitFile;
}

}  // namespace qpt::cli
