#include "cli/set_values.h"

#include <algorithm>
#include <cstdio>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "datafile/configuration_file.h"
#include "datafile/dump_diff.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/field_list.h"
#include "forms/edit_forms.h"

namespace qpt::cli {
namespace {

// What a line is about: `NAME[ROW] on "FORM" (LABEL)`, or the name as
// written when no field carries it.
std::string Subject(BatchSession& session, const DUMP_LINE& line) {
  const FieldPlace* place = session.Reference().Find(line.name);
  if (place == nullptr) return line.name + (line.rows ? ".rows" : "");
  std::string text = DescribeElement(*place, std::max(line.row, 0));
  if (line.rows) text.insert(line.name.size(), ".rows");
  return text;
}

// Why batch use cannot set the line's field, or "" when it can: the radio
// keeps it itself, or no form lets a technician change it.
std::string WhyNotSettable(BatchSession& session, const DUMP_LINE& line) {
  const FieldPlace* place = session.Reference().Find(line.name);
  if (place == nullptr) return "";  // an unknown name: the assignment says so
  const std::string& name = line.name;
  if (IsRadioIdentity(session.Data().Map(), *place->item)) {
    return "ERROR! " + name + " is the radio's own: it is read from the radio, and no data " +
           "file holds it";
  }
  if (place->form == nullptr) return "ERROR! " + name + " is on no form: it cannot be set";
  if (place->level >= kNoUserLevel) {
    return "ERROR! \"" + std::string(place->form->menuText) + "\" shows " + name +
           " locked at every access level: it cannot be set";
  }
  return "";
}

// A dump line that asks for what the element holds already changes nothing
// and is no request to set it.
bool AsksForAChange(BatchSession& session, const Assignment& a) {
  if (a.where.empty() || a.line.rows) return true;
  const FI_BASE* item = session.Data().Fields().FindByIdentifier(a.line.name);
  if (item == nullptr || item->IsArray()) return true;
  const FI_ARRAY* array = item->GetArray();
  const int row = std::max(a.line.row, 0);
  if (array != nullptr && row >= array->RowsInUse()) return true;
  return !HoldsValue(*item, row * item->ElementsPerRow(), a.line.value);
}

struct Outcome {
  AssignResult result = AssignResult::kAccepted;
  std::vector<std::string> messages;  // of the last attempt
};

// Applies one group of lines (all from a dump, or all from the command
// line), refusing those batch use cannot set; the outcomes in its order.
std::vector<Outcome> ApplyGroup(BatchSession& session, const std::vector<Assignment>& group) {
  std::vector<Outcome> outcomes(group.size());
  std::vector<DUMP_LINE> lines;
  std::vector<std::size_t> taken;  // index in group of each line applied
  for (std::size_t i = 0; i < group.size(); ++i) {
    const std::string why = WhyNotSettable(session, group[i].line);
    if (!why.empty() && AsksForAChange(session, group[i])) {
      outcomes[i] = {AssignResult::kRejected, {why}};
      continue;
    }
    lines.push_back(group[i].line);
    taken.push_back(i);
  }
  const auto attempted = [&](std::size_t i, AssignResult result) {
    outcomes[taken[i]] = {result, session.TakeMessages()};
  };
  // A dump is a configuration, applied in an order its rules accept; the
  // command line's values are edits, made in the order given.
  if (!group.empty() && !group.front().where.empty()) {
    ApplyDumpLines(session.Data().Fields(), lines, true, attempted);
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      attempted(i, ApplyDumpLine(session.Data().Fields(), lines[i]));
    }
  }
  return outcomes;
}

}  // namespace

int ApplyAssignments(BatchSession& session, const std::vector<Assignment>& dump,
                     const std::vector<Assignment>& arguments) {
  int status = kExitDone;
  int refused = 0;
  for (const std::vector<Assignment>* group : {&dump, &arguments}) {
    const std::vector<Outcome> outcomes = ApplyGroup(session, *group);
    for (std::size_t i = 0; i < group->size(); ++i) {
      const Assignment& a = (*group)[i];
      const std::string where = a.where.empty() ? "" : a.where + ": ";
      for (const std::string& message : outcomes[i].messages) {
        std::fprintf(stderr, "qpt set: %s%s: %s\n", where.c_str(),
                     Subject(session, a.line).c_str(), message.c_str());
      }
      if (outcomes[i].result == AssignResult::kAccepted) continue;
      ++refused;
      status = std::max(status, int{outcomes[i].result == AssignResult::kNoSuchField
                                        ? kExitUsage
                                        : kExitRejected});
    }
  }
  if (status != kExitDone) {
    const std::size_t total = dump.size() + arguments.size();
    std::fprintf(stderr, "qpt set: %d of %zu value%s refused; nothing was written\n", refused,
                 total, total == 1 ? "" : "s");
  }
  return status;
}

int CheckKept(BatchSession& session, const std::string& loaded) {
  FIELD_LIST& fields = session.Data().Fields();
  const std::string asSet = DumpFields(fields);
  const int read = KeepDataFileContent(fields, session.Data().Map());
  for (const std::string& message : session.TakeMessages()) {
    std::fprintf(stderr, "qpt set: %s\n", message.c_str());
  }
  const std::vector<std::string> changes = DiffDumps(fields, asSet, DumpFields(fields));
  if (read == 0 && changes.empty()) return kExitDone;
  // What was set, as the differences from what was loaded; a whole dump's
  // worth is cut short.
  constexpr std::size_t kShown = 10;
  const std::vector<std::string> set = DiffDumps(fields, loaded, asSet);
  std::fprintf(stderr, "qpt set: ERROR! A data file cannot hold these values as set:\n");
  for (std::size_t i = 0; i < set.size() && i < kShown; ++i) {
    std::fprintf(stderr, "qpt set:   %s\n", set[i].c_str());
  }
  if (set.size() > kShown) std::fprintf(stderr, "qpt set:   ... and %zu more\n", set.size() - kShown);
  if (!changes.empty()) std::fprintf(stderr, "qpt set: saved and read back, these change:\n");
  for (const std::string& change : changes) std::fprintf(stderr, "qpt set:   %s\n", change.c_str());
  std::fprintf(stderr, "qpt set: nothing was written\n");
  return kExitRejected;
}

}  // namespace qpt::cli
