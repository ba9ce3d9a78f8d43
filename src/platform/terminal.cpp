#include "platform/terminal.h"

#include <unistd.h>

namespace qpt::platform {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace qpt::platform
