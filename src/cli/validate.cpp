// qpt validate FILE: loads the data file as File > Load does and runs the
// final validation of the main window on it, without a screen.
#include "cli/validate.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "forms/edit_forms.h"
#include "forms/final_validation.h"

namespace qpt::cli {

int RunBatchValidation() {
  std::string verdict;
  FinalValidationStop stop;
  const int result = RunFinalValidationHeadless(
      [&verdict](const std::string& text) { verdict = text; },  // the last one says how it ended
      &stop);
  // The field's own message has gone out; say where it was refused.
  if (stop.form != nullptr && !stop.field.empty()) {
    std::fprintf(stderr, "Refused on the form \"%s\": %s\n", stop.form->menuText,
                 stop.field.c_str());
  }
  std::fprintf(stderr, "%s\n", verdict.c_str());
  return result == 0 ? kExitDone : kExitRejected;
}

int RunValidate(int argc, char** argv) {
  CLI::App app("Runs the final validation on a data file", "qpt validate");
  std::string file;
  app.add_option("FILE", file, "the data file")->required();
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  BatchSession session;
  if (const int status = session.Load(file); status != kExitDone) return status;
  return RunBatchValidation();
}

}  // namespace qpt::cli
