// Whether the program's standard error is a terminal: a batch command draws
// its progress bar only there, and writes plain lines to a file or a pipe.
#pragma once

namespace qpt::platform {

bool StandardErrorIsTerminal();

}  // namespace qpt::platform
