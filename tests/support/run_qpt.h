// Runs the built qpt binary in a directory of its own and captures what it
// prints, for the tests of the batch commands.
#pragma once

#include <string>
#include <vector>

namespace qpt::test {

struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// QPT_BINARY_DIR "/src/qpt" with args, in dir; standard input reads `input`.
// With a limit, a run still going after that many seconds is killed (status
// -1): a test of something that must end fails instead of hanging.
RunResult RunQpt(const std::string& dir, const std::vector<std::string>& args,
                 const std::string& input = "", int limitSeconds = 0);

std::string ReadFile(const std::string& path);
// What a shell command prints on standard output.
std::string CommandOutput(const std::string& command);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace qpt::test
