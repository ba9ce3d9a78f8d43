#include "shell/startup.h"

#include <cstdio>

namespace qpt {

// Replaced by the real start-up sequence as the shell lands.
int RunInteractive(int, char**) {
  std::fputs("qpt: the interactive program is not built yet\n", stderr);
  return 2;
}

}  // namespace qpt
