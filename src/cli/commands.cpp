#include "cli/commands.h"

#include <cstring>
#include <iterator>

namespace qpt::cli {

int RunDump(int argc, char** argv);
int RunNew(int argc, char** argv);
int RunSet(int argc, char** argv);
int RunRead(int argc, char** argv);
int RunProgram(int argc, char** argv);
int RunSimulate(int argc, char** argv);
int RunValidate(int argc, char** argv);
int RunDiff(int argc, char** argv);
int RunPasswd(int argc, char** argv);
int RunPorts(int argc, char** argv);
int RunPrint(int argc, char** argv);
int RunFleet(int argc, char** argv);
int RunFields(int argc, char** argv);

namespace {

// One row a command; each command's code lives in cli/<name>.cpp.
const Command kCommands[] = {
    {"dump", "print every field of a data file", RunDump},
    {"new", "write the default configuration as a data file", RunNew},
    {"set", "set fields of a data file through their bounds and rules", RunSet},
    {"read", "read a radio into a data file", RunRead},
    {"program", "program a radio from a data file", RunProgram},
    {"simulate", "start a simulated radio on a pseudo-terminal", RunSimulate},
    {"validate", "run the final validation on a data file", RunValidate},
    {"diff", "print the fields in which two data files, or a file and a radio, differ", RunDiff},
    {"passwd", "list and change the password file of the access levels", RunPasswd},
    {"ports", "list the serial ports of this machine and the COM names that point at them",
     RunPorts},
    {"print", "print the forms of a data file as a service report", RunPrint},
    {"fleet", "program a fleet of radios from a template and a table of each radio's values",
     RunFleet},
    {"fields", "list the fields with their forms, labels, units, values and defaults", RunFields},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

const Command* FindCommand(int argc, char** argv) {
  if (argc < 2) return nullptr;
  for (const Command& c : kCommands) {
    if (c.run != nullptr && std::strcmp(c.name, argv[1]) == 0) return &c;
  }
  return nullptr;
}

}  // namespace qpt::cli
