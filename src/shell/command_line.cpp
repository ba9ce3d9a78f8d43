#include "shell/command_line.h"

namespace qpt {

bool WantsTextMode(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return false;
  const char* first = argv[1];
  if (first[0] == '\0') return false;
  return first[1] == 't' || first[1] == 'T';
}

}  // namespace qpt
