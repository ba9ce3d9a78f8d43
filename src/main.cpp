#include "cli/commands.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (const qpt::cli::Command* cmd = qpt::cli::FindCommand(argc, argv)) {
    return cmd->run(argc - 1, argv + 1);
  }
  return qpt::RunInteractive(argc, argv);
}
