// qpt new FILE: writes the defaults as a data file (File > New, then Save,
// which for an untitled configuration is Save As).
#include "cli/batch_session.h"
#include "cli/commands.h"

#include <CLI/CLI.hpp>

namespace qpt::cli {

int RunNew(int argc, char** argv) {
  CLI::App app("Writes a data file holding the default configuration", "qpt new");
  std::string file;
  bool force = false;
  app.add_option("FILE", file, "the data file to write")->required()->type_name("");
  app.add_flag("-f,--force", force, "overwrite FILE if it exists");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (!MayWrite("new", file, force)) return kExitFile;

  BatchSession session;
  NewConfiguration(session.Data().Fields());
  return session.Save(file, SaveCommand::kSaveAs);
}

}  // namespace qpt::cli
