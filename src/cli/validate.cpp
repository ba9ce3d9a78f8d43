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

// Where the walk stopped, in dump notation, with the form and label.
std::string Refused(BatchSession& session, const FinalValidationStop& stop) {
  const FI_BASE& item = *stop.item;
  const FieldPlace* place = session.Reference().Find(item.Identifier());
  const std::string name = place != nullptr ? DescribeElement(*place, stop.index) : item.Identifier();
  return name + " = " + DumpValue(item, stop.index);
}

// A number left at 0 below its lowest value (a frequency never set) is said
// to be not set, with the values it takes; "" for any other.
std::string NotSet(const FinalValidationStop& stop) {
  const FI_INTEGER* number = stop.item->AsInteger();
  if (number == nullptr || number->GetStoredValue(stop.index) != 0 || number->GetLowerBound() <= 0) {
    return "";
  }
  const auto shown = [number](std::int32_t stored) {
    return number->FormatValue(number->FromStored(stored));
  };
  std::string name = number->Identifier();
  if (number->GetArray() != nullptr) name += "[" + std::to_string(stop.index) + "]";
  return name + " is not set: it takes " + shown(number->GetLowerBound()) + " to " +
         shown(number->GetUpperBound());
}

}  // namespace

int RunBatchValidation(BatchSession& session, const char* command) {
  session.TakeMessages();  // each message is said with the field it stopped on
  std::string verdict;
  FinalValidationStop stop;
  const int result = RunFinalValidationHeadless(
      [&verdict](const std::string& text) { verdict = text; },  // the last one says how it ended
      &stop);
  const std::vector<std::string> messages = session.TakeMessages();
  if (stop.form != nullptr && stop.item != nullptr) {
    const std::string where = Refused(session, stop);
    if (messages.empty()) std::fprintf(stderr, "qpt %s: %s\n", command, where.c_str());
    for (const std::string& message : messages) {
      std::fprintf(stderr, "qpt %s: %s: %s\n", command, where.c_str(), message.c_str());
    }
    if (const std::string note = NotSet(stop); !note.empty()) {
      std::fprintf(stderr, "qpt %s: %s\n", command, note.c_str());
    }
  } else {
    for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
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
  return RunBatchValidation(session, "validate");
}

}  // namespace qpt::cli
