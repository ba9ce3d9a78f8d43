#include "cli/commands.h"

#include <cstring>
#include <iterator>

namespace qpt::cli {
namespace {

// One row a command; each command's code lives in cli/<name>.cpp.
const Command kCommands[] = {
    {"", "", nullptr},  // keeps the table non-empty until commands land
};

}  // namespace

const Command* FindCommand(int argc, char** argv) {
  if (argc < 2) return nullptr;
  for (const Command& c : kCommands) {
    if (c.run != nullptr && std::strcmp(c.name, argv[1]) == 0) return &c;
  }
  return nullptr;
}

}  // namespace qpt::cli
