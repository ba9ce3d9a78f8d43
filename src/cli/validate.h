// The final validation of the batch commands: the main forms made and
// validated without a screen, as Save and Program do in the window.
#pragma once

namespace qpt::cli {

class BatchSession;

// Validates the session's configuration. The field it stopped on, with its
// form, label and value, and that field's messages, then the verdict, go to
// standard error, each line after "qpt COMMAND: ". kExitDone, or
// kExitRejected.
int RunBatchValidation(BatchSession& session, const char* command);

}  // namespace qpt::cli
