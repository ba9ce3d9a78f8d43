// The final validation of the batch commands: the main forms made and
// validated without a screen, as Save and Program do in the window.
#pragma once

namespace qpt::cli {

// Validates the loaded configuration; the rejecting field's message and the
// verdict go to standard error. kExitDone, or kExitRejected.
int RunBatchValidation();

}  // namespace qpt::cli
