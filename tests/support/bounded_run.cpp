#include "support/bounded_run.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qpt::test {

std::string WithinSeconds(int seconds, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe to the child";
  const pid_t child = fork();
  if (child < 0) return "no child";
  if (child == 0) {
    close(fds[0]);
    const std::string result = body();
    for (std::size_t at = 0; at < result.size();) {
      const ssize_t n = write(fds[1], result.data() + at, result.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  bool ended = false;
  for (int tenths = 0; tenths < seconds * 10 && !ended; ++tenths) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) usleep(100000);
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(fds[0]);
    return "still running after " + std::to_string(seconds) + " s";
  }
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (!WIFEXITED(status)) result += " (the child did not end normally)";
  return result;
}

}  // namespace qpt::test
