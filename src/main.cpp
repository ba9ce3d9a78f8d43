#include "cli/top_level.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (const auto status = qpt::cli::RunCommandLine(argc, argv)) return *status;
  return qpt::RunInteractive(argc, argv);
}
