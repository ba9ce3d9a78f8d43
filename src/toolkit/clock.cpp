#include "toolkit/clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace qpt {

namespace {

class SYSTEM_CLOCK : public UI_CLOCK {
 public:
  std::int64_t NowMs() const override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
  }
  int Wait(std::span<pollfd> fds, int timeoutMs) override {
    const int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), timeoutMs);
    if (n < 0 && errno == EINTR) return 0;
    return n;
  }
};

int ReadyNow(std::span<pollfd> fds) {
  if (fds.empty()) return 0;
  const int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), 0);
  return n < 0 ? 0 : n;
}

}  // namespace

UI_CLOCK& SystemClock() {
  static SYSTEM_CLOCK clock;
  return clock;
}

void UI_FAKE_CLOCK::At(std::int64_t atMs, std::function<void()> action) {
  pending_.push_back({atMs, std::move(action)});
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.atMs < b.atMs; });
}

int UI_FAKE_CLOCK::Wait(std::span<pollfd> fds, int timeoutMs) {
  WaitCall call{now_, timeoutMs, {}, 0};
  for (const auto& fd : fds) call.fds.push_back(fd.fd);
  int ready = ReadyNow(fds);
  if (ready == 0) {
    const bool due = !pending_.empty() &&
                     (timeoutMs < 0 || pending_.front().atMs <= now_ + timeoutMs);
    if (due) {
      Pending next = std::move(pending_.front());
      pending_.erase(pending_.begin());
      now_ = std::max(now_, next.atMs);
      next.action();
      ready = ReadyNow(fds);
    } else if (timeoutMs > 0) {
      now_ += timeoutMs;
    }
  }
  call.ready = ready;
  waits_.push_back(std::move(call));
  return ready;
}

}  // namespace qpt
