// What qpt set does with the values it was given: which fields batch use may
// set at all, the values applied as the forms take them, each message said
// with its field, and the check that the data file keeps what was set.
#pragma once

#include <string>
#include <vector>

#include "datafile/dump_text.h"

namespace qpt::cli {

class BatchSession;

struct Assignment {
  std::string where;  // "" for the command line, else "DUMP line N"
  std::string text;
  DUMP_LINE line;
};

// Applies a dump's lines (values already held are left alone) in an order
// the rules accept (ApplyDumpLines), then the command line's values in the
// order given. A field no form lets a technician change, or one
// the radio keeps itself, is refused with the reason. Prints each message
// with the line and field it is about; on any refusal ends with "nothing was
// written". Returns kExitDone, kExitRejected, or kExitUsage for a name no
// field has.
int ApplyAssignments(BatchSession& session, const std::vector<Assignment>& dump,
                     const std::vector<Assignment>& arguments);

// Whether a data file of the session's fields, saved and read back, holds
// what was set: kExitDone, or kExitRejected with the values set (the
// differences from `loaded`, the dump of what was loaded) and every value
// that would change printed (a table's rows that the radio does not store,
// say).
int CheckKept(BatchSession& session, const std::string& loaded);

}  // namespace qpt::cli
