// qpt validate FILE: loads the data file as File > Load does and runs the
// final validation of the main window on it, without a screen.
#include "cli/validate.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "forms/final_validation.h"
#include "forms/form_window.h"
#include "shell/edit_forms.h"

namespace qpt::cli {

int RunBatchValidation() {
  std::string verdict;
  const int result = RunFinalValidationHeadless(CreateEditForm, [&verdict](const std::string& text) {
    verdict = text;  // the last status text says how it ended
  });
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
