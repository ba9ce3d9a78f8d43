// An interactive command shell for the user, run while the program waits.
#pragma once

#include <string>

namespace qpt::platform {

struct ShellOutcome {
  bool ok = false;     // the shell ran and ended by itself
  std::string reason;  // why not, in the system's words, when !ok
};

// The shell to run: `shellVariable` (the value of $SHELL, may be null) when it
// names an absolute path to an executable file, else /bin/sh. The variable is
// used as a path only, never handed to a command interpreter.
std::string UserShellPath(const char* shellVariable);

// Runs the user's shell (UserShellPath of $SHELL) with the program's
// environment and terminal and waits until it ends. Interrupt and quit keys
// belong to the shell meanwhile. The exit status of the user's last command
// is the user's business: only a shell that could not start or was killed
// by a signal counts as a failure.
ShellOutcome RunUserShell();

}  // namespace qpt::platform
