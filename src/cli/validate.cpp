// qpt validate FILE: loads the data file as File > Load does and runs the
// final validation of the main window on it, without a screen.
#include "cli/validate.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "datafile/field_dump.h"
#include "fields/fi_integer.h"
#include "forms/edit_forms.h"
#include "forms/final_validation.h"

namespace qpt::cli {

namespace {

// Where the walk stopped, in dump notation: the field's own message has gone
// out already. A number left at 0 below its lowest value (a frequency never
// set) is said to be not set, with the values it takes.
std::string RefusalLine(const FinalValidationStop& stop) {
  const FI_BASE& item = *stop.item;
  std::string name = item.Identifier();
  if (item.GetArray() != nullptr) name += "[" + std::to_string(stop.index) + "]";
  std::string line = "Refused on the form \"" + std::string(stop.form->menuText) + "\": " + name +
                     " = " + DumpValue(item, stop.index);
  if (const FI_INTEGER* number = item.AsInteger();
      number != nullptr && number->GetStoredValue(stop.index) == 0 && number->GetLowerBound() > 0) {
    const auto shown = [number](std::int32_t stored) {
      return number->FormatValue(number->FromStored(stored));
    };
    line += ", which is not set: it takes " + shown(number->GetLowerBound()) + " to " +
            shown(number->GetUpperBound());
  }
  return line;
}

}  // namespace

int RunBatchValidation() {
  std::string verdict;
  FinalValidationStop stop;
  const int result = RunFinalValidationHeadless(
      [&verdict](const std::string& text) { verdict = text; },  // the last one says how it ended
      &stop);
  if (stop.form != nullptr && stop.item != nullptr) {
    std::fprintf(stderr, "%s\n", RefusalLine(stop).c_str());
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
